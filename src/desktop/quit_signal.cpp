/*
 * Turns SIGINT and SIGTERM into a flag for the program to poll.
 */
#include "desktop/quit_signal.h"

namespace velorin {

namespace {

// A type that a signal handler may write; volatile makes a poll read it afresh.
volatile std::sig_atomic_t quitRaised = 0;

extern "C" void raiseQuit(int) { quitRaised = 1; }

}  // namespace

QuitSignal::QuitSignal() {
    // Cleared before the handlers go in, so a signal arriving during setup still counts.
    quitRaised = 0;
    struct sigaction action {};
    action.sa_handler = raiseQuit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignal::~QuitSignal() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool QuitSignal::raised() { return quitRaised != 0; }

}  // namespace velorin
