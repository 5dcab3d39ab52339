/*
 * Tests how the menu's link addresses are read from JSON. Most cases start from one good text,
 * which withLink() spoils in a single place before LinkSettings::parse() sees it, so each failure
 * has one cause. Parsing gives either settings holding an address for each link or an error
 * message; the last two tests go through LinkSettings::read() with a real path instead.
 */
#include "game/frontend/link_settings.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::HasSubstr;

const char* const kGood = R"({"links": {
    "privacypolicy": "https://velorin.example/privacy",
    "rateus": "https://velorin.example/store/velorin",
    "moregames": "https://velorin.example/store/maker",
    "tractor": "https://velorin.example/store/tractor",
    "busadd": "https://velorin.example/store/bus",
    "busadd1": "https://velorin.example/store/coach"}})";

// The good file with one link's value replaced by `value` (raw JSON), or dropped when null.
std::string withLink(const std::string& key, const char* value) {
    std::string text = kGood;
    // The quotes are part of the search, so "busadd" does not stop at "busadd1".
    const std::size_t start = text.find("\"" + key + "\"");
    // The entry ends at the next comma, or at the closing brace for busadd1, which comes last.
    // This works because no address in kGood contains a comma or a brace.
    const std::size_t end = text.find_first_of(",}", start);
    if (!value) {
        // Dropping the entry with its comma keeps the JSON valid.
        const std::size_t from = text[end] == ',' ? start : text.rfind(',', start);
        // An entry followed by a comma is cut together with that comma. The last one is cut from
        // the comma before it up to the brace, which stays.
        const std::size_t to = text[end] == ',' ? end + 1 : end;
        return text.erase(from, to - from);
    }
    // `value` goes in as raw JSON, so the caller supplies the quotes. That also lets a row add a
    // second entry after the first, as the "rateuz" row does.
    return text.replace(start, end - start, "\"" + key + "\": " + value);
}

TEST(LinkSettings, AGoodFileGivesEachLinkItsAddress) {
    const velorin::Result<LinkSettings> settings = LinkSettings::parse(kGood, "settings.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    EXPECT_EQ(settings->address(Link::PrivacyPolicy), "https://velorin.example/privacy");
    EXPECT_EQ(settings->address(Link::BusAdd1), "https://velorin.example/store/coach");
    EXPECT_EQ(LinkSettings::key(Link::MoreGames), "moregames");
}

TEST(LinkSettings, ABadFileIsOneErrorNamingTheFileAndTheKey) {
    struct Row {
        std::string text;
        const char* error;
    };
    // The rows go from text that is no JSON, through a wrong shape, to missing, mistyped and
    // malformed links. The last two are well formed one by one but fail as a set: an address used
    // twice, and a key that is not known.
    const Row rows[] = {
        {"{", "settings.json: is not valid JSON"},
        {"[]", "settings.json: links: must be an object"},
        {R"({"links": "x"})", "settings.json: links: must be an object"},
        {withLink("rateus", nullptr), "settings.json: links.rateus: is missing"},
        {withLink("busadd1", nullptr), "settings.json: links.busadd1: is missing"},
        {withLink("tractor", "7"), "settings.json: links.tractor: must be a string"},
        {withLink("moregames", "\"http://velorin.example/m\""),
         "settings.json: links.moregames: \"http://velorin.example/m\" is not an https address"},
        {withLink("busadd", "\"velorin.example/bus\""), "settings.json: links.busadd: "},
        {withLink("busadd", "\"https://velorin.example/store/bus now\""),
         "settings.json: links.busadd: "},
        {withLink("busadd1", "\"https://velorin.example/store/bus\""),
         "settings.json: links.busadd1: \"https://velorin.example/store/bus\" is already the "
         "address of links.busadd"},
        {withLink("rateus", "\"https://velorin.example/store/velorin\", \"rateuz\": \"\""),
         "settings.json: links.rateuz: is not a link the menu knows"},
    };
    for (const Row& row : rows) {
        const velorin::Result<LinkSettings> settings = LinkSettings::parse(row.text, "settings.json");
        ASSERT_FALSE(settings.ok()) << row.text;
        EXPECT_THAT(settings.error().message, HasSubstr(row.error)) << row.text;
        // A message has to stay on a single line, even when the bad text itself had several.
        EXPECT_EQ(settings.error().message.find('\n'), std::string::npos);
    }
}

TEST(LinkSettings, TheShippedSettingsAreGood) {
    // The path to the shipped file is built from this environment variable, so the test fails at
    // once where it is not set.
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const velorin::Result<LinkSettings> settings =
        LinkSettings::read(std::filesystem::path(source) / "content/settings.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
}

TEST(LinkSettings, AMissingFileSaysWhereItWasLookedFor) {
    const velorin::Result<LinkSettings> settings = LinkSettings::read("/nonexistent/settings.json");
    ASSERT_FALSE(settings.ok());
    EXPECT_THAT(settings.error().message, HasSubstr("/nonexistent/settings.json: cannot be read"));
}

}  // namespace
