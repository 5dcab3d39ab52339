#include "desktop/desktop.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "desktop/desktop_session.h"
#include "desktop/frame_timer.h"
#include "desktop/frame_times.h"
#include "desktop/game_window.h"
#include "desktop/quit_signal.h"
#include "desktop/scripted_frames.h"
#include "platform/engine/engine.h"
#include "platform/notify/desktop_notifier.h"
#include "platform/notify/notifications.h"
#include "platform/services/system_services.h"
#include "platform/store/data_directory.h"
#include "platform/store/store.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailure = 1;

Result<Store> openStore(const DesktopOptions& options) {
    const std::optional<fs::path> override =
        options.dataDir ? std::optional<fs::path>(*options.dataDir) : std::nullopt;
    return Store::open(dataDirectory(override) / "store.sqlite");
}

Status startScene(Engine& engine, const DesktopOptions& options) {
    if (options.scene) return engine.loadSceneNow(*options.scene);
    return launch(engine);
}

bool keepPlaying(DesktopSession& session, Engine& engine) {
    return session.handleEvents() && !QuitSignal::raised() &&
           !engine.service<SystemServices>().quitRequested();
}

void play(Engine& engine, DesktopSession& session) {
    const QuitSignal signal;
    FrameTimer timer;
    while (keepPlaying(session, engine)) {
        engine.runFrame(timer.lap());
        session.present();
        session.reportNewErrors();
    }
}

void bench(Engine& engine, DesktopSession& session, const GameWindow& window, int frames,
           std::ostream& out) {
    FrameTimes times;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames && session.handleEvents(); ++i) {
        engine.runFrame(engine.clock().frameTime());
        session.present();
        const Uint64 now = SDL_GetPerformanceCounter();
        times.add(static_cast<double>(now - last) * 1000.0 / frequency);
        last = now;
    }
    session.reportNewErrors();
    const WindowSize size = window.drawableSize();
    out << "renderer: " << window.rendererName() << "\n"
        << "frames: " << times.count() << " at " << size.width << "x" << size.height << "\n"
        << "frame time ms: p50 " << times.percentile(50) << "  p90 " << times.percentile(90)
        << "  p99 " << times.percentile(99) << "\n";
}

// Reminders go to the desktop's notification service on the real clock; without a service
// they stay inside the game, which the player is told once.
void useDesktopReminders(Engine& engine, const DesktopOptions& options, std::ostream& err) {
    const Status connected = useDesktopNotifications(
        engine.service<Notifications>(), "Velorin", contentRoot(options.content) / "icons");
    if (!connected)
        err << "velorin: reminders stay inside the game: " << connected.error().message << "\n";
}

Status playScript(Engine& engine, DesktopSession& session, const DesktopOptions& options) {
    std::ifstream in(*options.script, std::ios::binary);
    if (!in) return Error{"cannot read the script " + *options.script};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Result<Script> script = parseScript(text, *options.script, gameStatics());
    if (!script) return script.error();
    ScriptedFrames frames(engine, session, options.screenshots);
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
    const Status played = runner.run(script.value());
    session.reportNewErrors();
    if (!played) return played;
    return frames.finish();
}

}  // namespace

int runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    registerGameClasses();
    Result<Engine::SceneBuilder> builder = openContent(contentRoot(options.content));
    if (!builder) {
        err << "velorin: " << builder.error().message << "\n";
        return kFailure;
    }
    Result<Store> store = openStore(options);
    if (!store) {
        err << "velorin: " << store.error().message << "\n";
        return kFailure;
    }
    if (store->recoveryNotice()) err << "velorin: " << *store->recoveryNotice() << "\n";

    Engine engine(std::move(*store));
    engine.setSceneBuilder(std::move(*builder));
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
    if (options.script) {
        const Status played = playScript(engine, session, options);
        if (!played) err << played.error().message << "\n";
        return played ? kOk : kFailure;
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
    engine.store().flush();
    if (engine.store().writeError())
        err << "velorin: " << engine.store().writeError()->message << "\n";
    return kOk;
}

}  // namespace velorin
