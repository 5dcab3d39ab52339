/*
 * Turns the window's command-line arguments into a DesktopOptions and parses the two compound
 * values, a size and a timed screenshot. Each of those parsers runs twice per argument: first as a
 * CLI11 check, whose message becomes the usage error, then in the option's callback, which takes
 * the value. Fields and callbacks are bound by reference and filled while CLI11 parses, so the
 * options object has to outlive that parse.
 */
#include "desktop/desktop_options.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "app/command_line.h"

namespace velorin {

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;

template <class Number>
bool parseWhole(std::string_view text, Number& number) {
    // from_chars succeeds on a valid prefix, so the end is compared as well: "720p" reads 720 but
    // stops at "p" and is refused. Empty text and numbers too large for the type fail through
    // `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

// CLI11 validators report a non-empty string as the problem.
template <class Parse>
CLI::Validator validatorOf(Parse parse, std::string name) {
    return CLI::Validator(
        [parse](std::string& text) -> std::string {
            const auto parsed = parse(text);
            return parsed ? std::string() : parsed.error().message;
        },
        "", std::move(name));
}

}  // namespace

Result<WindowSize> parseWindowSize(std::string_view text) {
    // The first 'x' splits the text, so "1280x720x2" leaves "720x2" for the height and fails.
    const std::size_t cross = text.find('x');
    WindowSize size;
    if (cross == std::string_view::npos || !parseWhole(text.substr(0, cross), size.width) ||
        !parseWhole(text.substr(cross + 1), size.height))
        return Error{"window size \"" + std::string(text) + "\" should read WxH, e.g. 1280x720"};
    // Both limits are themselves allowed. A negative side parses as an int and is turned away
    // here.
    if (size.width < kSmallestSide || size.height < kSmallestSide || size.width > kLargestSide ||
        size.height > kLargestSide)
        return Error{"window size \"" + std::string(text) + "\" should be between 64x64 and " +
                     "16384x16384"};
    return size;
}

Result<ScreenshotRequest> parseScreenshotRequest(std::string_view text) {
    // Only the first colon separates; later ones belong to the path.
    const std::size_t colon = text.find(':');
    ScreenshotRequest request;
    // from_chars also accepts "inf" and "nan" for a double, hence the isfinite test. Time 0 is
    // allowed, an empty path is not.
    const bool ok = colon != std::string_view::npos &&
                    parseWhole(text.substr(0, colon), request.seconds) &&
                    std::isfinite(request.seconds) && request.seconds >= 0 &&
                    colon + 1 < text.size();
    if (!ok)
        return Error{"screenshot \"" + std::string(text) +
                     "\" should read T:PATH, e.g. 7.5:menu.png (T in seconds of game time)"};
    request.path = std::string(text.substr(colon + 1));
    return request;
}

void addDesktopOptions(CLI::App& app, DesktopOptions& options) {
    app.add_option_function<std::string>(
           "--windowed",
           [&options](const std::string& text) { options.windowed = parseWindowSize(text).value(); },
           "Open a window of WxH pixels (default 1280x720)")
        ->type_name("WxH")
        ->check(validatorOf(parseWindowSize, "WxH"));
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_option("--data-dir", options.dataDir,
                   "Keep the saved progress in DIR/store.sqlite (default the user's data folder)")
        ->type_name("DIR")
        ->check(folderNameCheck());
    app.add_option("--scene", options.scene, "Start in scene NAME instead of the start scene")
        ->type_name("NAME");
    app.add_option("--content", options.content,
                   "Read scenes from DIR (default $VELORIN_CONTENT, else content/)")
        ->type_name("DIR");
    // The range starts at 1, so a given option never leaves benchFrames at 0, the value for no
    // benchmark.
    app.add_option("--bench-frames", options.benchFrames,
                   "Render N frames (after the script, if one is given), print their time "
                   "percentiles and the renderer, and quit")
        ->type_name("N")
        ->check(CLI::Range(1, 1'000'000));
    app.add_option("--script", options.script,
                   "Play a scenario script in the window at its fixed frame time")
        ->type_name("FILE");
    // Has to come after --script is added, because needs() looks the name up at once and throws
    // when it is unknown.
    app.add_option_function<std::vector<std::string>>(
           "--screenshot-at",
           [&options](const std::vector<std::string>& texts) {
               for (const std::string& text : texts)
                   options.screenshots.push_back(parseScreenshotRequest(text).value());
           },
           "While the script plays, save the frame at game time T as the PNG PATH")
        ->type_name("T:PATH")
        ->check(validatorOf(parseScreenshotRequest, "T:PATH"))
        ->needs("--script");
}

}  // namespace velorin
