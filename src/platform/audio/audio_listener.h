#pragma once

namespace velorin {

class Engine;

/// The global listener volume that every sound passes through; one per engine, from
/// `engine.service<AudioListener>()`, lasting across scene loads.
class AudioListener {
public:
    /// A listener at full volume that records its changes on `engine`.
    explicit AudioListener(Engine& engine) : engine_(&engine) {}

    /// The volume, from 0 to 1.
    float volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1, NaN as 0) and records a `volume` event, also when
    /// it is unchanged: pause and resume are what the trace shows.
    void setVolume(float volume);

private:
    Engine* engine_;
    float volume_ = 1;
};

}  // namespace velorin
