/*
 * Turns a tilted camera for two seconds and checks its local rotation at two frame rates.
 */
#include "game/scenery/camrotan.h"

#include <gmock/gmock.h>

#include "platform/engine/math.h"
#include "scenery_fixture.h"

namespace {

using velorin::axisAngle;
using velorin::Scene;

TEST_F(SceneryTest, CamrotanTurnsAboutItsOwnVerticalAtItsSpeedAtAnyFrameRate) {
    const velorin::Quat tilt = axisAngle({1, 0, 0}, 30);
    build = [&](std::string_view, Scene& scene) {
        velorin::Object& camera = scene.create("camera");
        camera.setLocalRotation(tilt);
        camera.add<camrotan>().speed = -45;
    };
    for (int fps : {30, 144}) {
        SCOPED_TRACE(fps);
        setFrameRate(fps);
        load();
        runFrames(2 * fps);
        // The turn of -45 * 2 = -90 degrees stands to the right of the tilt, which makes it about
        // the camera's own vertical, not the world's.
        EXPECT_LT(degreesBetween(find("camera")->localRotation(), tilt * axisAngle({0, 1, 0}, -90)),
                  0.01f);
    }
}

}  // namespace
