/*
 * Makes calls on the engine's advert service and checks what it then says is on show and which
 * events it recorded. Sequences are tables of Call values that apply() turns into method calls,
 * and stateOf() gathers the answers into one Shown for comparison. The service is fetched from an
 * engine, so a new engine means a clean state.
 */
#include "platform/adverts/adverts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace velorin {
namespace {

// Keeps the call name of each advert event.
class AdvertCalls : public EventSink {
public:
    // Other events are passed over, so the list holds advert calls alone. The name is copied into
    // a string because the view belongs to the caller.
    void record(std::string_view event, std::span<const EventField> fields) override {
        if (event == "advert" && fields.size() == 1 && fields[0].key == "call")
            calls.emplace_back(std::get<std::string_view>(fields[0].value));
    }
    std::vector<std::string> calls;
};

enum class Call { TopLeft, TopRight, Rectangle, Interstitial, HideBottomLeft, HideTopLeft, Dismiss };

// The defaults mean nothing shown and nothing requested, so an empty pair of braces in the table
// stands for an untouched service.
struct Shown {
    bool topLeft = false;
    bool topRight = false;
    bool rectangle = false;
    bool interstitial = false;
    // Counts requests and not what is on screen: it stays 1 after a dismissal, and reaches 3 when
    // the same panel asks three times.
    int interstitials = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Shown for
// failures to print readable fields.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{topLeft " << s.topLeft << ", topRight " << s.topRight << ", rectangle "
         << s.rectangle << ", interstitial " << s.interstitial << ", requested "
         << s.interstitials << "}";
}

void apply(Adverts& adverts, Call call) {
    switch (call) {
        case Call::TopLeft: adverts.showTopLeftBanner(); break;
        case Call::TopRight: adverts.showTopRightBanner(); break;
        case Call::Rectangle: adverts.showBottomLeftRectangle(); break;
        case Call::Interstitial: adverts.showInterstitial(); break;
        case Call::HideBottomLeft: adverts.hideBottomLeftBanners(); break;
        case Call::HideTopLeft: adverts.hideTopLeftBanner(); break;
        case Call::Dismiss: adverts.dismissInterstitial(); break;
    }
}

Shown stateOf(const Adverts& adverts) {
    // Filled by position: the order must follow the members of Shown, and two swapped flags would
    // still compile.
    return {adverts.topLeftShown(), adverts.topRightShown(), adverts.bottomLeftRectangleShown(),
            adverts.interstitialShowing(), adverts.interstitialsRequested()};
}

struct Sequence {
    const char* what;
    std::vector<Call> calls;
    Shown expected;
};

TEST(Adverts, EachCallSequenceLeavesTheSlotsAFrontEndDraws) {
    using enum Call;
    const Sequence sequences[] = {
        {"nothing asked", {}, {}},
        {"panel with interstitial hook", {TopLeft, Rectangle, Interstitial}, {true, false, true, true, 1}},
        {"same panel shown three times",
         {TopLeft, Rectangle, Interstitial, TopLeft, Rectangle, Interstitial, TopLeft, Rectangle,
          Interstitial},
         {true, false, true, true, 3}},
        {"lesson start", {HideBottomLeft, TopRight, HideTopLeft}, {false, true, false, false, 0}},
        {"hide bottom-left takes the rectangle", {Rectangle, TopLeft, HideBottomLeft}, {true, false, false, false, 0}},
        {"hide top-left leaves the others", {TopLeft, TopRight, Rectangle, HideTopLeft}, {false, true, true, false, 0}},
        {"dismissed interstitial is still counted", {Interstitial, Dismiss}, {false, false, false, false, 1}},
        {"hiding before showing is harmless", {HideTopLeft, HideBottomLeft, Dismiss}, {}},
    };
    for (const Sequence& sequence : sequences) {
        // A new engine for each sequence keeps banners and counts from carrying over into the
        // next.
        Engine engine;
        Adverts& adverts = engine.service<Adverts>();
        for (Call call : sequence.calls) apply(adverts, call);
        EXPECT_EQ(stateOf(adverts), sequence.expected) << sequence.what;
    }
}

TEST(Adverts, EveryCallIsRecordedByName) {
    Engine engine;
    AdvertCalls sink;
    engine.setEventSink(&sink);
    Adverts& adverts = engine.service<Adverts>();
    using enum Call;
    // Seven calls go in but six names are expected, because dismissing an interstitial records no
    // advert event.
    for (Call call : {TopLeft, TopRight, Rectangle, Interstitial, Dismiss, HideBottomLeft, HideTopLeft})
        apply(adverts, call);
    // The sink is declared after the engine and so is destroyed first; detaching it leaves the
    // engine no pointer to a dead object.
    engine.setEventSink(nullptr);
    const std::vector<std::string> expected = {
        "show_top_left_banner",     "show_top_right_banner",    "show_bottom_left_rectangle",
        "show_interstitial",        "hide_bottom_left_banners", "hide_top_left_banner"};
    EXPECT_EQ(sink.calls, expected);
}

TEST(Adverts, TheOneInstanceOutlivesASceneLoad) {
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene&) { return Status{}; });
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    engine.service<Adverts>().showTopLeftBanner();
    // The service belongs to the engine and not to a scene, so a banner shown in one scene is
    // still up in the next.
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    EXPECT_TRUE(engine.service<Adverts>().topLeftShown());
}

}  // namespace
}  // namespace velorin
