/*
 * Builds small scenes of widgets in code, has UiLayout::place lay them out for a given window and
 * interface size, and compares the resulting pixel rectangles and font sizes with numbers worked
 * out by hand. A test passes build a function that fills the scene, and build loads it at once.
 * After that, at runs a new layout on each call and picks one item by its path, so a single scene
 * can be measured at several window sizes. The expected numbers take 1280 by 720 at size 1 as the
 * case where one scene unit is one pixel.
 */
#include "desktop/ui_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/fixture_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace velorin {
namespace {

using fixtures::setField;

// Sets the fields by name through setField, with the anchor wrapped so that it arrives as a string
// and not as a character pointer. The component is returned so that a caller can set further
// fields on it, such as fontSize.
ScreenRect& rect(Object& object, const char* anchor, float x, float y, float w, float h) {
    auto& r = object.add<ScreenRect>();
    setField(r, "anchor", std::string(anchor));
    setField(r, "x", x);
    setField(r, "y", y);
    setField(r, "width", w);
    setField(r, "height", h);
    return r;
}

// An object under `parent` (a root without one) with a screen rectangle and a widget W.
template <class W>
Object& widget(Scene& s, const char* name, Object* parent, const char* anchor, float x, float y,
               float w, float h) {
    Object& object = s.create(name, parent);
    rect(object, anchor, x, y, w, h);
    object.add<W>();
    return object;
}

class Layout : public ::testing::Test {
protected:
    template <class Build>
    void build(Build scene) {
        // The scene function is captured by value because the engine keeps the builder after build
        // has returned. The scene name is ignored, so whatever is loaded gets this content.
        engine_.setSceneBuilder([scene](std::string_view, Scene& s) -> Status {
            scene(s);
            return {};
        });
        ASSERT_TRUE(engine_.loadSceneNow("hud").ok());
    }
    PixelRect at(const char* path, float width = 1280, float height = 720, float size = 1) {
        for (const UiItem& item : UiLayout::place(*engine_.scene(), width, height, size))
            if (item.object->path() == path) return item.rect;
        // The failure does not stop the test; the caller goes on with an empty rectangle.
        ADD_FAILURE() << path << " is not laid out";
        return {};
    }
    Engine engine_;
};

TEST_F(Layout, EachAnchorHangsTheRectFromItsPlaceOnTheScreen) {
    // The offset 10, 20 is added rightwards and downwards at every anchor, even on the right and
    // bottom edges: top-right gives x = 1280 - 100 + 10 = 1190, and centre gives y = 360 - 25 + 20
    // = 355.
    const struct {
        const char* anchor;
        PixelRect expected;
    } cases[] = {
        {"top-left", {10, 20, 100, 50}},      {"top", {600, 20, 100, 50}},
        {"top-right", {1190, 20, 100, 50}},   {"left", {10, 355, 100, 50}},
        {"centre", {600, 355, 100, 50}},      {"right", {1190, 355, 100, 50}},
        {"bottom-left", {10, 690, 100, 50}},  {"bottom", {600, 690, 100, 50}},
        {"bottom-right", {1190, 690, 100, 50}},
    };
    for (const auto& c : cases) {
        build([&c](Scene& s) {
            Object& o = s.create("w");
            rect(o, c.anchor, 10, 20, 100, 50);
            o.add<Label>();
        });
        EXPECT_EQ(at("w"), c.expected) << c.anchor;
    }
}

TEST_F(Layout, ANestedRectIsPlacedInItsParentAndEverythingScalesWithTheWindow) {
    build([](Scene& s) {
        Object& panel = s.create("panel");
        rect(panel, "centre", 0, 0, 600, 400);
        Object& close = s.create("close", &panel);
        rect(close, "top-right", -10, 10, 50, 50);
        close.add<Button>();
    });
    // The centred panel starts at 340, 160, so the button's x is 340 + 600 - 50 - 10 = 880 and its
    // y is 160 + 10.
    EXPECT_EQ(at("panel/close"), (PixelRect{880, 170, 50, 50}));
    EXPECT_EQ(at("panel/close", 640, 360), (PixelRect{440, 85, 25, 25}));
    // A wide window scales by its height and keeps the anchors on its own edges.
    EXPECT_EQ(at("panel/close", 2560, 720), (PixelRect{1520, 170, 50, 50}));
}

TEST_F(Layout, ALargerInterfaceGrowsFromTheAnchorsButKeepsEachItemWithinItsParent) {
    build([](Scene& s) {
        widget<Button>(s, "pause", nullptr, "top-right", -20, 20, 100, 60);
        Object& panel = widget<Image>(s, "panel", nullptr, "centre", 0, 0, 1000, 600);
        widget<Button>(s, "ok", &panel, "bottom", 0, -20, 200, 60);
    });
    // The size multiplies the offset as well as the width and height: 20 becomes 30 and 100
    // becomes 150.
    EXPECT_EQ(at("pause", 1280, 720, 1.5f), (PixelRect{1280 - 30 - 150, 30, 150, 90}));
    EXPECT_EQ(at("pause", 1280, 720, 0.8f), (PixelRect{1280 - 16 - 80, 16, 80, 48}));
    EXPECT_EQ(at("panel", 1280, 720, 1.5f), (PixelRect{0, 0, 1280, 720})) << "no wider than the window";
    // The button hangs from the panel as cut to the window, 720 high, not from the 900 that 600 *
    // 1.5 would give.
    EXPECT_EQ(at("panel/ok", 1280, 720, 1.5f), (PixelRect{490, 720 - 30 - 90, 300, 90}));
    EXPECT_EQ(at("pause", 1280, 720, 0.0f), at("pause")) << "a size that is no size is left out";
}

TEST_F(Layout, UnplacedWidgetsStackInTheirParentAndACaptionFillsItsButton) {
    build([](Scene& s) {
        Object& panel = s.create("panel");
        rect(panel, "top-left", 100, 100, 400, 300);
        s.create("title", &panel).add<Label>();
        Object& play = s.create("play", &panel);
        play.add<Button>();
        s.create("caption", &play).add<Label>();
        // Placed between play and volume so that a slot kept for it would show: volume would then
        // start at 272, not 226.
        Object& hidden = s.create("hidden", &panel);
        hidden.add<Slider>();
        hidden.hide();
        s.create("volume", &panel).add<Slider>();
        s.create("pedals", &panel).add<ControlPad>();
    });
    EXPECT_EQ(at("panel/title"), (PixelRect{110, 110, 380, 40}));
    // Stacked items sit 10 in from the panel's sides and 10 apart: the title ends at 110 + 40 =
    // 150, so play starts at 160.
    EXPECT_EQ(at("panel/play"), (PixelRect{110, 160, 380, 56}));
    EXPECT_EQ(at("panel/play/caption"), at("panel/play"));
    EXPECT_EQ(at("panel/volume"), (PixelRect{110, 226, 380, 36})) << "hidden widgets take no room";
    EXPECT_EQ(at("panel/pedals"), (PixelRect{110, 272, 380, 120})) << "a control pad is laid out too";
    // Goes through the items directly, since at would record a failure for a path that is rightly
    // absent.
    for (const UiItem& item : UiLayout::place(*engine_.scene(), 1280, 720))
        EXPECT_NE(item.object->path(), "panel/hidden");
}

TEST_F(Layout, TextSizesAreInheritedAndScaled) {
    build([](Scene& s) {
        Object& panel = s.create("panel");
        setField(rect(panel, "centre", 0, 0, 600, 400), "fontSize", 40.0f);
        s.create("text", &panel).add<Label>();
        s.create("plain").add<Label>();
    });
    for (const UiItem& item : UiLayout::place(*engine_.scene(), 640, 360)) {
        if (item.object->path() == "panel/text") {
            // Half the reference height halves the 40 taken from the panel.
            EXPECT_EQ(item.fontSize, 20);
        }
        if (item.object->path() == "plain") {
            EXPECT_EQ(item.fontSize, UiLayout::kDefaultFontSize / 2);
        }
    }
}

// A notice that keeps clear grows with the interface size until it would reach a button or a
// pad; past that it is drawn as large as it can be without, text and all.
TEST_F(Layout, ANoticeThatKeepsClearIsDrawnSmallerRatherThanCoverAControl) {
    build([](Scene& s) {
        widget<Button>(s, "pause", nullptr, "top-right", -20, 20, 200, 100);
        Object& notice = widget<Image>(s, "notice", nullptr, "top", 0, 20, 560, 80);
        setField(*notice.get<ScreenRect>(), "keepClear", true);
        setField(*notice.get<ScreenRect>(), "fontSize", 30.0f);
        widget<Label>(s, "words", &notice, "bottom", 0, 0, 500, 40);
        widget<Label>(s, "plain", nullptr, "top", 0, 20, 560, 80);
    });
    // Its right edge is 304 + 672 = 976, short of pause at 1280 - 24 - 240 = 1016, so the full 1.2
    // is kept.
    EXPECT_EQ(at("notice", 1280, 720, 1.2f), (PixelRect{304, 24, 672, 96})) << "clear of pause";
    const PixelRect pause = at("pause", 1280, 720, 1.5f);
    for (const char* path : {"notice", "notice/words"}) {
        const PixelRect r = at(path, 1280, 720, 1.5f);
        EXPECT_LE(r.x + r.width, pause.x) << path << " reaches pause";
    }
    // A step larger, the centred notice would reach pause.
    const PixelRect shrunk = at("notice", 1280, 720, 1.5f);
    // At 1.5 pause starts at 950, which leaves the notice 310 on each side of the middle, where
    // the full size would need 420. Its width must therefore lie between about 589 and 620.
    EXPECT_GT(640 + shrunk.width / 2 / 0.95f, pause.x) << "no smaller than it must be";
    for (const UiItem& item : UiLayout::place(*engine_.scene(), 1280, 720, 1.5f))
        if (item.object->path() == "notice/words") {
            EXPECT_LT(item.fontSize, 30 * 1.5f);
        }
    EXPECT_EQ(at("plain", 1280, 720, 1.5f), (PixelRect{220, 30, 840, 120})) << "others grow as asked";
}

}  // namespace
}  // namespace velorin
