/*
 * Checks how the game window's options are read from text, from single values up to whole command
 * lines. The size and screenshot parsers are called directly with good and bad text. Whole
 * argument lists go through parse(), which registers the options on a fresh CLI11 app and returns
 * the exit status beside the options it filled, so each test starts from the defaults.
 */
#include "desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace velorin {
namespace {

TEST(WindowSize, ReadsWidthByHeight) {
    const std::pair<const char*, WindowSize> good[] = {
        {"1280x720", {1280, 720}}, {"64x64", {64, 64}}, {"3840x2160", {3840, 2160}}};
    for (const auto& [text, size] : good) {
        const Result<WindowSize> parsed = parseWindowSize(text);
        ASSERT_TRUE(parsed.ok()) << text;
        EXPECT_EQ(parsed.value(), size) << text;
    }
}

// The whole text must be two plain numbers around one "x": signs, spaces, exponents and a third
// number are refused. 63 is refused where 64 is accepted above, and 99999 is too large. The
// message must quote the text as it was given.
TEST(WindowSize, RefusesWhatCannotBeAWindowAndQuotesIt) {
    for (const char* text : {"", "1280", "1280x", "x720", "1280*720", "-1280x720", "1280x720x3",
                             "63x720", "1280x99999", "12 80x720", "1e3x720"}) {
        const Result<WindowSize> parsed = parseWindowSize(text);
        ASSERT_FALSE(parsed.ok()) << text;
        EXPECT_NE(parsed.error().message.find("\"" + std::string(text) + "\""), std::string::npos)
            << parsed.error().message;
    }
}

TEST(ScreenshotRequest, ReadsATimeAndAPath) {
    // Only the first colon separates, so the path may hold more of them: this gives 7.5 and
    // "shots/a:b.png". The time must be a real number from zero up, which rules out "nan" and
    // "-1".
    const Result<ScreenshotRequest> parsed = parseScreenshotRequest("7.5:shots/a:b.png");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().seconds, 7.5);
    EXPECT_EQ(parsed.value().path, "shots/a:b.png");
    for (const char* bad : {"", "7.5", "7.5:", ":a.png", "-1:a.png", "nan:a.png", "soon:a.png"})
        EXPECT_FALSE(parseScreenshotRequest(bad).ok()) << bad;
}

// The status stays 0 unless parsing throws, so a test checks it before trusting the options.
struct Parsed {
    int status = 0;
    DesktopOptions options;
};

Parsed parse(std::vector<std::string> args) {
    CLI::App app("velorin");
    Parsed parsed;
    addDesktopOptions(app, parsed.options);
    // CLI11 takes a vector of arguments from its back, so the list is turned round to be read in
    // the order written.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        parsed.status = error.get_exit_code();
    }
    return parsed;
}

TEST(DesktopOptions, ThePlayersOptionsReachTheWindow) {
    const Parsed parsed = parse({"--windowed", "800x600", "--fullscreen", "--data-dir", "/tmp/v",
                                 "--scene", "gameplay", "--content", "c", "--bench-frames",
                                 "300"});
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(parsed.options.windowed, (WindowSize{800, 600}));
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/v");
    EXPECT_EQ(parsed.options.scene, "gameplay");
    EXPECT_EQ(parsed.options.content, "c");
    EXPECT_EQ(parsed.options.benchFrames, 300);
}

TEST(DesktopOptions, NoOptionsOpenTheStartSceneInA1280By720Window) {
    const Parsed parsed = parse({});
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(parsed.options.windowed, (WindowSize{1280, 720}));
    EXPECT_FALSE(parsed.options.fullscreen);
    EXPECT_FALSE(parsed.options.scene);
    // Zero stands for no benchmark asked for; given explicitly it is a usage error, as the last
    // test shows.
    EXPECT_EQ(parsed.options.benchFrames, 0);
    EXPECT_FALSE(parsed.options.script);
}

TEST(DesktopOptions, ScreenshotsNeedAScriptAndBadValuesAreUsageErrors) {
    const Parsed shots = parse({"--script", "a.scn", "--screenshot-at", "1:a.png",
                                "--screenshot-at", "2.5:b.png"});
    ASSERT_EQ(shots.status, 0);
    ASSERT_EQ(shots.options.screenshots.size(), 2u);
    EXPECT_EQ(shots.options.screenshots[1].seconds, 2.5);
    EXPECT_EQ(shots.options.screenshots[1].path, "b.png");
    // The first entry spells out its type because bare braces give the loop nothing to deduce it
    // from. Each entry fails for one reason: no script, no size, no frames, no time.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--screenshot-at", "1:a.png"},
          {"--windowed", "big"},
          {"--bench-frames", "0"},
          {"--script", "a.scn", "--screenshot-at", "later.png"}})
        EXPECT_NE(parse(bad).status, 0) << bad.back();
}

}  // namespace
}  // namespace velorin
