/*
 * Pins the conventions of the view, placement and projection matrices by sending single points
 * through them and comparing the results with positions worked out by hand.
 */
#include "desktop/mat4.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Mat4, AnEyeSeesAlongItsZWithItsRightTowardsMinusX) {
    // OpenGL's eye space: ahead is -z, right is +x, up is +y.
    const Mat4 view = viewFrom({1, 2, 3}, {});
    expectNear(transformPoint(view, {1, 2, 13}), {0, 0, -10});
    // The eye faces +z, so a point one unit towards -x lies to its right and comes out at x = +1.
    expectNear(transformPoint(view, {0, 2, 3}), {1, 0, 0});
    expectNear(transformPoint(view, {1, 5, 3}), {0, 3, 0});
}

TEST(Mat4, ATurnedEyeLooksWhereItIsTurned) {
    const Mat4 view = viewFrom({0, 1, 0}, axisAngle({0, 1, 0}, 90));  // +z turns to +x
    expectNear(transformPoint(view, {5, 1, 0}), {0, 0, -5});
    // The quarter turn that takes +z to +x also takes the eye's right from -x to +z.
    expectNear(transformPoint(view, {0, 1, 2}), {2, 0, 0});
    expectNear(transformPoint(view, {0, 4, 0}), {0, 3, 0});
}

TEST(Mat4, APlacementScalesThenTurnsThenMoves) {
    const Mat4 m = placement({10, 0, 0}, axisAngle({0, 1, 0}, 90), {2, 1, 1});
    // 0.5 doubles to 1 along x, the turn takes +x to -z, and the move adds 10.
    expectNear(transformPoint(m, {0.5f, 0, 0}), {10, 0, -1});
    // Turning before scaling would give x = 12 here, as the doubling would then hit the turned
    // axis.
    expectNear(transformPoint(m, {0, 0, 1}), {11, 0, 0});
}

TEST(Mat4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
    const Mat4 p = perspective(60, 16.0f / 9, 0.1f, 600);
    // Depth reaches -1 and 1 only after the division by w.
    EXPECT_NEAR(transformPoint(p, {0, 0, -0.1f}).z, -1, 1e-4f);
    EXPECT_NEAR(transformPoint(p, {0, 0, -600}).z, 1, 1e-3f);
}

}  // namespace
}  // namespace velorin
