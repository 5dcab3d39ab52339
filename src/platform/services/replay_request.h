#pragma once

namespace velorin {

class Engine;

/// The player's wish to watch the lesson just driven again, which only a window can grant;
/// headless it is traced (`{"ev":"replay"}`) and nothing more.
/// One shared instance per engine (`engine.service<ReplayRequest>()`).
class ReplayRequest {
public:
    explicit ReplayRequest(Engine& engine) : engine_(&engine) {}
    ReplayRequest(const ReplayRequest&) = delete;
    ReplayRequest& operator=(const ReplayRequest&) = delete;

    /// Asks for the replay.
    void ask();
    /// True once for each ask, for the front end that shows it.
    bool take();

private:
    Engine* engine_;
    bool asked_ = false;
};

}  // namespace velorin
