#include "desktop/desktop.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "app/content_root.h"
#include "platform/adverts/house_cards.h"
#include "app/game_wiring.h"
#include "app/lesson_recorder.h"
#include "app/run_recording.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "app/text_file.h"
#include "desktop/desktop_session.h"
#include "desktop/frame_timer.h"
#include "desktop/frame_times.h"
#include "desktop/game_window.h"
#include "desktop/quit_signal.h"
#include "desktop/scripted_frames.h"
#include "game/progress/rule_family.h"
#include "platform/engine/engine.h"
#include "platform/notify/desktop_notifier.h"
#include "platform/notify/notifications.h"
#include "platform/services/system_services.h"
#include "platform/store/data_directory.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/store.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailure = 1;

fs::path dataFolder(const DesktopOptions& options) {
    return dataDirectory(options.dataDir ? std::optional<fs::path>(*options.dataDir) : std::nullopt);
}

Status startScene(Engine& engine, const DesktopOptions& options) {
    if (options.scene) return engine.loadSceneNow(*options.scene);
    return launch(engine);
}

// Events are handled first, so they are pumped even on the pass that finds a quit request.
bool keepPlaying(DesktopSession& session, Engine& engine) {
    return session.handleEvents() && !QuitSignal::raised() &&
           !engine.service<SystemServices>().quitRequested();
}

void play(Engine& engine, DesktopSession& session) {
    // Not used again, but it must be a named local: a temporary would be gone before the loop
    // begins.
    const QuitSignal signal;
    FrameTimer timer;
    while (keepPlaying(session, engine)) {
        engine.runFrame(timer.lap());
        session.present();
        session.reportNewErrors();
    }
}

// The processor time of the whole game, the renderer's drawing threads included: far steadier
// than the frame times on a machine that others share.
double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void bench(Engine& engine, DesktopSession& session, const GameWindow& window, int frames,
           std::ostream& out) {
    FrameTimes times;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double processorAtStart = processorMilliseconds();
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames && session.handleEvents(); ++i) {
        engine.runFrame(engine.clock().frameTime());
        session.present();
        const Uint64 now = SDL_GetPerformanceCounter();
        times.add(static_cast<double>(now - last) * 1000.0 / frequency);
        last = now;
    }
    const double processor = processorMilliseconds() - processorAtStart;
    session.reportNewErrors();
    const WindowSize size = window.drawableSize();
    out << "renderer: " << window.rendererName() << "\n"
        << "frames: " << times.count() << " at " << size.width << "x" << size.height << "\n"
        << "frame time ms: p50 " << times.percentile(50) << "  p90 " << times.percentile(90)
        << "  p99 " << times.percentile(99) << "\n"
        << "processor ms per frame: "
        << (times.count() > 0 ? processor / static_cast<double>(times.count()) : 0.0) << "\n";
}

// Reminders go to the desktop's notification service on the real clock; without a service
// they stay inside the game, which the player is told once.
void useDesktopReminders(Engine& engine, const DesktopOptions& options, std::ostream& err) {
    const Status connected = useDesktopNotifications(
        engine.service<Notifications>(), "Velorin", contentRoot(options.content) / "icons");
    if (!connected)
        err << "velorin: reminders stay inside the game: " << connected.error().message << "\n";
}

// Read before anything opens, so that a script that cannot run opens no window.
Result<Script> readScript(const std::string& file) {
    const Result<std::string> text = readTextFile(file);
    // runDesktop prints this error as it stands, so the program's name is put in here.
    if (!text) return Error{"velorin: " + text.error().message};
    return parseScript(text.value(), file, gameStatics());
}

Status playScript(Engine& engine, DesktopSession& session, const Script& script,
                  const DesktopOptions& options) {
    // `frames` has to exist before the script runs and is asked for its own result afterwards, so
    // a script that passed can still end in failure here.
    ScriptedFrames frames(engine, session, options.screenshots);
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
    const Status played = runner.run(script);
    session.reportNewErrors();
    if (!played) return played;
    return frames.finish();
}

// A game's progress that cannot be written by the end goes to a copy, and the player is told;
// the lesson still being played is kept with the others.
int finish(Engine& engine, LessonRecorder& lessons, int status, std::ostream& err) {
    // Both saves are tried whatever the first gives. A lesson that cannot be kept is only
    // reported, while progress that cannot be written turns the exit code into 1.
    if (const Status kept = lessons.finish(); !kept) err << "velorin: " << kept.error().message << "\n";
    const Status stored = engine.store().flushBeforeExit(dataDirectory());
    if (stored) return status;
    err << "velorin: " << stored.error().message << "\n";
    return kFailure;
}

}  // namespace

int runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    registerGameClasses();
    std::optional<Script> script;
    if (options.script) {
        Result<Script> read = readScript(*options.script);
        if (!read) {
            err << read.error().message << "\n";
            return kFailure;
        }
        script = std::move(read).value();
    }
    const fs::path folder = dataFolder(options);
    // A second game on the same folder would write over the first one's progress.
    const Result<DataFolderLock> lock = DataFolderLock::take(folder);
    if (!lock) {
        err << "velorin: " << lock.error().message << "\n";
        return kFailure;
    }
    Result<Store> store = Store::open(folder / "store.sqlite");
    if (!store) {
        err << "velorin: " << store.error().message << "\n";
        return kFailure;
    }
    if (store->recoveryNotice()) err << "velorin: " << *store->recoveryNotice() << "\n";
    store->setWriteFailureListener(
        [&err](const Error& error) { err << "velorin: " << error.message << "\n"; });

    Engine engine(std::move(*store));
    // Opened for this engine, so that each scene's first load takes the scene it checked.
    Result<Engine::SceneBuilder> builder = openContent(contentRoot(options.content), &engine);
    if (!builder) {
        err << "velorin: " << builder.error().message << "\n";
        return kFailure;
    }
    engine.setSceneBuilder(std::move(*builder));
    Result<std::string> version = contentVersion(contentRoot(options.content));
    if (!version) {
        err << "velorin: " << version.error().message << "\n";
        return kFailure;
    }
    // Every lesson played here is kept, the last ten of them, to be watched again.
    LessonRecorder lessons(engine, *version, folder / "recordings",
                           [&err](const Error& error) { err << "velorin: " << error.message << "\n"; });
    Result<std::unique_ptr<GameWindow>> window = GameWindow::open(
        {options.windowed, options.fullscreen, options.benchFrames == 0 && !options.script});
    if (!window) {
        err << "velorin: " << window.error().message << "\n";
        return kFailure;
    }
    Result<std::unique_ptr<DesktopSession>> made = DesktopSession::create(engine, **window, err);
    if (!made) {
        err << "velorin: " << made.error().message << "\n";
        return kFailure;
    }
    DesktopSession& session = *made.value();
    session.setReplaySource(
        [&lessons, root = contentRoot(options.content)] { return lessons.replay(root); });
    // Without its cards the game still plays; the advert places then show their signs alone.
    if (Result<HouseCards> cards = HouseCards::read(contentRoot(options.content) / kHouseCardsFile, familyWords()))
        session.setHouseCards(std::move(cards.value()));
    else
        err << "velorin: " << cards.error().message << "\n";
    if (script) {
        const Status played = playScript(engine, session, *script, options);
        if (!played) err << played.error().message << "\n";
        // A script leads the timed frames to the lesson and the view they should measure.
        if (played && options.benchFrames > 0)
            bench(engine, session, **window, options.benchFrames, out);
        return finish(engine, lessons, played ? kOk : kFailure, err);
    }
    // Links open in the player's browser; scripts and tests never launch anything.
    engine.service<SystemServices>().setLaunchesPrograms(true);
    if (options.benchFrames == 0) useDesktopReminders(engine, options, err);
    if (const Status started = startScene(engine, options); !started) {
        err << "velorin: " << started.error().message << "\n";
        return kFailure;
    }
    if (options.benchFrames > 0)
        bench(engine, session, **window, options.benchFrames, out);
    else
        play(engine, session);
    return finish(engine, lessons, kOk, err);
}

}  // namespace velorin
