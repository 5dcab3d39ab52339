/*
 * Loads a small town from JSON text, with one piece of it altered for each case, and compares the
 * whole error message with the expected line. The text passes through a replace helper, then
 * through the content library, which knows the road and physics classes by then. An empty message
 * means the town loaded. Since the full message is compared, a second problem caused by the same
 * change would fail the case too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/engine/class_registry.h"
#include "platform/physics/physics_classes.h"
#include "platform/roads/roads.h"

namespace velorin {
namespace {

// Three nodes, two roads at right angles and a stop line: clean as it stands. Each case
// changes one piece of text and expects the one line that `velorin check` prints for it.
constexpr std::string_view kTown = R"({"objects": [
 {"name": "Town", "components": [{"type": "roadnetwork"}], "children": [
  {"name": "a", "position": [0, 0, 0], "components": [{"type": "roadnode"}]},
  {"name": "b", "position": [0, 0, 80], "components": [{"type": "roadnode"}]},
  {"name": "c", "position": [60, 0, 80], "components": [{"type": "roadnode"}]},
  {"name": "ab", "components": [{"type": "roadsegment", "from": "Town/a", "to": "Town/b"}], "children": [
   {"name": "stop", "components": [{"type": "roadfeature", "kind": "stopline", "at": 70}]}]},
  {"name": "bc", "components": [{"type": "roadsegment", "from": "Town/b", "to": "Town/c"}]}
 ]}
]})";

// Replaces the first match only, in its own copy, so the town stays whole for the next case. If
// the piece is not found, the returned note is no scene text and cannot give the expected message,
// so a stale case fails and doesn't pass unnoticed.
std::string changed(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    if (at == std::string::npos) return "case does not apply: " + std::string(from);
    return text.replace(at, from.size(), to);
}

// The classes are registered before loading because the text names its components by type; the
// physics ones are there for the case with a boxtrigger. The registry is shared, so each call
// registers them into it again.
std::string problemsOf(const std::string& text) {
    ClassRegistry& registry = ClassRegistry::shared();
    registerRoadClasses(registry);
    registerPhysicsClasses(registry);
    const Result<ContentLibrary> library = ContentLibrary::fromText("town.json", text);
    return library ? "" : library.error().message;
}

// The baseline for the cases below: a fault in the town itself would show up in their messages as
// well.
TEST(RoadChecksTest, TheUnchangedTownIsClean) { EXPECT_EQ(problemsOf(std::string(kTown)), ""); }

TEST(RoadChecksTest, EachBrokenNetworkIsReportedAtTheLineToMend) {
    struct Case {
        std::string_view from, to, expected;
    };
    // The numbers follow from the layout: ab is 80 m long and bc 60 m. Trees from 20 m for 50 m
    // end at 70, which is 10 m past the end of bc. Moving c to x = 14 leaves bc 14 m long, less
    // than the 17.3 m its junctions take. The road de runs 5 m beside ab and, coming later, is the
    // one reported. Replacements that end in an open children list let the town's own closing
    // brackets close the added object.
    const Case cases[] = {
        {R"("to": "Town/b"})", R"("to": "Town/q"})",
         R"(town.json:6: Town/ab: roadsegment.to: no object at "Town/q")"},
        {R"("to": "Town/b"})", R"("to": "Town/bc"})",
         "town.json:6: Town/ab: roadsegment.to: names no road node"},
        {R"("at": 70)", R"("at": 95)",
         "town.json:7: Town/ab/stop: roadfeature.at: 95 m is past the end of its segment (80 m long)"},
        {R"("kind": "stopline")", R"("kind": "stopsign")",
         R"(town.json:7: Town/ab/stop: roadfeature.kind: "stopsign" is none of stopline, giveway, zebra, speedsign, parking, turningbay, buildings, trees, fields, farm, lamps)"},
        // Scenery kept together elsewhere under the network names the segment it lines.
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]},
  {"name": "trees", "components": [{"type": "roadfeature", "kind": "trees", "length": 50}]})",
         "town.json:9: Town/trees: roadfeature.segment: is not set, and the parent is no roadsegment"},
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]},
  {"name": "trees", "components": [{"type": "roadfeature", "kind": "trees", "segment": "Town/a", "length": 50}]})",
         "town.json:9: Town/trees: roadfeature.segment: names no roadsegment"},
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]},
  {"name": "trees", "components": [{"type": "roadfeature", "kind": "trees", "segment": "Town/bc", "at": 20, "length": 50}]})",
         "town.json:9: Town/trees: roadfeature.length: runs 10 m past the end of its segment"},
        // Fields between a road and the wall must have room to be fields.
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]},
  {"name": "fields", "components": [{"type": "roadfeature", "kind": "fields", "segment": "Town/bc", "at": 10, "length": 40}]})",
         "town.json:9: Town/fields: roadfeature: the land cannot hold it: its fields would be under 20 m deep at the north edge (z = 100 m)"},
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]},
  {"name": "d", "position": [5, 0, 0], "components": [{"type": "roadnode"}]},
  {"name": "e", "position": [5, 0, 70], "components": [{"type": "roadnode"}]},
  {"name": "de", "components": [{"type": "roadsegment", "from": "Town/d", "to": "Town/e"}]})",
         "town.json:11: Town/de: roadsegment: overlaps the road Town/ab"},
        {R"([0, 0, 80], "components": [{"type": "roadnode"}])",
         R"([0, 0, 80], "components": [{"type": "roadnode", "kind": "culdesac", "radius": 11}])",
         "town.json:4: Town/b: roadnode.kind: a cul-de-sac ends one road, and 2 meet here"},
        {R"([60, 0, 80], "components": [{"type": "roadnode"}])",
         R"([60, 0, 800], "components": [{"type": "roadnode"}])",
         "town.json:5: Town/c: roadnode: lies outside the land of its network"},
        {R"({"type": "roadnetwork"})", R"({"type": "roadnetwork", "wall": 50})",
         "town.json:2: Town: roadnetwork.wall: should be 0.5 to 20 m"},
        {R"("to": "Town/c"}]})", R"("to": "Town/c", "lanes": 3}]})",
         "town.json:8: Town/bc: roadsegment.lanes: should be 1 or 2 each way"},
        {R"([60, 0, 80], "components": [{"type": "roadnode"}])",
         R"([14, 0, 80], "components": [{"type": "roadnode", "kind": "culdesac", "radius": 20}])",
         "town.json:8: Town/bc: roadsegment: 14 m long, too short for the junctions at its ends (they take 17.3 m)"},
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]}
 ]},
 {"name": "stop_1", "tag": "stop", "position": [30, 0, 40], "components": [{"type": "boxtrigger"}], "children": [)",
         "town.json:10: stop_1: boxtrigger: the marker stands 27 m from the nearest road of Town"},
        {R"("to": "Town/c"}]})",
         R"("to": "Town/c"}]}
 ]},
 {"name": "stray", "components": [{"type": "roadnode"}], "children": [)",
         "town.json:10: stray: roadnode: lies under no roadnetwork"},
    };
    // The replacement text labels a failure, as several cases look for the same piece and differ
    // only in what they put there.
    for (const Case& c : cases)
        EXPECT_EQ(problemsOf(changed(std::string(kTown), c.from, c.to)), c.expected) << c.to;
}

}  // namespace
}  // namespace velorin
