/*
 * Checks how Camera::current picks one camera from a scene: among enabled cameras on active
 * objects the highest priority wins, and of equals the one created last. currentOf builds a fresh
 * engine and scene for each table row and reduces the answer to a name, while the second test
 * keeps one scene and shows and hides a camera in it.
 */
#include "platform/visual/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/authoring.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using testing::setField;

enum class State { Shown, Hidden, SwitchedOff, UnderHiddenParent };

struct Placed {
    std::string name;
    int priority;
    State state;
};

// Builds the cameras in order (each on its own object) and returns the name of the current one.
std::string currentOf(const std::vector<Placed>& cameras) {
    Engine engine;
    engine.setSceneBuilder([&](std::string_view, Scene& scene) -> Status {
        for (const Placed& p : cameras) {
            Object* parent = nullptr;
            if (p.state == State::UnderHiddenParent) {
                parent = &scene.create("hidden " + p.name);
                parent->hide();
            }
            Object& object = scene.create(p.name, parent);
            // Also true for UnderHiddenParent, so in that case only the hidden parent can rule the
            // camera out.
            object.setShown(p.state != State::Hidden);
            Camera& camera = object.add<Camera>();
            setField(camera, "priority", p.priority);
            camera.setEnabled(p.state != State::SwitchedOff);
        }
        return {};
    });
    // No row expects this text, so a failed load fails the comparison instead of passing as
    // "none".
    if (!engine.loadSceneNow("s").ok()) return "load failed";
    const Camera* current = Camera::current(*engine.scene());
    // Returned as a std::string, so the name outlives the local engine.
    return current ? current->object().name() : "none";
}

TEST(Camera, TheActiveCameraOfHighestPriorityIsCurrentAndTheLaterWinsTies) {
    struct Case {
        std::vector<Placed> cameras;
        const char* current;
    };
    constexpr State on = State::Shown;
    // In the last row b and c tie at 2, above a and d at 1. c wins as the later of the two, while
    // d, later still, loses on priority.
    const Case cases[] = {
        {{}, "none"},
        {{{"a", 0, on}}, "a"},
        {{{"a", 0, on}, {"b", 0, on}}, "b"},
        {{{"a", 5, on}, {"b", 0, on}}, "a"},
        {{{"a", -1, on}, {"b", -3, on}}, "a"},
        {{{"a", 5, State::Hidden}, {"b", 0, on}}, "b"},
        {{{"a", 5, State::SwitchedOff}, {"b", 0, on}}, "b"},
        {{{"a", 5, State::UnderHiddenParent}, {"b", 0, on}}, "b"},
        {{{"a", 5, State::Hidden}, {"b", 3, State::SwitchedOff}}, "none"},
        {{{"a", 1, on}, {"b", 2, on}, {"c", 2, on}, {"d", 1, on}}, "c"},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const Placed& p : c.cameras) names += p.name + std::to_string(p.priority) + " ";
        EXPECT_EQ(currentOf(c.cameras), c.current) << names;
    }
}

TEST(Camera, ShowingAndHidingCamerasSwitchesTheCurrentOne) {
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
        scene.create("vhpcam").add<Camera>();
        Object& levlcam = scene.create("levlcam");
        setField(levlcam.add<Camera>(), "priority", 10);
        levlcam.hide();
        return {};
    });
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    Scene& scene = *engine.scene();
    // Dereferences the result unchecked, so some camera must be active at each call; vhpcam is
    // never hidden, which keeps that true.
    const auto current = [&] { return Camera::current(scene)->object().name(); };
    EXPECT_EQ(current(), "vhpcam");
    scene.find("levlcam")->show();
    EXPECT_EQ(current(), "levlcam");
    EXPECT_EQ(Camera::current(scene)->fov(), 60.0f);
    scene.find("levlcam")->hide();
    EXPECT_EQ(current(), "vhpcam");
}

}  // namespace
}  // namespace velorin
