/*
 * Checks which web addresses are accepted, how an address is put into the opener's arguments, and
 * what the engine's system services do when asked to open an address, quit or keep awake. The
 * address checks are plain function calls. The service tests go through an Engine whose events
 * land in an EventLog, so opening and quitting are judged by the lines left there, by the engine's
 * authoring errors and by the service's own flags. The log has to be in place before the first
 * request, which the fixture sees to.
 */
#include "platform/services/system_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/web_address.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Keeps each event as "kind" or "kind value" with the value of its first string field.
class EventLog : public EventSink {
public:
    // Looks at the first field alone: if that holds something other than a string view, the line
    // is just the event's name, even when a later field is text.
    void record(std::string_view event, std::span<const EventField> fields) override {
        std::string line(event);
        // Has to come before front(), which is undefined on an empty span.
        if (!fields.empty())
            if (const auto* text = std::get_if<std::string_view>(&fields.front().value))
                line += " " + std::string(*text);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

struct AddressCase {
    std::string_view address;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase. PrintToString quotes and escapes the text, which keeps a tab or newline visible in
// a failure message.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.address)) << (c.valid ? " valid" : " invalid");
}

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyAbsoluteWebAddressesWithAHostPass) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(checkWebAddress(c.address).ok(), c.valid) << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(AddressCase{"https://velorin.example/privacy", true},
                      AddressCase{"http://velorin.example", true},
                      AddressCase{"HTTPS://velorin.example/store?id=1#top", true},
                      AddressCase{"https://user@velorin.example:8443/", true},
                      AddressCase{"https://[2001:db8::1]/", true},
                      // Shell syntax is harmless in an argument vector, so only spaces count.
                      AddressCase{"https://x.example/$(rm${IFS}-rf${IFS}~);`id`|cat&", true},
                      AddressCase{"https://x.example/$(rm -rf ~)", false},
                      AddressCase{"ftp://velorin.example/file", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"https://", false},
                      AddressCase{"https:///path", false},
                      AddressCase{"https://:80/", false},
                      AddressCase{"https://[]/", false},
                      AddressCase{"//velorin.example/privacy", false},
                      AddressCase{"privacy.html", false},
                      AddressCase{"", false},
                      AddressCase{"https://velorin.example/a page", false},
                      AddressCase{" https://velorin.example/", false},
                      AddressCase{"https://velorin.example/\nrm", false},
                      AddressCase{"https://velorin.example/\t", false},
                      AddressCase{"https://velorin.example/\x7f", false}));

TEST(OpenerArguments, TheAddressIsOneArgumentExactlyAsGiven) {
    const std::string_view tricky = "https://x.example/$(rm -rf ~);echo 'hi'|cat";
    // Two elements exactly: the spaces and quotes inside the address must not split it or be
    // escaped.
    EXPECT_THAT(openerArguments(tricky), ElementsAre("xdg-open", std::string(tricky)));
}

class SystemServicesTest : public ::testing::Test {
protected:
    void SetUp() override { engine.setEventSink(&events); }
    // Members are destroyed in reverse order, so the log goes before the engine; detaching it here
    // leaves the engine no pointer to a dead sink.
    void TearDown() override { engine.setEventSink(nullptr); }
    SystemServices& services() { return engine.service<SystemServices>(); }

    Engine engine;
    EventLog events;
};

TEST_F(SystemServicesTest, AGoodAddressIsRecordedWithoutStartingAProgramByDefault) {
    EXPECT_FALSE(services().launchesPrograms());
    services().openUrl("https://velorin.example/privacy");
    // A good address is recorded on every request, unlike the error for a bad one, which is
    // reported once.
    services().openUrl("https://velorin.example/privacy");
    EXPECT_THAT(events.lines, ElementsAre("url https://velorin.example/privacy",
                                          "url https://velorin.example/privacy"));
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(SystemServicesTest, ABadAddressIsReportedOnceAndNotOpened) {
    services().openUrl("javascript:alert(1)");
    services().openUrl("javascript:alert(1)");
    EXPECT_THAT(engine.authoringErrors(), SizeIs(1));
    // An assertion rather than an expectation, because the next line indexes the list. With one
    // line in total, there is also no "url" event for the refused address.
    ASSERT_THAT(events.lines, SizeIs(1));
    EXPECT_EQ(events.lines[0], "error open URL");
}

TEST_F(SystemServicesTest, QuitIsRecordedAndRemembered) {
    EXPECT_FALSE(services().quitRequested());
    services().quit();
    EXPECT_TRUE(services().quitRequested());
    EXPECT_THAT(events.lines, ElementsAre("quit"));
}

TEST_F(SystemServicesTest, KeepAwakeFollowsTheLastRequest) {
    EXPECT_FALSE(services().keepAwake());
    services().setKeepAwake(true);
    EXPECT_TRUE(engine.service<SystemServices>().keepAwake());
    services().setKeepAwake(false);
    EXPECT_FALSE(services().keepAwake());
}

}  // namespace
}  // namespace velorin
