/*
 * Checks what a Shape makes of the fields a scene gives it. setField writes raw text or numbers,
 * mesh() and colour() turn the text into values when asked, and check() reports a field that
 * cannot be drawn. The remaining tests replace a material on a live shape and create the visual
 * classes by name from a registry.
 */
#include "platform/visual/shape.h"

#include <gtest/gtest.h>

#include <limits>

#include "../ui/authoring.h"
#include "platform/visual/visual.h"

namespace velorin {
namespace {

using testing::setField;

TEST(Shape, ADefaultShapeIsAWhiteUnitBox) {
    const Shape shape;
    EXPECT_TRUE(shape.check().ok());
    EXPECT_EQ(shape.mesh().value(), Mesh::Box);
    EXPECT_EQ(shape.size(), (Vec3{1, 1, 1}));
    EXPECT_EQ(shape.colour().value(), (Colour{255, 255, 255}));
    EXPECT_EQ(shape.material(), "");
}

TEST(Shape, MeshesAndColoursAreReadAsAuthored) {
    struct Case {
        const char* mesh;
        Mesh expected;
    };
    const Case meshes[] = {{"box", Mesh::Box},
                           {"plane", Mesh::Plane},
                           {"cylinder", Mesh::Cylinder},
                           {"wheel", Mesh::Wheel},
                           {"sphere", Mesh::Sphere},
                           {"hull", Mesh::Hull},
                           {"canopy", Mesh::Canopy},
                           {"fastback", Mesh::Fastback},
                           {"cab", Mesh::Cab},
                           {"rim", Mesh::Rim},
                           {"cone", Mesh::Cone},
                           {"blob", Mesh::Blob}};
    // One shape serves every row, so mesh() must follow the field's present text and not a value
    // kept from an earlier read.
    Shape shape;
    for (const Case& c : meshes) {
        setField(shape, "mesh", std::string(c.mesh));
        EXPECT_EQ(shape.mesh().value(), c.expected) << c.mesh;
    }
    // Hex digits count in either case: FF is 255, 88 is 8 * 16 + 8 = 136, and 0a below is 10.
    setField(shape, "colour", std::string("#FF8800"));
    EXPECT_EQ(shape.colour().value(), (Colour{255, 136, 0}));
    setField(shape, "colour", std::string("#0a0b0c"));
    EXPECT_EQ(shape.colour().value(), (Colour{10, 11, 12}));
}

TEST(Shape, CheckNamesWhatCannotBeDrawn) {
    struct Case {
        const char* field;
        std::string text;
        float number;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // "#-10000" and "#+10000" have the right length of seven characters, so they test that a sign
    // is refused where a digit belongs; strtol, for one, would accept it.
    const Case cases[] = {
        {"mesh", "cube", 0, "mesh \"cube\" is none of box, plane, cylinder, wheel, sphere, hull, canopy, fastback, cab, rim, cone, blob"},
        {"mesh", "", 0, "mesh \"\" is none of box, plane, cylinder, wheel, sphere, hull, canopy, fastback, cab, rim, cone, blob"},
        {"colour", "red", 0, "colour \"red\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "#12345", 0, "colour \"#12345\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "#1234567", 0, "colour \"#1234567\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "#gg0000", 0, "colour \"#gg0000\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "#-10000", 0, "colour \"#-10000\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "#+10000", 0, "colour \"#+10000\" should read #rrggbb, e.g. #ff8800"},
        {"colour", "ff880000", 0, "colour \"ff880000\" should read #rrggbb, e.g. #ff8800"},
        {"sizeX", "", -1, "size should be finite and not negative"},
        {"sizeZ", "", nan, "size should be finite and not negative"},
        {"sizeY", "", std::numeric_limits<float>::infinity(),
         "size should be finite and not negative"},
        {"sizeY", "", 0, ""},  // a flat plane is fine
    };
    for (const Case& c : cases) {
        Shape shape;
        // Empty text alone does not mark a size row, since one mesh row tests an empty name. The
        // branch also fixes the type setField writes: float for sizes, std::string for the rest.
        if (c.text.empty() && std::string_view(c.field).starts_with("size"))
            setField(shape, c.field, c.number);
        else
            setField(shape, c.field, c.text);
        const CheckResult checked = shape.check();
        // problem() is read only after a failed check. Its text starts with the name passed in, so
        // the expected message gets the same "shape: " prefix, and a passing row compares two
        // empty strings.
        EXPECT_EQ(checked.ok() ? "" : checked.problem().text("shape"),
                  *c.message ? "shape: " + std::string(c.message) : "")
            << c.field << " " << c.text;
    }
}

TEST(Shape, AHitObstacleTakesTheNewMaterial) {
    Shape shape;
    setField(shape, "material", std::string("cone"));
    shape.setMaterial("newMaterial");
    EXPECT_EQ(shape.material(), "newMaterial");
}

TEST(VisualClasses, SceneFilesCanNameEveryClass) {
    ClassRegistry registry;
    registerVisualClasses(registry);
    for (const char* name : {"shape", "camera", "animator"}) {
        // Stops the test at an unknown name, before create() is asked for it.
        ASSERT_NE(registry.find(name), nullptr) << name;
        EXPECT_EQ(registry.create(name)->typeName(), name);
    }
}

}  // namespace
}  // namespace velorin
