#pragma once

#include <string_view>
#include <sys/types.h>
#include <vector>

namespace velorin {

class Engine;

/// What the game asks of the operating system: open a web page, quit, keep the screen awake.
/// One shared instance per engine (`engine.service<SystemServices>()`).
class SystemServices {
public:
    /// Services reporting to `engine`; launching programs starts switched off.
    explicit SystemServices(Engine& engine) : engine_(&engine) {}
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;
    /// Collects any opener that has already finished; one still running is left to the system.
    ~SystemServices();

    /// Opens an http:// or https:// address in the desktop's browser (when launching is on) and
    /// records it; any other address is reported once as an authoring error and ignored.
    void openUrl(std::string_view address);
    /// Lets openUrl start the desktop's opener; off for headless runs and tests.
    void setLaunchesPrograms(bool launches) { launchesPrograms_ = launches; }
    /// True when openUrl starts programs.
    bool launchesPrograms() const { return launchesPrograms_; }

    /// Asks the program to end; the front end stops after the current frame.
    void quit();
    /// True once quit() has been called.
    bool quitRequested() const { return quitRequested_; }

    /// Asks that the screen never sleeps while the game runs, or lets it sleep again.
    void setKeepAwake(bool keepAwake) { keepAwake_ = keepAwake; }
    /// True while the screen is to stay awake.
    bool keepAwake() const { return keepAwake_; }

private:
    void launchOpener(std::string_view address);
    void reapFinished();

    Engine* engine_;
    std::vector<pid_t> openers_;
    bool launchesPrograms_ = false;
    bool quitRequested_ = false;
    bool keepAwake_ = false;
};

}  // namespace velorin
