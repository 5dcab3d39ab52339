/*
 * Checks how a screen rect reads the fields a scene file gives it. The tests write fields by name
 * on a bare rect, with no engine or scene, then ask anchor() for the parsed name and check() for
 * the verdict on the rect. Bad input comes back as a failed result.
 */
#include "platform/ui/screen_rect.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "authoring.h"

namespace velorin {
namespace {

TEST(ScreenRect, EveryAnchorASceneAuthorCanWriteIsKnown) {
    const std::pair<const char*, Anchor> anchors[] = {
        {"top-left", Anchor::TopLeft},       {"top", Anchor::Top},
        {"top-right", Anchor::TopRight},     {"left", Anchor::Left},
        {"centre", Anchor::Centre},          {"right", Anchor::Right},
        {"bottom-left", Anchor::BottomLeft}, {"bottom", Anchor::Bottom},
        {"bottom-right", Anchor::BottomRight}};
    for (const auto& [name, anchor] : anchors) {
        ScreenRect rect;
        testing::setField(rect, "anchor", std::string(name));
        ASSERT_TRUE(rect.anchor().ok()) << name;
        EXPECT_EQ(rect.anchor().value(), anchor) << name;
        EXPECT_TRUE(rect.check().ok()) << name;
    }
}

TEST(ScreenRect, AnUnknownAnchorIsNamedWithTheChoices) {
    ScreenRect rect;
    // The American spelling must fail. The quotes in the first search show that the message
    // repeats the name as written, and the second finds the accepted "centre" among the choices.
    testing::setField(rect, "anchor", std::string("center"));
    ASSERT_FALSE(rect.anchor().ok());
    EXPECT_NE(rect.anchor().error().message.find("\"center\""), std::string::npos);
    EXPECT_NE(rect.anchor().error().message.find("centre"), std::string::npos);
    EXPECT_FALSE(rect.check().ok());
}

TEST(ScreenRect, SizesThatCannotBeLaidOutAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, float> bad[] = {
        {"width", -1}, {"height", -0.5f}, {"fontSize", -12}, {"x", nan}, {"width", nan}};
    for (const auto& [field, value] : bad) {
        // A fresh rect for each pair keeps one bad field from masking the next.
        ScreenRect rect;
        testing::setField(rect, field, value);
        EXPECT_FALSE(rect.check().ok()) << field << " = " << value;
    }
}

TEST(ScreenRect, ARectWithNoFieldsSetFillsItsParentFromTheTopLeft) {
    const ScreenRect rect;
    EXPECT_EQ(rect.anchor().value(), Anchor::TopLeft);
    EXPECT_EQ(rect.x(), 0);
    EXPECT_EQ(rect.width(), 0);
    EXPECT_EQ(rect.fontSize(), 0);
    EXPECT_TRUE(rect.check().ok());
}

}  // namespace
}  // namespace velorin
