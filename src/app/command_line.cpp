/*
 * Turns an argument list into one of four headless commands or the game window, and the outcome
 * into an exit status. runCommandLine lets CLI11 fill the option variables, merges options given
 * before a command with the command's own, then calls that command's function. sim and replay meet
 * in play(), which runs script lines on an Engine through a ScenarioRunner, with a recorder or a
 * controls playback beside it. sim takes its store from disk or memory, replay always from memory.
 * Failures come back as Result and Status values, and the command functions print them and choose
 * the exit status.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "app/text_file.h"
#include "app/trace_summary.h"
#include "platform/engine/engine.h"
#include "platform/store/data_directory.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/store.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// The footer of the main help, which is also what a run with no command prints when there is no
// window. It is a raw string: backslashes and quotes stand as typed, and a closing parenthesis
// directly followed by a double quote would end it early. EXIT STATUS describes kExitOk,
// kExitFailure and kExitUsage, so it has to change with them.
constexpr const char* kManual = R"(
DESCRIPTION
  Velorin is a driving-lesson game. Run with no command, it opens the game window. The
  commands below run headless, for scene authors, tests and bug reports.

COMMANDS
  check [PATH...]     Check the scene files under each PATH (default content/) and print
                      every problem as `file:line: object path: component.field: problem`,
                      or `ok: N scenes, M objects`. A content folder must hold the scenes
                      the game loads by name: start, mainmenu and gameplay.
  sim SCRIPT          Play a scenario script (.scn) headless and check its expectations;
                      `velorin sim --help` describes the script language.
  trace-summary FILE  Print a trace written by `sim --trace` as a readable timeline.
  replay FILE         Play a run recorded by `sim --record FILE` again headless;
                      `--trace OUT` writes the same trace as the recorded run, byte for
                      byte. A recording made on other content is refused.

FILES
  content/                      Scene files, read from the working directory.
  PREFIX/share/velorin/content  The installed scene files, used when there is no content/.
  $XDG_DATA_HOME/velorin/store.sqlite
                                The player's saved progress; `sim` never opens it unless
                                given --data-dir. One game at a time holds a data folder
                                (its velorin.lock); progress that cannot be written at the
                                end goes to store.sqlite.unsaved-DATE beside it, and the
                                message names the file.

ENVIRONMENT
  VELORIN_CONTENT   Content folder, when --content is not given.

EXIT STATUS
  0  success; 1  a check, an expectation, a file or a write to the store failed; 2  the
  command line is wrong.

EXAMPLES
  velorin check
  velorin sim tests/scenarios/menu/first_launch.scn --trace first.jsonl
  velorin trace-summary first.jsonl
)";

// Shown by `velorin sim --help`, ahead of the recording manual. The sample trace lines assume the
// default frame time: 7 s at 60 frames a second is frame 420, and 2 s is frame 120.
constexpr const char* kScriptManual = R"(
SCRIPT LANGUAGE
  One command a line; `#` starts a comment; blank lines are ignored. Words with spaces are
  written in double quotes, with \" and \\ as the only escapes.

  store int|float|string KEY VALUE   set a key of the store (`store string name "Ana"`)
  static NAME VALUE                  set a shared static (`static mainmenu.levlno 12`,
                                     `static gameplay.homecal true`)
  load SCENE                         load a scene at once; `load start` launches the game
  at T COMMAND                       run frames until game time T (the first frame ending
                                     at or after T), then run COMMAND between frames
  until T                            run frames until game time T
  within S expect ...                check the expectation after every frame until it holds,
                                     for up to S seconds of game time (`at T within S
                                     expect ...` waits from T): for what a drive decides the
                                     moment of, such as the sixth cone touched; the lines
                                     after it without `at` run at the moment it held
  press PATH                         press the button on that object
  call PATH Class.operation [INT]    call a behaviour operation as a button does
  slider PATH VALUE                  take hold of a slider (calling its grab operation,
                                     if any) and move it (0 to 1)
  type PATH TEXT                     type TEXT into an input field and end editing
  enter PATH                         the vehicle (the first shown object tagged Player)
                                     enters that trigger
  speed KMH                          set the vehicle's speed
  drive THROTTLE STEER [BRAKE [HANDBRAKE]]
                                     hold the driving controls until changed: throttle
                                     0..1, steer -1 (left) .. 1 (right), brake 0..1, hand
                                     brake 0 or 1 (`drive 1 0`); takes them from the
                                     autopilot
  autopilot LANE_X [KMH]             from now on, every physics step, steer the vehicle
                                     towards the world line x = LANE_X heading +z and hold
                                     KMH (default 30; 0 stops and holds) with throttle and
                                     brake, through the same controls; it lets go when the
                                     vehicle goes (a scene load)
  autopilot route [KMH]              drive the shown lesson's route (its drivingroute: road
                                     nodes in order) through the town at up to KMH (default
                                     30) with the same controls: keeps its lane, turns at the
                                     junctions, presses the indicator 3 s before each turn,
                                     stands 3.5 s at stop lines, waits at busy crossings and
                                     behind traffic, eases off 3 km/h under every limit
                                     and brakes at it (down to a lower one by its sign),
                                     turns round where the route does; it holds the hand
                                     brake at the route's end
  autopilot route break RULE [KMH]   the same drive breaking one rule family: stop (drives
                                     through stop lines), signal, turn (no indicator), speed
                                     (20 km/h over the limit), doubleline (a lane over the
                                     double line), uturn (drives the route's overrun past
                                     the turning place, or waits 10 s past the turning
                                     place's gate before turning round),
                                     pedestrian (through busy crossings), hit (keeps no gap
                                     and steers into the obstacles beside its lane)
  autopilot off                      release every control; the car coasts
  expect shown PATH                  the object is active in the hierarchy
  expect hidden PATH                 the object exists but is not active
  expect absent PATH                 the object was destroyed or never existed
  expect text PATH "TEXT"            the label (or input field) shows TEXT
  expect store int|float|string KEY VALUE
  expect scene NAME
  expect static NAME VALUE
  expect routine PATH NAME running|stopped
  expect near PATH X Z R             the object stands within R metres of (X, Z) on the
                                     ground (`expect near trafic/10/car0 -1.6 86.2 0.5`)
  expect lit PATH                    the lamp on the object is lit (`expect lit
                                     Town/signals/b2_from_b1/red`)
  expect dark PATH                   the lamp on the object is dark
  expect errors N                    N authoring errors were reported so far
  expect events N EV [KEY=VALUE ...] exactly N trace events of kind EV with those fields
                                     since the last load (or the start), e.g. `expect
                                     events 3 advert call=show_interstitial`; a field
                                     matches as the trace writes it, strings unquoted
                                     (`obj=car/1`, `value=5.5`, `title="Hey! Come back!"`)

  PATH is an object path from the scene root (`HUD/pausepnl`). Times are seconds of game
  time from 0 to 86400 and never go back, nor before the moment a `within` line came true;
  commands without `at` run at the current time.
  A failed line prints `SCRIPT:LINE: expected ... but found ...` and the last trace events,
  and the run exits 1. Every parse error is reported before anything runs.

TRACE
  --trace writes one JSON object a line: `{"t":7.0,"frame":420,"ev":"show","obj":"HUD/a"}`;
  time and frame come first, then the event's fields in a fixed order. The same script
  writes the same trace, byte for byte. With --trace-poses S, the first frame at or after
  every multiple of S seconds adds the driven car's pose: `{"t":2.0,"frame":120,
  "ev":"pose","obj":"car/1","x":1.5,"y":0.6,"z":24.25,"yaw":90,"kmh":29.95}`, metres,
  degrees (0 facing +z, 90 facing +x) and km/h along the nose (negative in reverse).
)";

// Shared by the help of sim and replay, so a change to the format is described in one place. In
// the frames example, 120 frames of 11760000 ticks are 1411200000 ticks, which at 705600000 ticks
// a second is 2 s.
constexpr const char* kRecordingManual = R"(
RECORDING
  --record FILE keeps the run's inputs: the content folder's version, the store keys the run
  read as they stood at its start, what it did between frames at the exact game time, and
  the driving controls after every physics step (an autopilot's included). `velorin replay
  FILE --trace OUT` plays them again into the same trace. With --data-dir the last ten
  recordings are also kept in DIR/recordings/. A recording is text, a line each; the game
  window records every lesson the same way, with the clock and frames lines added:

  velorin recording 1                what the file is, and its format
  content DIGEST                     the content folder's version; other content is refused
  frame-time S                       seconds per frame
  poses S                            seconds between traced poses (0: none)
  clock NOW PHYSICS                  where the run began on the game clock and on the
                                     physics clock, in ticks of 1/705600000 s; left out
                                     when both are 0 (a lesson in the window begins late in
                                     its game, and its frames must meet the physics steps
                                     as they did)
  store int|float|string KEY VALUE   a key the run read, as it stood when the run began
  actions                            then script lines: what was done between frames
  controls                           then a line per run of physics steps alike: `[*STEPS]
                                     [tTHROTTLE] [bBRAKE] [hHANDBRAKE] [sSTEER]`, only the
                                     controls that changed (`*25 t1 s-0.02`), or `=`
  presses                            then `STEP PATH`: a button pressed inside a physics
                                     step (the route autopilot's indicators)
  frames                             then `[*COUNT] TICKS`: the real length of each frame
                                     in ticks (`*120 11760000`); left out when every frame
                                     took the frame time, as in sim
)";

// CLI11 writes the parsed options straight into these members, so a member's initial value is what
// leaving its option out means. The optionals stay empty in that case, which lets
// takeLeadingOptions tell a missing option from a given one.
struct SimOptions {
    std::string script;
    std::string trace;
    // In clock ticks of 1/705600000 s this is 705600000 / 60 = 11760000, a whole number, so the
    // default frame length has an exact tick count.
    double frameTime = 1.0 / 60.0;
    // 0 means no poses are traced. It can only come from leaving the option out, because the range
    // check on --trace-poses starts at 0.001.
    double posesEvery = 0;
    std::optional<std::string> dataDir;
    std::optional<std::string> content;
    std::optional<std::string> record;
};

// There is no frame time or pose spacing to choose here: both belong to the recording, and other
// values would give a trace unlike the recorded run's.
struct ReplayOptions {
    std::string recording;
    std::string trace;
    std::optional<std::string> content;
};

// How a headless run is played besides its script.
struct Playback {
    // simulate and replay fill this struct by position, so a member added or moved here must be
    // matched in both initialiser lists.
    std::string command;  // "sim" or "replay", for the messages
    std::string trace;
    double posesEvery = 0;
    // Recording the run: the file, the data folder that keeps the last ones, the content version.
    std::optional<std::string> record;
    // Set only when a run is recorded and has a data folder. It serves the kept recordings alone;
    // the store is opened from the option itself.
    std::optional<fs::path> dataDir;
    // Empty unless the run is recorded. replay compares it with the version of its own content
    // folder and goes on only if the two are equal.
    std::string contentVersion;
    // Replaying one: the controls after each physics step and the presses inside them.
    std::optional<std::vector<DriveCommand>> controls;
    std::vector<StepPress> presses;
    // Like the controls and presses, these come from a recording and are empty for sim, whose
    // frames all take the clock's set frame time.
    std::vector<Ticks> frames;
};

// A store on disk, and the lock that keeps any other game off its folder while sim runs.
struct SimStore {
    // Empty for a store in memory, which has no folder to guard. Members are destroyed last first,
    // so with the lock declared ahead of the store, the store closes while the folder is still
    // held.
    std::optional<DataFolderLock> lock;
    Store store;
};

// Without a data folder the run gets a store in memory, so a plain sim leaves the player's
// progress alone.
Result<SimStore> openStore(const std::optional<std::string>& dataDir) {
    if (!dataDir) return SimStore{std::nullopt, Store::openInMemory()};
    // The lock comes first, so the database is not opened while another game holds the folder. If
    // opening then fails, the local lock is destroyed on return and the folder is free again.
    Result<DataFolderLock> lock = DataFolderLock::take(*dataDir);
    if (!lock) return lock.error();
    Result<Store> store = Store::open(fs::path(*dataDir) / "store.sqlite");
    if (!store) return store.error();
    return SimStore{std::move(lock).value(), std::move(store).value()};
}

// The trace is the run's record: one lost on a full disk must not pass for written.
Status closeTrace(std::ofstream& trace, const std::string& file, std::string_view name) {
    // No trace was asked for, which counts as success; play() calls this on every run that gets
    // past opening its files.
    if (!trace.is_open()) return {};
    trace.flush();
    // Saved before close(), which may set errno itself and hide the reason the flush failed.
    const int error = errno;
    trace.close();
    // A stream's failure bits stay set through close(), so this one test covers every write of the
    // run as well as the flush and the close. `name` already ends in a colon and a space, and the
    // caller prints the message as it is.
    if (trace.fail()) return Error{std::string(name) + "cannot write the trace to " + file + ": " +
                                   std::generic_category().message(error)};
    return {};
}

Engine::SceneBuilder sceneBuilder(const fs::path& root, Engine& loader) {
    Result<Engine::SceneBuilder> content = openContent(root, &loader);
    // A script that loads no scene still runs; one that does is told why at its load line.
    return content ? std::move(content.value())
                   : [error = content.error()](std::string_view, Scene&) -> Status { return error; };
}

// Needs how.record to be set, which play() ensures by making a recorder only in that case.
Status writeRecordingOf(const RunRecorder& recorder, const Playback& how) {
    const std::string text = writeRecording(recorder.recording());
    std::ofstream out(*how.record, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out a full disk while it can still be reported; the stream's destructor
    // would close the file without a word.
    if (!out.flush()) return Error{"cannot write the recording to " + *how.record};
    // Only reached once the named file is written. The same text goes to both places, so the kept
    // copy cannot differ from the one the user asked for.
    if (how.dataDir) return shelveRecording(*how.dataDir / "recordings", text);
    return {};
}

// Plays the script; false when it failed or its trace or recording could not be written.
bool play(Engine& engine, const Script& script, const Playback& how, std::ostream& err) {
    const std::string name = "velorin " + how.command + ": ";
    std::ofstream traceFile;
    if (!how.trace.empty()) {
        // Opened before anything runs, so an unwritable path costs no playing time. Binary mode
        // keeps line ends untranslated, which a trace compared byte for byte needs.
        traceFile.open(how.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << name << "cannot write the trace to " << how.trace << "\n";
            return false;
        }
    }
    // The runner gets the address of traceFile, so the stream is declared first and outlives it. A
    // null pointer means no trace.
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch},
                          how.trace.empty() ? nullptr : &traceFile);
    runner.tracePoses(how.posesEvery);
    // Made after the runner, so that they take the controls after its autopilot's.
    std::optional<RunRecorder> recorder;
    // The pose spacing goes into the recording because replay has no option for it and reads it
    // back from there.
    if (how.record) recorder.emplace(engine, how.contentVersion, how.posesEvery);
    std::optional<ControlsPlayback> playback;
    if (how.controls) playback.emplace(engine, *how.controls, how.presses, how.frames);
    runner.record(recorder ? &*recorder : nullptr);
    const Status played = runner.run(script);
    if (!played) err << played.error().message << "\n";
    // A run that stopped on a failed expectation is recorded as far as it went.
    Status kept;
    if (recorder) kept = writeRecordingOf(*recorder, how);
    if (!kept) err << name << kept.error().message << "\n";
    const Status traced = closeTrace(traceFile, how.trace, name);
    if (!traced) err << traced.error().message << "\n";
    // All three were worked out above instead of returning at the first failure, so a failed
    // script still leaves its recording and a closed trace, and each failure prints its own
    // message.
    return played && kept && traced;
}

// Checks come in order of cost: the script is read and parsed, then the content version if
// recording, and only then is the store opened. A script with a parse error therefore never locks
// or touches the data folder.
int simulate(const SimOptions& options, std::ostream& err) {
    const Result<std::string> text = readTextFile(options.script);
    if (!text) {
        err << "velorin sim: " << text.error().message << "\n";
        return kExitFailure;
    }
    const Result<Script> script = parseScript(text.value(), options.script, gameStatics());
    if (!script) {
        err << script.error().message << "\n";
        return kExitFailure;
    }
    const fs::path root = contentRoot(options.content);
    // sim has no controls to play back: the empty optional tells play() to leave the driving to
    // the script and its autopilot.
    Playback how{"sim", options.trace, options.posesEvery, options.record, {}, {}, {}, {}, {}};
    if (options.record) {
        Result<std::string> version = contentVersion(root);
        if (!version) {
            err << "velorin sim: " << version.error().message << "\n";
            return kExitFailure;
        }
        how.contentVersion = std::move(version).value();
        if (options.dataDir) how.dataDir = fs::path(*options.dataDir);
    }
    Result<SimStore> opened = openStore(options.dataDir);
    if (!opened) {
        err << "velorin sim: " << opened.error().message << "\n";
        return kExitFailure;
    }
    Store& store = opened->store;
    // A notice is not a failure: it is printed and the run goes on, with no effect on the exit
    // status.
    if (store.recoveryNotice()) err << "velorin sim: " << *store.recoveryNotice() << "\n";
    bool writeFailed = false;
    // The listener holds references to err and writeFailed and travels with the store into the
    // engine. writeFailed is declared before the engine so that it outlives a write made as late
    // as the engine's destruction.
    store.setWriteFailureListener([&err, &writeFailed](const Error& error) {
        err << "velorin sim: " << error.message << "\n";
        writeFailed = true;
    });
    // From here on `store` refers to a moved-from object, hence engine.store() below. The lock
    // stays behind in `opened`, which was declared earlier and so outlives the engine: the folder
    // is held until the engine's store is gone.
    Engine engine(std::move(store));
    engine.clock().setFrameTime(secondsToTicks(options.frameTime));
    engine.setSceneBuilder(sceneBuilder(root, engine));
    const bool played = play(engine, script.value(), how, err);
    // Runs whether or not the script passed, so what a failed run stored is flushed too.
    const Status stored = engine.store().flushBeforeExit(dataDirectory());
    if (!stored) err << "velorin sim: " << stored.error().message << "\n";
    // writeFailed counts by itself: if one write fails during the run and the final flush
    // succeeds, the exit status is still kExitFailure.
    return played && stored && !writeFailed ? kExitOk : kExitFailure;
}

// Plays on a fresh store in memory, so a replay neither reads nor changes saved progress; the keys
// the run had read come from the recording.
int replay(const ReplayOptions& options, std::ostream& err) {
    const Result<std::string> text = readTextFile(options.recording);
    if (!text) {
        err << "velorin replay: " << text.error().message << "\n";
        return kExitFailure;
    }
    Result<Recording> recording = readRecording(text.value(), options.recording, gameStatics());
    if (!recording) {
        err << recording.error().message << "\n";
        return kExitFailure;
    }
    const fs::path root = contentRoot(options.content);
    Result<std::string> version = contentVersion(root);
    if (!version) {
        err << "velorin replay: " << version.error().message << "\n";
        return kExitFailure;
    }
    // The recorded controls are only inputs. On other scenes the same steering would meet other
    // objects and the trace would drift from the original, so a mismatch is refused before an
    // engine is made.
    if (*version != recording->contentVersion) {
        err << "velorin replay: " << options.recording << " was recorded on content version "
            << recording->contentVersion << ", but " << root.string() << " is version "
            << *version << "; a recording replays only on the content it was made with\n";
        return kExitFailure;
    }
    Engine engine(Store::openInMemory());
    // Has to come before the moves below, while the recording is still whole.
    startReplay(engine, *recording);
    engine.setSceneBuilder(sceneBuilder(root, engine));
    // The controls, presses and frames are moved out of the recording here; its actions stay
    // behind, and play() reads them as the script.
    Playback how{"replay", options.trace, recording->posesEvery, {}, {}, {},
                 std::move(recording->controls), std::move(recording->presses),
                 std::move(recording->frames)};
    return play(engine, recording->actions, how, err) ? kExitOk : kExitFailure;
}

// The timeline goes to out and errors go to err. The file's name is passed on beside the stream,
// which cannot tell where its text came from.
int summarize(const std::string& file, std::ostream& out, std::ostream& err) {
    const Result<std::string> text = readTextFile(file);
    if (!text) {
        err << "velorin trace-summary: " << text.error().message << "\n";
        return kExitFailure;
    }
    std::istringstream in(text.value());
    const Status summarized = summarizeTrace(in, file, out);
    if (summarized) return kExitOk;
    err << summarized.error().message << "\n";
    return kExitFailure;
}

// A number that is not a number compares false with every bound, so a range alone lets it in.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        // CLI11 takes an empty string as valid and any other as the complaint. The text `nan`
        // converts to a number without error, so isfinite has to turn it away.
        double value = 0;
        return CLI::detail::lexical_cast(text, value) && std::isfinite(value)
                   ? std::string()
                   : "must be a finite number, not " + text;
    },
    "", "FINITE");

// Where a command keeps the options it shares with the main command.
struct LeadingTargets {
    // A null pointer means the command has no such option. A pointer to an empty optional means it
    // has one that was not given after the command's name.
    std::optional<std::string>* dataDir = nullptr;
    std::optional<std::string>* content = nullptr;
};

// The options of the main command given before a command: the store and content folders
// mean the same to a command that has them too; the window's others mean nothing to a
// command, so they are refused rather than ignored.
Status takeLeadingOptions(const CLI::App& app, const CLI::App& command, LeadingTargets targets) {
    // These are the main command's own options, not those of its subcommands; a count of 0 means
    // the option was not on the command line.
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0 || option->get_name() == "--help") continue;
        const std::string name = option->get_name();
        std::optional<std::string>* target = name == "--data-dir" ? targets.dataDir
                                             : name == "--content" ? targets.content
                                                                   : nullptr;
        // Tests the pointer: this command has nowhere to put the value. `trace-summary` takes
        // neither folder, so either one before it ends here.
        if (!target)
            return Error{"velorin: " + name + " is an option of the game window; " +
                         command.get_name() + " does not take it"};
        // Tests the optional: the command already has a value of its own. Neither place wins,
        // because choosing one would silently drop a folder the user typed.
        if (*target)
            return Error{"velorin " + command.get_name() + ": " + name +
                         " is given both before and after " + command.get_name()};
        *target = option->results().empty() ? "" : option->results().front();
    }
    return {};
}

int check(const std::vector<std::string>& paths, std::ostream& out) {
    std::vector<fs::path> folders(paths.begin(), paths.end());
    // With no PATH the folder is looked up with no explicit choice, just as sim and replay do
    // without --content.
    if (folders.empty()) folders.push_back(contentRoot(std::nullopt));
    return checkContentFolders(folders, out);
}

}  // namespace

// Refuses an empty folder name, because joining an empty path with `store.sqlite` gives plain
// `store.sqlite`, a file in the working directory. The validator is built on the first call and
// lives to the end of the program, so the reference stays good.
const CLI::Validator& folderNameCheck() {
    static const CLI::Validator check(
        [](std::string& text) { return text.empty() ? std::string("needs a folder, not \"\"") : std::string(); },
        "", "DIR");
    return check;
}

// `args` holds the words after the program's name: this form of CLI11's parse skips none, so the
// name itself would be read as an argument. `window` may be null, and then only the headless
// commands exist.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   const WindowCommand* window) {
    CLI::App app("velorin - a driving-lesson game, and its headless tools", "velorin");
    app.footer(kManual);
    // None or one: with no command the window opens, and the checks after parsing can rely on at
    // most one command being parsed.
    app.require_subcommand(0, 1);
    // With no window the main command has no folder options, so takeLeadingOptions finds nothing
    // to move and `--content` before a command is a parse error.
    if (window) window->addOptions(app);

    std::vector<std::string> checkPaths;
    CLI::App* checkCommand = app.add_subcommand("check", "Check scene files and report every problem");
    checkCommand->add_option("PATH", checkPaths, "Content folders or scene files (default content/)");

    SimOptions sim;
    CLI::App* simCommand = app.add_subcommand("sim", "Play a scenario script headless");
    simCommand->footer(std::string(kScriptManual) + kRecordingManual);
    simCommand->add_option("SCRIPT", sim.script, "The scenario script (.scn)")->required();
    simCommand->add_option("--trace", sim.trace, "Write the trace (JSON Lines) to FILE")
        ->type_name("FILE");
    // kFinite stands beside the range because Range only compares with its bounds, and a value
    // that is not a number passes both comparisons.
    simCommand->add_option("--frame-time", sim.frameTime, "Seconds per frame (default 1/60)")
        ->type_name("S")
        ->check(kFinite)
        ->check(CLI::Range(1e-4, 1.0));
    simCommand->add_option("--trace-poses", sim.posesEvery,
                           "Trace the driven car's pose every S seconds of game time")
        ->type_name("S")
        ->check(kFinite)
        ->check(CLI::Range(1e-3, 3600.0));
    simCommand->add_option("--data-dir", sim.dataDir,
                           "Keep the store in DIR/store.sqlite (default: in memory)")
        ->type_name("DIR")
        ->check(folderNameCheck());
    simCommand->add_option("--content", sim.content,
                           "Read scenes from DIR (default $VELORIN_CONTENT, else content/)")
        ->type_name("DIR");
    simCommand->add_option("--record", sim.record,
                           "Record the run's inputs to FILE, for velorin replay")
        ->type_name("FILE");

    ReplayOptions replayed;
    CLI::App* replayCommand =
        app.add_subcommand("replay", "Play a recorded run again headless");
    replayCommand->add_option("FILE", replayed.recording, "A recording made by sim --record or kept from a lesson in the window")
        ->required();
    replayCommand->add_option("--trace", replayed.trace, "Write the trace (JSON Lines) to OUT")
        ->type_name("OUT");
    replayCommand->add_option("--content", replayed.content,
                              "Read scenes from DIR (default $VELORIN_CONTENT, else content/)")
        ->type_name("DIR");
    replayCommand->footer(kRecordingManual);

    std::string traceFile;
    CLI::App* summaryCommand =
        app.add_subcommand("trace-summary", "Print a trace as a readable timeline");
    summaryCommand->add_option("FILE", traceFile, "A trace written by sim --trace")->required();

    // CLI11 takes its arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help or the error and returns 0 when help was asked for. CLI11 has a
        // code of its own for each kind of error; all of them become kExitUsage, so callers see
        // only the documented statuses.
        const int status = app.exit(error, out, err);
        return status == 0 ? kExitOk : kExitUsage;
    }
    // check names its content folder as a PATH.
    std::optional<std::string> checkContent;
    // Stands in for a --content option that check does not have, so the both-given test works for
    // it too: `velorin --content a check b` is refused, since checkContent already holds `b`.
    if (checkCommand->parsed() && !checkPaths.empty()) checkContent = checkPaths.front();
    const std::pair<const CLI::App*, LeadingTargets> commands[] = {
        {checkCommand, {nullptr, &checkContent}},
        {simCommand, {&sim.dataDir, &sim.content}},
        {replayCommand, {nullptr, &replayed.content}},
        {summaryCommand, {}},
    };
    // Runs before any command starts, so a misplaced option ends with kExitUsage and no file read
    // or written. The loop acts for one command at most.
    for (const auto& [command, targets] : commands) {
        if (!command->parsed()) continue;
        if (const Status taken = takeLeadingOptions(app, *command, targets); !taken) {
            err << taken.error().message << "\n";
            return kExitUsage;
        }
    }
    // Covers `velorin --content a check`: takeLeadingOptions put `a` in checkContent, and it now
    // becomes the only PATH. For the other commands checkContent is still empty here.
    if (checkContent && checkPaths.empty()) checkPaths.push_back(*checkContent);
    if (checkCommand->parsed()) return check(checkPaths, out);
    if (simCommand->parsed()) return simulate(sim, err);
    if (replayCommand->parsed()) return replay(replayed, err);
    if (summaryCommand->parsed()) return summarize(traceFile, out, err);
    // Only reached without a command, so options given to the main command belong to the window
    // and need no moving.
    if (window) return window->run();
    out << app.help();
    return kExitOk;
}

}  // namespace velorin
