// The stop signs of the game's town, as the road mesher makes them: each driver coming up to a
// stop line without lamps finds, nearest the line at the kerb, the face of a stop sign of its
// own, on the right of the lane and turned towards the approach.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/roads/road_network_root.h"

namespace velorin {
namespace {

std::filesystem::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// The town paints its stop signs' faces in this red: octagons of eight quads, four corners each.
constexpr Colour kStopRed{0xc0, 0x1c, 0x24};
constexpr std::size_t kOctagon = 8 * 4;

struct Sign {
    GroundPoint middle;
    GroundPoint facing;
};

std::vector<Sign> stopSigns(std::span<const SurfaceMesh> surfaces) {
    std::vector<Sign> signs;
    for (const SurfaceMesh& mesh : surfaces) {
        if (mesh.colour != kStopRed) continue;
        for (std::size_t first = 0; first + kOctagon <= mesh.positions.size(); first += kOctagon) {
            GroundPoint middle;
            for (const Vec3& v : std::span(mesh.positions).subspan(first, kOctagon))
                middle = middle + GroundPoint{v.x, v.z} * (1.0f / kOctagon);
            signs.push_back({middle, {mesh.normals[first].x, mesh.normals[first].z}});
        }
    }
    return signs;
}

// A stop line that a sign speaks for: where it crosses the middle of the road, and which way
// the traffic it stops is going.
struct Line {
    std::string where;
    GroundPoint middle;
    GroundPoint travel;
    float halfWidth;
};

std::vector<Line> signedStopLines(const RoadNetwork& network) {
    // Junctions that lamps govern have no signs; a give-way line has a triangle.
    constexpr float kSetBack = 1.5f;
    std::vector<Line> lines;
    const auto& segments = network.layout().segments;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const int s = static_cast<int>(i);
        const Polyline& curve = network.curve(s);
        if (curve.empty()) continue;
        const auto [from, to] = network.roadSpan(s);
        for (const bool forward : {true, false}) {
            const auto add = [&](float along, const std::string& what) {
                lines.push_back({segments[i].name + " " + what, curve.pointAt(along),
                                 curve.directionAt(along) * (forward ? 1.0f : -1.0f),
                                 network.halfWidth(s)});
            };
            for (const FeatureSpec& f : segments[i].features)
                if (f.kind == FeatureKind::StopLine &&
                    (f.side == Side::Both || (f.side == Side::Forward) == forward))
                    add(f.at, "line at " + std::to_string(f.at) + (forward ? " forward" : " backward"));
            const NodeSpec& ahead = network.layout().nodes[static_cast<std::size_t>(forward ? segments[i].to : segments[i].from)];
            if (ahead.stopLines && !ahead.signals)
                add(forward ? to - kSetBack : from + kSetBack, "into " + ahead.name);
        }
    }
    return lines;
}

TEST(TownSigns, EveryStopLineHasItsOwnSignNearestItFacingTheTrafficThatStops) {
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    ASSERT_TRUE(content.ok()) << content.error().message;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    const RoadNetworkRoot* town = findRoadNetwork(*engine.scene());
    ASSERT_NE(town, nullptr);
    const std::vector<Sign> signs = stopSigns(town->surfaces());
    const std::vector<Line> lines = signedStopLines(town->network());
    ASSERT_GE(lines.size(), 18u) << "the town's stop lines without lamps";
    for (const Line& line : lines) {
        const GroundPoint right = rightOf(line.travel);
        const GroundPoint kerb = line.middle + right * line.halfWidth;
        const Sign* nearest = nullptr;
        for (const Sign& sign : signs)
            if (!nearest || distance(sign.middle, kerb) < distance(nearest->middle, kerb)) nearest = &sign;
        ASSERT_NE(nearest, nullptr);
        const GroundPoint away = nearest->middle - line.middle;
        EXPECT_LT(distance(nearest->middle, kerb), 4) << line.where;
        EXPECT_GT(dot(away, right), line.halfWidth) << line.where << ": not on the right of the lane";
        EXPECT_LT(std::abs(dot(away, line.travel)), 1) << line.where << ": not beside the line";
        EXPECT_LT(dot(nearest->facing, line.travel), -0.99f) << line.where << ": its face is not towards the driver";
    }
}

}  // namespace
}  // namespace velorin
