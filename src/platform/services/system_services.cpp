/*
 * Passes the game's wishes on to the system. openUrl validates the address, emits an event and,
 * when launching is on, starts the opener as a child process without waiting for it. The child's
 * id stays in openers_ until a later openUrl or the destructor finds it finished and collects it,
 * which keeps zombies from piling up.
 */
#include "platform/services/system_services.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include "platform/engine/engine.h"
#include "platform/services/web_address.h"

extern char** environ;

namespace velorin {

SystemServices::~SystemServices() { reapFinished(); }

void SystemServices::openUrl(std::string_view address) {
    reapFinished();
    if (const Status valid = checkWebAddress(address); !valid) {
        engine_->reportAuthoringError("open URL", valid.error().message);
        return;
    }
    // Emitted before and regardless of launching, so a run with launching off still records the
    // address.
    engine_->emit("url", {{"address", address}});
    if (launchesPrograms_) launchOpener(address);
}

void SystemServices::quit() {
    quitRequested_ = true;
    engine_->emit("quit", {});
}

void SystemServices::launchOpener(std::string_view address) {
    // An argument vector, never a shell: the address reaches the opener exactly as given.
    std::vector<std::string> arguments = openerArguments(address);
    // These pointers lead into the strings of `arguments`, which must stay alive and unchanged
    // until the spawn returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error number is the return value, not errno.
    const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        engine_->reportAuthoringError("open URL", "could not start " + arguments[0] + ": " +
                                                      std::strerror(failed));
        return;
    }
    openers_.push_back(child);
}

void SystemServices::reapFinished() {
    // Only our own children, so that other parts of the program keep theirs.
    std::erase_if(openers_, [](pid_t child) {
        int status = 0;
        pid_t result = 0;
        do {
            result = waitpid(child, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // 0 means still running, so the id is kept. The child's id (collected) or -1 (nothing to
        // wait for) drops it; an interrupted call is retried above, or a live child would be
        // forgotten.
        return result != 0;
    });
}

}  // namespace velorin
