/*
 * Builds small scenes in code and checks how DrawList sorts their shapes by mesh and layer. Each
 * test sets its scene function as the engine's builder, loads a scene and then collects from it,
 * so later changes to the scene show only after another collect. For boxes, size decides the
 * layer: wide ones are Ground, those small every way are Small and the others are Detail.
 */
#include "desktop/draw_list.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/fixture_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {
namespace {

using fixtures::setField;

Status carScene(std::string_view, Scene& scene) {
    Object& car = scene.create("car");
    car.setLocalPosition({10, 0, 0});
    // Turns the car's own +z towards world +x, so the wheel at local z 2 lands at x = 10 + 2 = 12
    // only if the car's rotation is applied to the offset.
    car.setLocalRotation(axisAngle({0, 1, 0}, 90));
    auto& body = car.add<Shape>();
    setField(body, "colour", std::string("#ff0000"));
    Object& wheel = scene.create("wheel", &car);
    wheel.setLocalPosition({0, 0, 2});
    setField(wheel.add<Shape>(), "mesh", std::string("wheel"));
    Object& lamp = scene.create("lamp", &car);
    setField(lamp.add<Shape>(), "mesh", std::string("sphere"));
    lamp.hide();
    setField(scene.create("broken").add<Shape>(), "mesh", std::string("teapot"));
    // Made largest first, so the smallest-first order checked later cannot come from the order of
    // creation.
    for (const float side : {500.0f, 100.0f}) {
        auto& ground = scene.create("ground").add<Shape>();
        setField(ground, "sizeX", side);
        setField(ground, "sizeZ", side);
    }
    return {};
}

TEST(DrawList, ActiveShapesAreGroupedByMeshWherePlayersSeeThem) {
    Engine engine;
    engine.setSceneBuilder(&carScene);
    ASSERT_TRUE(engine.loadSceneNow("garage").ok());
    DrawList list;
    list.collect(*engine.scene());
    // Six shapes exist; the car, the wheel and the two grounds remain.
    EXPECT_EQ(list.size(), 4u) << "the hidden lamp and the unknown mesh are left out";
    ASSERT_EQ(list.of(Mesh::Box, Layer::Detail).size(), 1u);
    ASSERT_EQ(list.of(Mesh::Wheel, Layer::Detail).size(), 1u);
    EXPECT_EQ(list.of(Mesh::Box, Layer::Detail)[0].colour[0], 1.0f);
    EXPECT_EQ(list.of(Mesh::Box, Layer::Detail)[0].colour[1], 0.0f);
    // The wheel 2 m ahead of a car turned to face +x sits 2 m along +x from the car.
    const Vec3 wheelAt = transformPoint(list.of(Mesh::Wheel, Layer::Detail)[0].model, {});
    EXPECT_NEAR(wheelAt.x, 12, 1e-4f);
    EXPECT_NEAR(wheelAt.z, 0, 1e-4f);

    // Wide shapes are ground, drawn after the rest and smallest first.
    const auto ground = list.of(Mesh::Box, Layer::Ground);
    ASSERT_EQ(ground.size(), 2u);
    // The grounds are not rotated, so the first entry of the matrix is the plain x scale, here
    // sizeX.
    EXPECT_EQ(ground[0].model[0][0], 100);
    EXPECT_EQ(ground[1].model[0][0], 500);

    engine.scene()->find("car/lamp")->show();
    engine.scene()->find("car")->get<Shape>()->setEnabled(false);
    // Reuses the same list, so the counts below also show that collect drops the old entries.
    // Disabling the car's Shape removes its own box but not the lamp, which is its child.
    list.collect(*engine.scene());
    EXPECT_EQ(list.of(Mesh::Sphere, Layer::Detail).size(), 1u);
    EXPECT_EQ(list.of(Mesh::Box, Layer::Detail).size(), 0u);
}

Status partsScene(std::string_view, Scene& scene) {
    // A lamp glass and a tyre, small every way; a lamp post, thin but tall.
    const struct {
        const char* name;
        Vec3 size;
    } parts[] = {{"glass", {0.3f, 0.1f, 0.05f}}, {"tyre", {0.24f, 0.68f, 0.68f}}, {"post", {0.16f, 6, 0.16f}}};
    for (const auto& part : parts) {
        auto& shape = scene.create(part.name).add<Shape>();
        setField(shape, "sizeX", part.size.x);
        setField(shape, "sizeY", part.size.y);
        setField(shape, "sizeZ", part.size.z);
    }
    return {};
}

TEST(DrawList, PartsSmallEveryWayCastNoShadowOfTheirOwnButTallThinOnesDo) {
    Engine engine;
    engine.setSceneBuilder(&partsScene);
    ASSERT_TRUE(engine.loadSceneNow("parts").ok());
    DrawList list;
    list.collect(*engine.scene());
    EXPECT_EQ(list.of(Mesh::Box, Layer::Small).size(), 2u);
    // The post is only 0.16 thick, but its height of 6 keeps it out of Small; the longest side of
    // the tyre is 0.68.
    ASSERT_EQ(list.of(Mesh::Box, Layer::Detail).size(), 1u);
    EXPECT_EQ(list.of(Mesh::Box, Layer::Detail)[0].model[1][1], 6.0f);
}

}  // namespace
}  // namespace velorin
