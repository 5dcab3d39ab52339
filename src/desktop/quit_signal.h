#pragma once

#include <csignal>

namespace velorin {

/// Catches SIGINT and SIGTERM while it lives, so that the game can end its frame, save and
/// close instead of dying mid-write; the previous handlers come back when it goes.
class QuitSignal {
public:
    QuitSignal();
    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;
    ~QuitSignal();

    /// True once either signal has arrived.
    static bool raised();

private:
    struct sigaction previousInterrupt_{};
    struct sigaction previousTerminate_{};
};

}  // namespace velorin
