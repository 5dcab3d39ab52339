/*
 * Opens content libraries from folders, single files and text in memory, and checks the scenes
 * they build and the problems they report. Opening a library already checks its scenes, so the
 * tests of bad content look at the error of the open call and load nothing. Tests of good content
 * pass the library to `load`, which builds a scene through the engine, and then look objects up by
 * path with `at`. Most inputs are fixture files; the size and nesting limits use generated files
 * held in memory.
 */
#include "platform/content/content_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "test_classes.h"

namespace velorin::testing {
namespace {

namespace fs = std::filesystem;

// A relative path, so the tests must run from the folder that holds `tests`. The expected messages
// are built from it too.
const fs::path kFixtures = "tests/platform/content/fixtures";

// Keeps one engine for the length of a test. The scene returned by `load` belongs to that engine,
// so the tests finish with one scene's objects before they load the next.
class ContentLibraryTest : public ::testing::Test {
protected:
    // The fixtures name component types as text, so the classes behind them must be registered
    // before a library is opened.
    void SetUp() override { registerTestClasses(); }

    // The one scene of `library`, built into the engine as a load would.
    Scene& load(const ContentLibrary& library, std::string_view name) {
        // The builder stays in the engine after this call returns, so the lambda holds its own
        // copy of the library and not a reference.
        engine_.setSceneBuilder(
            [library](std::string_view scene, Scene& into) { return library.build(scene, into); });
        const Status loaded = engine_.loadSceneNow(name);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // reference. The failure is recorded here with the loader's message.
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        return *engine_.scene();
    }

    // A fixture member outlives the locals of a test body, so a library opened with this engine's
    // address is destroyed before the engine is.
    Engine engine_;
};

// Turns a wrong path into an exception that names it. The test framework reports that as a failure
// of the one test, and callers can use the result without a null check.
Object& at(const Scene& scene, std::string_view path) {
    Object* object = scene.find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

TEST_F(ContentLibraryTest, GoodContentBuildsEveryObjectWithItsTagsFlagsAndPlaces) {
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good");
    ASSERT_TRUE(library) << library.error().message;
    EXPECT_THAT(library->sceneNames(), ::testing::ElementsAre("garden", "start"));
    // House, Door, Sign, Rooms and its 3, stop_1 and Flag, Pad; Yard and Box from the include.
    EXPECT_EQ(library->objectCount("start"), 12u);

    Scene& scene = load(library.value(), "start");
    ASSERT_EQ(scene.roots().size(), 3u);
    EXPECT_EQ(scene.roots()[2]->name(), "Yard");  // included objects come after the file's own
    const Object& house = at(scene, "House");
    EXPECT_EQ(house.tag(), "home");
    EXPECT_EQ(house.localPosition(), (Vec3{1, 2, 3}));
    // The forward axis must end up on x, which is a quarter turn about y. Turning a vector avoids
    // comparing quaternions, where q and -q stand for the same rotation. The tolerance allows for
    // float rounding.
    const Vec3 turned = rotate(house.localRotation(), Vec3{0, 0, 1});
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);
    EXPECT_FALSE(at(scene, "House/Door").shown());
    EXPECT_TRUE(at(scene, "House/Sign").shown());
    EXPECT_EQ(at(scene, "House/Sign").get<Label>()->text(), "Welcome");
}

TEST_F(ContentLibraryTest, GoodContentBindsValuesAndReferencesOfEveryKind) {
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good");
    ASSERT_TRUE(library) << library.error().message;
    Scene& scene = load(library.value(), "start");

    // Has one field for each kind of value: whole number, fraction, flag, text, and a list of each
    // but the flag.
    const Crate& box = *at(scene, "Yard/Box").get<Crate>();
    EXPECT_EQ(box.weight, 12);
    EXPECT_FLOAT_EQ(box.mass, 2.5f);
    EXPECT_TRUE(box.fragile);
    EXPECT_EQ(box.label, "apples");
    EXPECT_THAT(box.codes, ::testing::ElementsAre(1, 2));
    EXPECT_THAT(box.curve, ::testing::ElementsAre(0.0f, 0.5f));
    EXPECT_THAT(box.words, ::testing::ElementsAre("red", "green"));

    const Keeper& keeper = *at(scene, "House").get<Keeper>();
    // References are compared by address: they must lead to the objects of this scene, not to
    // others with equal contents.
    EXPECT_EQ(keeper.door.get(), &at(scene, "House/Door"));
    ASSERT_EQ(keeper.rooms.size(), 3u);
    EXPECT_EQ(keeper.rooms[2].get(), &at(scene, "House/Rooms/2"));
    EXPECT_EQ(keeper.crate.get(), &box);  // a forward reference into the included file
    // The field holds a component, not an object, so the expected value is the Label found on the
    // Sign.
    EXPECT_EQ(keeper.sign.get(), at(scene, "House/Sign").get<Label>());
}

TEST_F(ContentLibraryTest, TemplateInstancesTakeTheirOverridesAndReferToTheirOwnParts) {
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good");
    ASSERT_TRUE(library) << library.error().message;
    Scene& scene = load(library.value(), "start");

    const Object& stop = at(scene, "House/stop_1");
    EXPECT_EQ(stop.tag(), "stop");
    EXPECT_EQ(stop.localPosition(), (Vec3{5, 0, 0}));
    const Object& flag = at(scene, "House/stop_1/Flag");
    EXPECT_FALSE(flag.shown());
    EXPECT_EQ(flag.get<Crate>()->weight, 7);
    EXPECT_EQ(flag.get<Crate>()->label, "flag");
    const Keeper& keeper = *stop.get<Keeper>();
    // The door is the Flag of this very instance, so a template's reference to its own part is
    // resolved against the instance and not against the scene root.
    EXPECT_EQ(keeper.door.get(), &flag);
    ASSERT_EQ(keeper.rooms.size(), 3u);
    // A null entry keeps its place in the list. Were it dropped, the size would be 2 and the
    // reference to the instance itself would move from index 2 to index 1.
    EXPECT_EQ(keeper.rooms[1].get(), nullptr);
    EXPECT_EQ(keeper.rooms[2].get(), &stop);
}

TEST_F(ContentLibraryTest, ButtonsCallTheOperationTheSceneNames) {
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good");
    ASSERT_TRUE(library) << library.error().message;
    Scene& scene = load(library.value(), "start");
    at(scene, "Pad").get<Button>()->press();
    // The effect is read on House, the target of the call, as the button on Pad holds only the
    // binding.
    EXPECT_EQ(at(scene, "House").get<Keeper>()->opened, 3);
}

TEST_F(ContentLibraryTest, EachLoadBuildsAFreshSceneFromTheSameLibrary) {
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good");
    ASSERT_TRUE(library) << library.error().message;
    Scene& first = load(library.value(), "start");
    // Changes the first scene so that a second load which reused it, or a library that had picked
    // up the change, would show the door.
    at(first, "House/Door").show();
    Scene& second = load(library.value(), "start");
    EXPECT_FALSE(at(second, "House/Door").shown());
    // A name the library does not have gives a failed status. The scene passed in is just a target
    // for the call.
    EXPECT_FALSE(library->build("nowhere", second));
}

// Checking a scene builds it. A library opened for the engine that loads its scenes hands each
// one its checks were run on to the first load, whole and wired, and builds every later load
// afresh; another library's scene of the same name, or another engine, is never handed one.
TEST_F(ContentLibraryTest, ALibraryOpenedForItsEngineBuildsEachSceneOnceForItsChecksAndFirstLoad) {
    // The counter is static and keeps running across tests in one process, so this test compares
    // differences and never the total.
    const int before = Crate::made;
    const Result<ContentLibrary> library = ContentLibrary::open(kFixtures / "good", &engine_);
    ASSERT_TRUE(library) << library.error().message;
    const int checked = Crate::made - before;
    // Without this, a library that built nothing while checking would leave zero on both sides of
    // the later comparisons, and they would prove little.
    ASSERT_GT(checked, 0);

    Scene& first = load(library.value(), "start");
    EXPECT_EQ(Crate::made - before, checked) << "the first load builds nothing";
    const Crate& box = *at(first, "Yard/Box").get<Crate>();
    EXPECT_EQ(box.weight, 12);
    // The scene was built before the load asked for it. Its objects must still name as their scene
    // the one the engine now runs.
    EXPECT_EQ(&box.object().scene(), &first);
    const Keeper& keeper = *at(first, "House").get<Keeper>();
    EXPECT_EQ(keeper.door.get(), &at(first, "House/Door"));
    EXPECT_EQ(keeper.crate.get(), &box);
    // The button was bound while the library was being checked. The press shows that the call
    // still reaches the Keeper in the scene handed over.
    at(first, "Pad").get<Button>()->press();
    EXPECT_EQ(keeper.opened, 3);
    // Marks the first scene, so the second load can be told apart from it by the hidden door.
    at(first, "House/Door").show();

    const int afterFirst = Crate::made;
    // `load` copies the library again here, yet the kept scene must count as used. Copies of a
    // library therefore have to share the record of what has been handed out.
    Scene& second = load(library.value(), "start");
    EXPECT_GT(Crate::made, afterFirst) << "a later load builds afresh";
    EXPECT_FALSE(at(second, "House/Door").shown());

    // Two libraries kept for one engine, each scene called "yard": each load takes its own.
    const auto yard = [&](int weight) {
        // The scene takes its name from the file name, so "scenes/yard.json" is loaded as "yard".
        // Two libraries made this way differ in the weight alone.
        return ContentLibrary::fromText(
            "scenes/yard.json", R"({"objects": [{"name": "Box", "components": [{"type": "Crate", "weight": )" +
                                    std::to_string(weight) + "}]}]}",
            &engine_);
    };
    const Result<ContentLibrary> light = yard(1);
    const Result<ContentLibrary> heavy = yard(9);
    // Both libraries exist before either scene is loaded, and the later one is loaded first. A
    // kept scene found by engine and name alone could not give 9 and then 1.
    ASSERT_TRUE(light && heavy);
    EXPECT_EQ(at(load(heavy.value(), "yard"), "Box").get<Crate>()->weight, 9);
    EXPECT_EQ(at(load(light.value(), "yard"), "Box").get<Crate>()->weight, 1);

    // Kept for this engine, not for another one.
    Engine other;
    const Result<ContentLibrary> kept = yard(4);
    ASSERT_TRUE(kept);
    auto elsewhere = std::make_unique<Scene>(other, "yard");
    // Taken after `yard(4)` has made its Crate for the checks, so the one extra Crate expected
    // below is the one built for the other engine.
    const int beforeElsewhere = Crate::made;
    ASSERT_TRUE(kept->build("yard", *elsewhere));
    EXPECT_EQ(Crate::made, beforeElsewhere + 1);
    EXPECT_EQ(at(*elsewhere, "Box").get<Crate>()->weight, 4);
    // Building for the other engine must leave the kept scene in place. This load takes it, and
    // the count stays at one above `beforeElsewhere`.
    EXPECT_EQ(at(load(kept.value(), "yard"), "Box").get<Crate>()->weight, 4);
    EXPECT_EQ(Crate::made, beforeElsewhere + 1) << "the load here took the scene kept for it";
}

// One fixture under `broken` and the whole message it must give. The file name stands in both
// fields because the fault may be reported in another file than the one opened.
struct BrokenCase {
    const char* file;
    const char* problem;  // the one line it must produce, after the fixture folder
};

// A message runs from file and line to the object's path, then the component and field where there
// is one, then the problem. Malformed JSON gives a column after the line. The include cycle is
// opened through `include_cycle.json` but reported in `parts/loop.json`, where the include that
// closes the circle is written.
const BrokenCase kBroken[] = {
    {"unknown_type.json", "unknown_type.json:3: Hud: unknown component type \"labl\""},
    {"unknown_field.json", "unknown_field.json:4: Hud: label.txt: unknown field (label has text)"},
    {"wrong_type.json",
     "wrong_type.json:3: Box: Crate.weight: should be a whole number, not a string"},
    {"fraction_for_int.json",
     "fraction_for_int.json:2: Box: Crate.weight: should be a whole number, not a number with a "
     "fraction"},
    {"bad_list_entry.json",
     "bad_list_entry.json:4: Box: Crate.words: entry 1 should be a string, not a whole number"},
    {"unresolved.json", "unresolved.json:3: House: Keeper.door: no object at \"House/Dor\""},
    {"unresolved_list_entry.json",
     "unresolved_list_entry.json:5: House: Keeper.rooms: no object at \"House/B\""},
    {"duplicate_sibling.json",
     "duplicate_sibling.json:4: House/Door: another object under House is already called "
     "\"Door\""},
    {"required_missing.json",
     "required_missing.json:3: House: Keeper.door: is required: give the path of an object"},
    {"required_null.json",
     "required_null.json:3: House: Keeper.door: is required: give the path of an object"},
    {"too_short.json", "too_short.json:2: Road: Convoy.cars: has 1 entry; needs at least 2"},
    {"wrong_component.json",
     "wrong_component.json:3: House: Keeper.crate: House has no Crate component"},
    {"bad_call.json",
     "bad_call.json:4: Pad: button.call: no operation \"fly\" on class Keeper (target House)"},
    {"bad_grab.json",
     "bad_grab.json:4: Volume: slider.grab: no operation \"hold\" on class Keeper (target "
     "House)"},
    {"malformed.json",
     "malformed.json:2:16: malformed JSON: a key in double quotes should be here"},
    {"missing_include.json", "missing_include.json:2: include \"nowhere.json\": no such file"},
    {"escaping_include.json",
     "escaping_include.json:1: include \"../../etc/passwd\": \"../../etc/passwd\" reaches outside "
     "the content folder"},
    {"absolute_include.json",
     "absolute_include.json:1: include \"/etc/passwd\": \"/etc/passwd\" is an absolute path; "
     "write it relative to this file"},
    {"include_cycle.json",
     "parts/loop.json:1: include \"../include_cycle.json\": includes itself (an include cycle)"},
    {"missing_template.json",
     "missing_template.json:2: stop_1: template \"nothing\": no such file "
     "templates/nothing.json"},
    {"escaping_template.json",
     "escaping_template.json:2: stop_1: template should name a file of templates/ without .json: "
     "letters, digits, _, - and / for subfolders"},
    {"bad_override.json",
     "bad_override.json:3: stop_1: set \"Flg\": the instance has no object there"},
    {"unknown_key.json",
     "unknown_key.json:2: A: unknown key \"colour\"; an object has name, tag, shown, position, "
     "rotation, components, children, template, set"},
    {"bad_position.json", "bad_position.json:2: A: position should be [x, y, z], not a list"},
    {"bad_generator.json",
     "bad_generator.json:3: House: Keeper.rooms: \"House/{0..}\" should hold one range "
     "{FIRST..LAST}, e.g. \"levels/{0..39}\""},
    {"dot_outside_template.json",
     "dot_outside_template.json:2: House: Keeper.door: \"./Door\" starts from a template "
     "instance's root, and this is not inside one"},
    {"slash_in_name.json",
     "slash_in_name.json:2: [0]: the name \"House/Door\" holds a /, which separates the names of "
     "a path"},
    {"not_a_scene.json",
     "not_a_scene.json:1: a scene file holds {\"objects\": [...]}, not a list"},
    {"duplicate_key.json",
     "duplicate_key.json:3:21: malformed JSON: the key \"name\" is written twice in one object "
     "(first on line 2)"},
    {"nul_in_name.json",
     "nul_in_name.json:2: [0]: the name \"Ho\\u0000use\" holds a NUL character, which no path "
     "can reach"},
    {"newline_in_key.json",
     "newline_in_key.json:2: A: unknown key \"col\\nour\"; an object has name, tag, shown, "
     "position, rotation, components, children, template, set"},
};

TEST_F(ContentLibraryTest, EachBrokenFixtureGivesItsOneProblemLine) {
    const fs::path folder = kFixtures / "broken";
    for (const BrokenCase& c : kBroken) {
        const Result<ContentLibrary> library = ContentLibrary::openScene(folder / c.file);
        ASSERT_FALSE(library) << c.file << " loaded";
        // The whole message is compared, so a fixture that gives a second problem line fails as
        // well. `generic_string` keeps forward slashes in the expected path.
        EXPECT_EQ(library.error().message, folder.generic_string() + "/" + c.problem);
    }
}

TEST_F(ContentLibraryTest, EveryBrokenFixtureIsInTheTable) {
    // Holds strings and not the table's pointers, so names are compared by their text.
    std::set<std::string> listed;
    for (const BrokenCase& c : kBroken) listed.insert(c.file);
    // Looks at the top level alone: subfolders such as `parts` hold files that the fixtures use
    // and that need no row of their own. Together with the test above, a fixture without a row and
    // a row without a fixture both fail.
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures / "broken")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(listed.contains(entry.path().filename().string())) << entry.path();
    }
}

TEST_F(ContentLibraryTest, EveryProblemOfAFileIsListedInLineOrder) {
    const Result<ContentLibrary> library =
        ContentLibrary::openScene(kFixtures / "several_errors.json");
    ASSERT_FALSE(library);
    const std::string file = (kFixtures / "several_errors.json").generic_string();
    EXPECT_EQ(library.error().message,
              file + ":2: Hud: unknown component type \"labl\"\n" +
              file + ":3: Hud: another object at the scene root is already called \"Hud\"\n" +
              file + ":4: Box: Crate.weight: should be a whole number, not true or false\n" +
              file + ":5: House: Keeper.door: no object at \"Nowhere\"");
}

TEST_F(ContentLibraryTest, TextInMemoryIsCheckedWithoutTheDisk) {
    const Result<ContentLibrary> good =
        ContentLibrary::fromText("scenes/menu.json", R"({"objects": [{"name": "Panel"}]})");
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_THAT(good->sceneNames(), ::testing::ElementsAre("menu"));
    // From `scenes`, the first ".." reaches the content folder and the second leaves it, so the
    // include is refused for its path whatever the disk holds.
    const Result<ContentLibrary> included = ContentLibrary::fromText(
        "scenes/menu.json", "{\"include\": [\"../../../etc/passwd\"]}");
    ASSERT_FALSE(included);
    EXPECT_THAT(included.error().message, ::testing::HasSubstr("reaches outside"));
}

TEST_F(ContentLibraryTest, CheckPrintsASummaryOrEveryProblem) {
    std::ostringstream out;
    const fs::path good[] = {kFixtures / "good"};
    EXPECT_EQ(checkContent(good, out), 0);
    // The total covers both scenes: 12 objects in "start", as counted above, and 1 in "garden".
    EXPECT_EQ(out.str(), "ok: 2 scenes, 13 objects\n");

    std::ostringstream problems;
    // Folders and single scene files may be mixed in one call. The good folder comes first, and
    // its success must not print an "ok:" line when a later entry fails.
    const fs::path broken[] = {kFixtures / "good", kFixtures / "broken/unknown_type.json",
                               kFixtures / "nowhere"};
    EXPECT_EQ(checkContent(broken, problems), 1);
    EXPECT_THAT(problems.str(), ::testing::HasSubstr("unknown component type \"labl\"\n"));
    EXPECT_THAT(problems.str(), ::testing::HasSubstr("nowhere: no such scene file\n"));
    EXPECT_THAT(problems.str(), ::testing::Not(::testing::HasSubstr("ok:")));
}

TEST_F(ContentLibraryTest, AFolderMissingASceneTheGameLoadsByNameFailsTheCheck) {
    const fs::path folder[] = {kFixtures / "good"};
    std::ostringstream complete;
    // The names are given in another order than the library's sorted one, so the check must not
    // depend on order.
    const std::string_view present[] = {"start", "garden"};
    EXPECT_EQ(checkContent(folder, complete, present), 0) << complete.str();

    std::ostringstream missing;
    const std::string_view needed[] = {"start", "mainmenu"};
    EXPECT_EQ(checkContent(folder, missing, needed), 1);
    EXPECT_THAT(missing.str(), ::testing::HasSubstr(
                                   "good/scenes/mainmenu.json: no such scene file, and the game "
                                   "loads the scene \"mainmenu\"\n"));
    // "start" is needed and present, so the complaint must name the missing scene alone.
    EXPECT_THAT(missing.str(), ::testing::Not(::testing::HasSubstr("start.json")));
    EXPECT_THAT(missing.str(), ::testing::Not(::testing::HasSubstr("ok:")));
}

using Files = std::map<std::string, std::string, std::less<>>;

// `count` files named PREFIX0.json, PREFIX1.json, ..., each made by `body` from its number;
// the last one by `last`.
void addChain(Files& files, const std::string& prefix, int count,
              const std::function<std::string(int)>& body, const std::string& last) {
    // File i refers to file i + 1, so the last must be one that refers to nothing. With a count of
    // 7, `body` makes files 0 to 5 and `last` becomes file 6.
    for (int i = 0; i < count; ++i)
        files[prefix + std::to_string(i) + ".json"] = i + 1 < count ? body(i) : last;
}

// The copies are named c0, c1 and so on because siblings may not share a name. `templatePlacing(1,
// 2)` gives a template "t" with children c0 and c1, both placing "t1".
std::string templatePlacing(int next, int copies) {
    std::string children;
    for (int c = 0; c < copies; ++c)
        children += (c ? ", " : "") + std::string("{\"template\": \"t") + std::to_string(next) +
                    "\", \"name\": \"c" + std::to_string(c) + "\"}";
    return "{\"name\": \"t\", \"children\": [" + children + "]}";
}

// Includes are relative to the file that holds them. The chain lies in one folder, so the bare
// name is enough, while the scene has to write "../parts/p0.json".
std::string includeOf(int next, int times) {
    std::string list;
    for (int c = 0; c < times; ++c)
        list += (c ? ", " : "") + std::string("\"p") + std::to_string(next) + ".json\"";
    return "{\"include\": [" + list + "]}";
}

// Deep chains and files that multiply one another end in one problem with its place, instead
// of a stack overflow, an exhausted memory or a load that never ends.
TEST_F(ContentLibraryTest, HostileNestingAndExpansionStopAtALimitThatNamesThePlace) {
    // The placed object has no name of its own and takes the template's, which is why the expected
    // paths begin with "t".
    const std::string placeT0 = R"({"objects": [{"template": "t0"}]})";
    const std::string includeP0 = R"({"include": ["../parts/p0.json"]})";
    const std::string leaf = R"({"name": "leaf"})";
    // Files 0 to 15 make sixteen levels, so number 16 is refused. Ten templates in each of seven
    // levels would make 1,111,111 objects. They are counted depth first: t/c0/c4/c4/c9/c9 is
    // object 49,992, its first eight leaves reach 50,000, and the ninth is one too many. The
    // tenfold includes are files of 123 bytes or less, so 16 MB is reached just because a file
    // counts again each time it is included.
    const struct {
        const char* what;
        std::string scene;
        std::string prefix;
        int count;
        std::function<std::string(int)> body;
        std::string firstLine;
    } cases[] = {
        {"7600 chained templates", placeT0, "templates/t", 7600,
         [](int i) { return templatePlacing(i + 1, 1); },
         "templates/t15.json:1: t/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0/c0: template "
         "\"t16\" nested too deep (limit 16)"},
        {"20000 chained includes", includeP0, "parts/p", 20000,
         [](int i) { return includeOf(i + 1, 1); },
         "parts/p15.json:1: include \"p16.json\": includes nested too deep (limit 16)"},
        {"templates placing ten of the next, seven deep", placeT0, "templates/t", 7,
         [](int i) { return templatePlacing(i + 1, 10); },
         "templates/t5.json:1: t/c0/c4/c4/c9/c9: the scene makes more than 50000 objects with its "
         "includes and templates (limit 50000)"},
        {"includes that include the next twice, thirty deep", includeP0, "parts/p", 30,
         [](int i) { return includeOf(i + 1, 2); },
         "parts/p15.json:1: include \"p16.json\": includes nested too deep (limit 16)"},
        {"includes that include the next ten times, eight deep", includeP0, "parts/p", 8,
         [](int i) { return includeOf(i + 1, 10); },
         "parts/p5.json:1: include \"p6.json\": the scene reads more than 16 MB of files "
         "through its includes and templates (limit 16777216 bytes)"},
    };
    for (const auto& c : cases) {
        Files files{{"scenes/start.json", c.scene}};
        // The end of the chain has to suit its use: an included file has the form of a scene,
        // where "{}" adds nothing, while a template has the form of an object.
        addChain(files, c.prefix, c.count, c.body, c.prefix == "parts/p" ? "{}" : leaf);
        const Result<ContentLibrary> library = ContentLibrary::fromMemory(std::move(files));
        ASSERT_FALSE(library) << c.what;
        const std::string& message = library.error().message;
        // Cuts the message at its first line break. With no break `find` gives `npos`, and
        // `substr` then keeps the whole text.
        EXPECT_EQ(message.substr(0, message.find('\n')), c.firstLine) << c.what;
    }
}

// A scene file that is there but cannot be read must not pass for an empty scene, and a FIFO
// must not stop the loader waiting for a writer.
TEST_F(ContentLibraryTest, SceneFilesThatCannotBeReadAreProblems) {
    // The process id in the name keeps the folders of test runs going on at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("velorin-unreadable-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    // The target is a valid scene, so the refusal can come from where the link leads and not from
    // what the file says.
    std::ofstream(root.parent_path() / "velorin-outside.json") << R"({"objects": []})";
    fs::create_symlink(root.parent_path() / "velorin-outside.json", root / "scenes/start.json");
    // Opening a FIFO to read normally blocks until something opens it to write, so the loader has
    // to look at the kind of file first. Mode 0600 lets the owner read it, which leaves the kind
    // as the reason for the refusal.
    ASSERT_EQ(mkfifo((root / "scenes/pipe.json").c_str(), 0600), 0);
    // A symbolic link can be made without its target, which gives a directory entry that is listed
    // but leads nowhere.
    fs::create_symlink(root / "nothing.json", root / "scenes/gone.json");

    const Result<ContentLibrary> library = ContentLibrary::open(root);
    ASSERT_FALSE(library);
    const std::string scenes = (root / "scenes").generic_string();
    // The files were made in the order start, pipe, gone, but the problems come sorted by file
    // name. One unreadable file does not hide the next.
    EXPECT_EQ(library.error().message,
              scenes + "/gone.json: cannot be read: it is a link to nothing\n" +
              scenes + "/pipe.json: cannot be read: it is not a regular file\n" +
              scenes + "/start.json: cannot be read: it links to " +
              (root.parent_path() / "velorin-outside.json").generic_string() +
              ", outside the content folder");
    // `remove_all` removes a symbolic link and not its target, so the file outside the folder
    // needs its own removal.
    fs::remove_all(root);
    fs::remove(root.parent_path() / "velorin-outside.json");
}

}  // namespace
}  // namespace velorin::testing
