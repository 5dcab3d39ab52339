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
    expectNear(view.transformPoint({1, 2, 13}), {0, 0, -10});
    expectNear(view.transformPoint({0, 2, 3}), {1, 0, 0});
    expectNear(view.transformPoint({1, 5, 3}), {0, 3, 0});
}

TEST(Mat4, ATurnedEyeAndLookAlongAgree) {
    const Quat turned = axisAngle({0, 1, 0}, 90);  // +z turns to +x
    const Mat4 a = viewFrom({0, 1, 0}, turned);
    const Mat4 b = lookAlong({0, 1, 0}, {1, 0, 0});
    for (const Vec3 p : {Vec3{5, 1, 0}, Vec3{2, 3, -4}, Vec3{-1, 0, 7}})
        expectNear(a.transformPoint(p), b.transformPoint(p));
}

TEST(Mat4, APlacementScalesThenTurnsThenMoves) {
    const Mat4 m = placement({10, 0, 0}, axisAngle({0, 1, 0}, 90), {2, 1, 1});
    expectNear(m.transformPoint({0.5f, 0, 0}), {10, 0, -1});
    expectNear(m.transformPoint({0, 0, 1}), {11, 0, 0});
}

TEST(Mat4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
    const Mat4 p = perspective(60, 16.0f / 9, 0.1f, 600);
    EXPECT_NEAR(p.transformPoint({0, 0, -0.1f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.transformPoint({0, 0, -600}).z, 1, 1e-3f);
    const Mat4 o = orthographic(40, 1, 300);
    EXPECT_NEAR(o.transformPoint({40, -40, -1}).x, 1, 1e-5f);
    EXPECT_NEAR(o.transformPoint({40, -40, -300}).z, 1, 1e-5f);
}

}  // namespace
}  // namespace velorin
