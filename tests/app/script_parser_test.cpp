/*
 * Pins down the text form of scenario scripts from both sides: which lines are accepted and how
 * they print back, and the exact message a rejected line gives. Two tables hold one-line scripts,
 * and a loop test over each feeds its rows through a shared helper, so a new case is usually just
 * a new row. Separate tests cover what a single line cannot show: gathered errors, the order of
 * times, line numbers and the round trip of a whole script. The good table also supplies most of
 * the round trip's text, so a row added there is tested twice unless it begins with at or until.
 */
#include "app/script_parser.h"

#include <gtest/gtest.h>

#include "fixture_game.h"

namespace velorin {
namespace {

// Parses with a fixed file name and the fixture's statics, and the expected messages rely on both.
// They open with "menu.scn:", and the row for an unknown static lists fixture.level and
// fixture.homecal in that order, so it depends on which statics the fixture has.
Result<Script> parse(std::string_view text) {
    return parseScript(text, "menu.scn", testing::fixtureStatics());
}

// Each good line and the line it prints back as: the canonical spelling of the command.
struct GoodLine {
    // Given to the parser as the whole script with no newline at its end, so the last line of a
    // script need not be terminated.
    const char* line;
    // Equals the input where that is already canonical; otherwise it shows what printing fills in
    // or tidies: "drive 1 0" gains the omitted brake and hand brake and becomes "drive 1 0 0 0".
    const char* printed;
};

// Omitted arguments print as their defaults, so "autopilot route" gains a speed of 30. Numbers
// take a short form: 7.0 becomes 7 and 0.50 becomes 0.5. Text values print in quotes even when
// typed bare, while paths and event fields are quoted only if they need it, as Main Camera/ok does
// for its space. Event fields keep the order they were written in. A quote may also open inside a
// word: a="b c" is the single value a=b c.
const GoodLine kGoodLines[] = {
    {"store int coins 700", "store int coins 700"},
    {"store float Music 0.5", "store float Music 0.5"},
    {"store string name \"Ana\"", "store string name \"Ana\""},
    {"store string name Ana", "store string name \"Ana\""},
    {"store string name \"say \\\"hi\\\" \\\\ bye\"", "store string name \"say \\\"hi\\\" \\\\ bye\""},
    {"store string \"odd key\" \"\"", "store string \"odd key\" \"\""},
    {"store int coins -2147483648", "store int coins -2147483648"},
    {"static fixture.level 12", "static fixture.level 12"},
    {"static fixture.homecal true", "static fixture.homecal true"},
    {"load start", "load start"},
    {"  load   gameplay   # the lesson", "load gameplay"},
    {"until 30", "until 30"},
    {"until 0.25", "until 0.25"},
    {"at 7 press HUD/nextbtn", "at 7 press HUD/nextbtn"},
    {"at 7.0 press \"Main Camera/ok\"", "at 7 press \"Main Camera/ok\""},
    {"at 1.5 call HUD/GM gameplay.pause", "at 1.5 call HUD/GM gameplay.pause"},
    {"at 2 call Menu mainmenu.levels 12", "at 2 call Menu mainmenu.levels 12"},
    {"at 3 slider Menu/music 0.25", "at 3 slider Menu/music 0.25"},
    {"at 3 type Profile/name Ana", "at 3 type Profile/name \"Ana\""},
    {"at 4 enter level3/stop_1", "at 4 enter level3/stop_1"},
    {"at 5 speed 42.5", "at 5 speed 42.5"},
    {"speed -10", "speed -10"},
    {"drive 1 0", "drive 1 0 0 0"},
    {"at 6 drive 0.5 -0.25 0.75", "at 6 drive 0.5 -0.25 0.75 0"},
    {"drive 0 1 1 1", "drive 0 1 1 1"},
    {"at 19.5 autopilot 1597.8", "at 19.5 autopilot 1597.8 30"},
    {"autopilot -2.2 45", "autopilot -2.2 45"},
    {"autopilot 0 0", "autopilot 0 0"},
    {"at 40 autopilot off", "at 40 autopilot off"},
    {"autopilot route", "autopilot route 30"},
    {"at 20 expect near trafic/10/car0 -1.625 86.4 1.5", "at 20 expect near trafic/10/car0 -1.625 86.4 1.5"},
    {"at 12 expect lit Town/signals/b2_from_b1/red", "at 12 expect lit Town/signals/b2_from_b1/red"},
    {"expect dark \"a lamp/green\"", "expect dark \"a lamp/green\""},
    {"at 2 autopilot route 45", "at 2 autopilot route 45"},
    {"autopilot route break doubleline", "autopilot route break doubleline 30"},
    {"autopilot route break stop 20", "autopilot route break stop 20"},
    {"at 7 expect shown HUD/objectpanl", "at 7 expect shown HUD/objectpanl"},
    {"expect hidden HUD/pausepnl", "expect hidden HUD/pausepnl"},
    {"expect absent Route/end", "expect absent Route/end"},
    {"expect text HUD/levelno \"1\"", "expect text HUD/levelno \"1\""},
    {"expect store int coins 1200", "expect store int coins 1200"},
    {"expect store float Sound 1", "expect store float Sound 1"},
    {"expect store string name \"\"", "expect store string name \"\""},
    {"expect scene gameplay", "expect scene gameplay"},
    {"expect static fixture.level 12", "expect static fixture.level 12"},
    {"expect static fixture.homecal false", "expect static fixture.homecal false"},
    {"expect routine Car1 stopcube running", "expect routine Car1 stopcube running"},
    {"at 9 expect routine Car1 stopcube stopped", "at 9 expect routine Car1 stopcube stopped"},
    {"expect errors 0", "expect errors 0"},
    {"expect events 3 advert call=show_interstitial", "expect events 3 advert call=show_interstitial"},
    {"expect events 0 drag", "expect events 0 drag"},
    {"at 2 expect events 1 drag obj=car/1 value=5.5", "at 2 expect events 1 drag obj=car/1 value=5.5"},
    {"expect events 1 camera height=2.5 distance=8", "expect events 1 camera height=2.5 distance=8"},
    {"expect events 2 notify phase=send title=\"Hey! Come back!\"",
     "expect events 2 notify phase=send title=\"Hey! Come back!\""},
    {"expect events 1 text obj=HUD/a text=\"say \\\"hi\\\"\"",
     "expect events 1 text obj=HUD/a text=\"say \\\"hi\\\"\""},
    {"expect events 1 text text=\"\" obj=\"HUD/a\"", "expect events 1 text text=\"\" obj=HUD/a"},
    {"expect events 1 url address=https://a.example/?q=1",
     "expect events 1 url address=https://a.example/?q=1"},
    {"store string name a=\"b c\"", "store string name \"a=b c\""},
    {"within 5 expect shown HUD/a", "within 5 expect shown HUD/a"},
    {"at 2 within 0.50 expect text HUD/levelno \"0\"", "at 2 within 0.5 expect text HUD/levelno \"0\""},
    {"within 14 expect events 1 routine name=failed phase=start",
     "within 14 expect events 1 routine name=failed phase=start"},
};

// Compares the printed line, not the fields of the command, so a wrongly read field shows up only
// if printCommand writes it. A row that fails to parse ends the test and leaves later rows
// unchecked, while a wrong print is recorded and the loop goes on.
TEST(ScriptParser, ReadsEveryCommandAndPrintsItBackCanonically) {
    for (const GoodLine& good : kGoodLines) {
        const Result<Script> script = parse(good.line);
        // The streamed text is evaluated only when the assertion fails, so error() is not called
        // on a script that parsed.
        ASSERT_TRUE(script.ok()) << good.line << "\n" << script.error().message;
        // Must hold before commands[0] is read below. It also shows that a time and a wait are
        // part of the command they precede: "at 2 within 0.50 expect text ..." gives one command,
        // not three.
        ASSERT_EQ(script->commands.size(), 1u) << good.line;
        EXPECT_EQ(printCommand(script->commands[0]), good.printed) << good.line;
        // Line numbers start at 1, the same count the messages print after the file name.
        EXPECT_EQ(script->commands[0].line, 1);
    }
}

// Each bad line and the one message it must produce.
struct BadLine {
    const char* line;
    // Where a token is at fault, the message usually repeats it after "found"; where the line
    // stops short, it says "at the end of the line" instead.
    const char* error;
};

// Some rows look alike but fail at different steps: nan is refused as not being a number, while
// 1e9 reads as a number and then fails the range of 0 to 86400. 1e300 fits a double but not a
// float, and 99999999999 exceeds an int. Messages list the legal words in full, so a new command
// changes the first row here and the expected text of the test with several errors, and a new kind
// of expectation changes three rows.
const BadLine kBadLines[] = {
    {"pres HUD/a",
     "menu.scn:1: unknown command \"pres\"; expected at, until, within, store, static, load, "
     "press, call, slider, type, enter, speed, drive, autopilot or expect"},
    {"at", "menu.scn:1: expected a time in seconds at the end of the line"},
    {"at soon press HUD/a", "menu.scn:1: expected a time in seconds, found \"soon\""},
    {"at -1 press HUD/a", "menu.scn:1: expected a time from 0 to 86400 seconds, found \"-1\""},
    {"at 1e9 press HUD/a", "menu.scn:1: expected a time from 0 to 86400 seconds, found \"1e9\""},
    {"at nan press HUD/a", "menu.scn:1: expected a time in seconds, found \"nan\""},
    {"at 7", "menu.scn:1: expected a command after \"at T\" at the end of the line"},
    {"until", "menu.scn:1: expected a time in seconds at the end of the line"},
    {"within", "menu.scn:1: expected a wait from 0 to 86400 seconds at the end of the line"},
    {"within -1 expect shown HUD/a", "menu.scn:1: expected a wait from 0 to 86400 seconds, found \"-1\""},
    {"within 5", "menu.scn:1: expected expect after \"within S\": only an expectation waits at the end of the line"},
    {"at 1 within 5 press HUD/a",
     "menu.scn:1: expected expect after \"within S\": only an expectation waits, found \"press\""},
    {"within 5 expect", "menu.scn:1: expected what to expect: shown, hidden, absent, text, store, scene, "
                        "static, routine, near, lit, dark, errors or events at the end of the line"},
    {"until 5 now", "menu.scn:1: expected the end of the line after until T, found \"now\""},
    {"press", "menu.scn:1: expected an object path at the end of the line"},
    {"press HUD/a HUD/b",
     "menu.scn:1: expected the end of the line after \"press\" and its arguments, found "
     "\"HUD/b\""},
    {"store coins 700", "menu.scn:1: expected a store type: int, float or string, found \"coins\""},
    {"store int coins", "menu.scn:1: expected an int value at the end of the line"},
    {"store int coins 7.5", "menu.scn:1: expected an int value, found \"7.5\""},
    {"store int coins 99999999999", "menu.scn:1: expected an int value, found \"99999999999\""},
    {"store float Music loud", "menu.scn:1: expected a float value, found \"loud\""},
    {"store float Music 1e300", "menu.scn:1: float value out of range"},
    {"store string name \"Ana", "menu.scn:1: unterminated string: expected a closing \""},
    {"store string name \"A\\na\"",
     "menu.scn:1: unknown escape in string: only \\\" and \\\\ are allowed"},
    {"store string name \"Ana\"x", "menu.scn:1: expected a space after the closing \" of a string"},
    {"static mainmenu.levlno 3",
     "menu.scn:1: unknown static \"mainmenu.levlno\"; expected one of: fixture.level, "
     "fixture.homecal"},
    {"static fixture.level yes", "menu.scn:1: expected an int value for fixture.level, found \"yes\""},
    {"static fixture.homecal 1",
     "menu.scn:1: expected true or false for fixture.homecal, found \"1\""},
    {"load", "menu.scn:1: expected a scene name at the end of the line"},
    {"at 1 call HUD/GM pause",
     "menu.scn:1: expected Class.operation, e.g. gameplay.pause, found \"pause\""},
    {"at 1 call HUD/GM gameplay.", "menu.scn:1: expected Class.operation, e.g. gameplay.pause, found \"gameplay.\""},
    {"at 1 call HUD/GM gameplay.levels two",
     "menu.scn:1: expected an int argument or the end of the line, found \"two\""},
    {"at 1 slider Menu/music 2", "menu.scn:1: expected a slider value from 0 to 1, found 2"},
    {"at 1 type Profile/name", "menu.scn:1: expected the text to type at the end of the line"},
    {"at 1 speed fast", "menu.scn:1: expected a speed in km/h, found \"fast\""},
    {"drive", "menu.scn:1: expected a throttle from 0 to 1 at the end of the line"},
    {"drive 1", "menu.scn:1: expected a steer from -1 to 1 at the end of the line"},
    {"drive 1.5 0", "menu.scn:1: expected a throttle from 0 to 1, found \"1.5\""},
    {"drive 1 -2", "menu.scn:1: expected a steer from -1 to 1, found \"-2\""},
    {"drive 1 0 nan", "menu.scn:1: expected a brake from 0 to 1, found \"nan\""},
    {"drive 1 0 0 yes", "menu.scn:1: expected a hand brake of 0 or 1, found \"yes\""},
    {"drive 1 0 0 1 1",
     "menu.scn:1: expected the end of the line after \"drive\" and its arguments, found \"1\""},
    {"autopilot", "menu.scn:1: expected a lane's world x, route or off at the end of the line"},
    {"autopilot on", "menu.scn:1: expected a lane's world x, route or off, found \"on\""},
    {"autopilot 0 -5", "menu.scn:1: expected a speed from 0 to 300 km/h, found \"-5\""},
    {"autopilot route break", "menu.scn:1: expected a rule to break at the end of the line"},
    {"expect near car 1 2", "menu.scn:1: expected a distance from 0 to 1000 m at the end of the line"},
    {"expect near car 1 z 2", "menu.scn:1: expected a world z, found \"z\""},
    {"autopilot route break lights",
     "menu.scn:1: expected a rule to break: stop, signal, turn, speed, doubleline, uturn, "
     "pedestrian or hit, found \"lights\""},
    {"autopilot route fast", "menu.scn:1: expected a speed from 0 to 300 km/h, found \"fast\""},
    {"autopilot off 30",
     "menu.scn:1: expected the end of the line after \"autopilot\" and its arguments, found "
     "\"30\""},
    {"expect", "menu.scn:1: expected what to expect: shown, hidden, absent, text, store, scene, "
               "static, routine, near, lit, dark, errors or events at the end of the line"},
    {"expect visible HUD/a",
     "menu.scn:1: expected what to expect: shown, hidden, absent, text, store, scene, static, "
     "routine, near, lit, dark, errors or events, found \"visible\""},
    {"expect lit", "menu.scn:1: expected a lamp's object path at the end of the line"},
    {"expect text HUD/levelno", "menu.scn:1: expected the text the label should show at the end of the line"},
    {"expect routine Car1 stopcube", "menu.scn:1: expected running or stopped at the end of the line"},
    {"expect routine Car1 stopcube paused", "menu.scn:1: expected running or stopped, found \"paused\""},
    {"expect errors -1", "menu.scn:1: expected a number of errors of 0 or more"},
    {"expect errors none", "menu.scn:1: expected a number of errors, found \"none\""},
    {"expect events", "menu.scn:1: expected a number of events at the end of the line"},
    {"expect events many advert", "menu.scn:1: expected a number of events, found \"many\""},
    {"expect events -1 advert", "menu.scn:1: expected a number of events of 0 or more"},
    {"expect events 3", "menu.scn:1: expected an event kind such as advert at the end of the line"},
    {"expect events 3 advert show_interstitial",
     "menu.scn:1: expected KEY=VALUE, e.g. value=5.5, found \"show_interstitial\""},
    {"expect events 3 advert =show_interstitial",
     "menu.scn:1: expected KEY=VALUE, e.g. value=5.5, found \"=show_interstitial\""},
    {"expect events 3 advert \"call=show_interstitial\"",
     "menu.scn:1: expected KEY=VALUE, e.g. value=5.5, found \"call=show_interstitial\""},
    {"expect events 1 drag value=0 value=5.5", "menu.scn:1: field \"value\" is matched twice"},
    {"expect events 1 notify title=\"Hey", "menu.scn:1: unterminated string: expected a closing \""},
    {"expect events 1 notify title=\"Hey\"!",
     "menu.scn:1: expected a space after the closing \" of a string"},
};

// Compares each message as a whole, so a change of wording in the parser has to be made in the
// table too.
TEST(ScriptParser, NamesTheLineAndWhatWasExpected) {
    for (const BadLine& bad : kBadLines) {
        const Result<Script> script = parse(bad.line);
        // A row that parses has no message to compare, so it stops the test here; a message that
        // merely differs lets the remaining rows run.
        ASSERT_FALSE(script.ok()) << bad.line;
        EXPECT_EQ(script.error().message, bad.error) << bad.line;
    }
}

// Mixes bad lines with good ones and expects all the errors from one parse, which shows that the
// parser carries on after a bad line.
TEST(ScriptParser, ReportsEveryBadLineBeforeAnythingRuns) {
    const Result<Script> script = parse(
        "# a menu visit\n"
        "load mainmenu\n"
        "at 2 pres HUD/a\n"
        "\n"
        "at 5 expect shown HUD/a\n"
        "at 3 press HUD/b\n"
        "store int coins many\r\n");
    ASSERT_FALSE(script.ok());
    // The errors share one message, in line order and separated by newlines, each with its own
    // file and line. No newline follows the last.
    EXPECT_EQ(script.error().message,
              "menu.scn:3: unknown command \"pres\"; expected at, until, within, store, static, "
              "load, press, call, slider, type, enter, speed, drive, autopilot or expect\n"
              "menu.scn:6: time 3 is before the time 5 of an earlier line; times must not go "
              "back\n"
              "menu.scn:7: expected an int value, found \"many\"");
}

// Lines without a command add no entry but still count, so the number of a command matches its
// place in the file.
TEST(ScriptParser, KeepsLineNumbersAcrossCommentsAndBlankLines) {
    const Result<Script> script = parse("# intro\n\nload start\n   # wait\nuntil 4\n");
    ASSERT_TRUE(script.ok()) << script.error().message;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[1].line, 5);
    // The name passed by the helper is kept on a script that parsed, not used for errors alone.
    EXPECT_EQ(script->file, "menu.scn");
}

// Parses, prints and parses again, then compares the commands themselves. This catches a value
// that changes on its way through the printed text without anyone having to write down the
// expected form.
TEST(ScriptParser, RoundTripsAWholeScriptThroughItsPrintedForm) {
    std::string text;
    // Timed rows are left out because, joined in table order, their times would go back, as from
    // "at 7" to "at 1.5", and the whole text would be rejected. Rows that open with within can
    // stay: a wait does not move the script's time, so "within 14" may come before "at 1".
    for (const GoodLine& good : kGoodLines)
        if (std::string_view(good.line).starts_with("at ") == false &&
            !std::string_view(good.line).starts_with("until"))
            text += std::string(good.line) + "\n";
    // Adds timed lines in an order that never goes back: 1, 1, 2.5, 8 and 9.000000001, so equal
    // times are accepted too. The quotes and backslashes have to be escaped again when printed.
    // The last time needs ten significant digits; printed with six it would come out as 9, and the
    // second parse would give a different command.
    text += "at 1 press \"Main Camera/ok\"\nat 1 type \"a b\" \"\\\"quoted\\\" \\\\ text\"\n"
            "until 2.5\nat 8 expect shown HUD/a\nat 9.000000001 speed 0.1\n";
    const Result<Script> first = parse(text);
    ASSERT_TRUE(first.ok()) << first.error().message;
    const std::string printed = printScript(first.value());
    const Result<Script> second = parse(printed);
    // Shows the printed text on failure, because the line numbers in this error refer to it and
    // not to the text built above.
    ASSERT_TRUE(second.ok()) << second.error().message << "\n" << printed;
    EXPECT_EQ(first->commands, second->commands) << printed;
    // Printing must settle after one pass: canonical text, once parsed, prints as itself.
    EXPECT_EQ(printScript(second.value()), printed);
}

}  // namespace
}  // namespace velorin
