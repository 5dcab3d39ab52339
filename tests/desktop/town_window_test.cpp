// Under a real X display: a road network drawn from its generated meshes, patterned like the
// rest of the street, a signal lamp that glows in the world exactly while the object it follows
// is shown, and the glass of building fronts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "desktop/picture.h"
#include "platform/content/content_library.h"
#include "platform/engine/class_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_classes.h"
#include "platform/roads/roads.h"
#include "platform/visual/visual.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

// A straight road north, the eye in its right-hand lane, a signal head 40 m ahead at the kerb.
constexpr std::string_view kTown = R"({"objects": [
 {"name": "Town", "components": [{"type": "roadnetwork", "minX": -100, "maxX": 100, "minZ": -100, "maxZ": 300}],
  "children": [
   {"name": "s", "position": [0, 0, -50], "components": [{"type": "roadnode"}]},
   {"name": "n", "position": [0, 0, 250], "components": [{"type": "roadnode"}]},
   {"name": "sn", "components": [{"type": "roadsegment", "from": "Town/s", "to": "Town/n"}]}]},
 {"name": "effect"},
 {"name": "head", "position": [-5.5, 0, 40], "components": [{"type": "signalhead", "red": "effect"}],
  "children": [
   {"name": "red", "position": [0, 2.6, -0.2],
    "components": [{"type": "shape", "mesh": "sphere", "sizeX": 0.6, "sizeY": 0.6, "sizeZ": 0.3, "colour": "#300000"},
                   {"type": "lamp", "aspect": "red", "colour": "#ff2a18"}]}]},
 {"name": "eye", "position": [-1.6, 1.5, 0], "components": [{"type": "camera"}]}
]})";

// Two office fronts of glass between floor slabs across the street ahead, one painted brick
// red, one green; the eye stands in the middle of the street.
constexpr std::string_view kFronts = R"({"objects": [
 {"name": "ground", "position": [0, -0.5, 0],
  "components": [{"type": "shape", "mesh": "box", "sizeX": 200, "sizeY": 1, "sizeZ": 200, "colour": "#5d7f45", "material": "grass"}]},
 {"name": "red", "position": [6, 6.4, 24],
  "components": [{"type": "shape", "mesh": "box", "sizeX": 11, "sizeY": 12.8, "sizeZ": 1, "colour": "#b03a2e", "material": "glazed"}]},
 {"name": "green", "position": [-6, 6.4, 24],
  "components": [{"type": "shape", "mesh": "box", "sizeX": 11, "sizeY": 12.8, "sizeZ": 1, "colour": "#3a9a48", "material": "glazed"}]},
 {"name": "eye", "position": [0, 6.4, 0], "components": [{"type": "camera"}]}
]})";

struct Rgb {
    int r, g, b;
};

Rgb at(const Picture& picture, int x, int y) {
    const Colour c = picture.at(x, y);
    return {c.r, c.g, c.b};
}

int glowingRed(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = at(picture, x, y);
            if (c.r > 200 && c.g < 110 && c.b < 110) ++count;
        }
    return count;
}

// Share of the pixels of a region (in pixels, right and bottom excluded) that are the blue of
// glass rather than of any wall paint.
float glassShare(const Picture& picture, int left, int top, int right, int bottom) {
    int glass = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Rgb c = at(picture, x, y);
            if (c.b > c.r + 15 && c.b > c.g) ++glass;
        }
    return static_cast<float>(glass) / static_cast<float>((right - left) * (bottom - top));
}

class TownWindow : public ::testing::Test {
protected:
    void SetUp() override { open(kTown); }

    void open(std::string_view text) {
        ClassRegistry& registry = ClassRegistry::shared();
        registerVisualClasses(registry);
        registerPhysicsClasses(registry);
        registerRoadClasses(registry);
        Result<ContentLibrary> library = ContentLibrary::fromText("town.json", text);
        ASSERT_TRUE(library.ok()) << library.error().message;
        Result<std::unique_ptr<test::WindowedGame>> opened = test::WindowedGame::open({1280, 720});
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        game_ = std::move(opened.value());
        game_->engine().setSceneBuilder(
            [library = library.value()](std::string_view name, Scene& scene) {
                return library.build(name, scene);
            });
        ASSERT_TRUE(game_->engine().loadSceneNow("town").ok());
    }
    std::unique_ptr<test::WindowedGame> game_;
};

TEST_F(TownWindow, TheRoadIsDrawnAndTheLampGlowsWhileItsEffectIsShown) {
    Object* effect = game_->engine().scene()->find("effect");
    const Picture lit = game_->framePicture();
    // Asphalt under the eye, paint of the centre line left of it, grass beside the road.
    const Rgb road = at(lit, 780, 700);
    EXPECT_LT(std::abs(road.r - road.b), 25) << "asphalt is grey";
    EXPECT_LT(road.g, 110) << "asphalt is dark";
    const Rgb verge = at(lit, 60, 420);
    EXPECT_GT(verge.g, verge.r + 20) << "grass beside the road";
    EXPECT_GT(glowingRed(lit), 6) << "the red lamp 40 m ahead glows";

    effect->hide();
    const Picture dark = game_->framePicture();
    EXPECT_EQ(glowingRed(dark), 0) << "the lamp is dark once its effect is hidden";
}

TEST_F(TownWindow, TheAsphaltNearTheEyeIsGrainedNotAFlatColour) {
    const Picture picture = game_->framePicture();
    // A few metres ahead, along one row of the lane; a flat colour would change by a level at
    // most, with the haze.
    int low = 255, high = 0;
    for (int x = 700; x < 860; ++x) {
        low = std::min(low, at(picture, x, 700).g);
        high = std::max(high, at(picture, x, 700).g);
    }
    EXPECT_GE(high - low, 8);
}

TEST_F(TownWindow, GlassKeepsItsOwnColourWhateverTheWallIsPainted) {
    game_.reset();
    open(kFronts);
    const Picture picture = game_->framePicture();
    // The red front stands left of the middle (the picture's right is the eye's -x), the green
    // one right of it; each is seen below the top of the window.
    EXPECT_GT(glassShare(picture, 260, 120, 560, 560), 0.5f) << "glass on the red front";
    EXPECT_GT(glassShare(picture, 720, 120, 1020, 560), 0.5f) << "glass on the green front";
}

}  // namespace
}  // namespace velorin
