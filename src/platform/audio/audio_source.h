#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// A sound player on a scene object, kept as state for the mixer of the window. Without clip
/// lengths a played clip counts as playing until stop(), looping or not.
class AudioSource : public ComponentClass<AudioSource> {
public:
    /// The class "audiosource" with its fields `clip`, `volume`, `playing`, `mute` and `loop`;
    /// `playing` set in the scene starts the clip when the scene starts.
    static const ClassInfo& describe();

    /// Starts the clip from its beginning, also when it is already playing.
    void play();
    /// Stops the clip.
    void stop();
    /// Sets the volume; values outside 0..1 are clamped and NaN reads as 0. A change is traced
    /// as `sourcevolume`.
    void setVolume(float volume);

    /// The clip's name.
    const std::string& clip() const { return clip_; }
    /// The volume, from 0 to 1.
    float volume() const;
    /// True from a start until stop().
    bool playing() const { return playing_; }
    /// True when the source is silenced while it plays.
    bool muted() const { return mute_; }
    /// True when the clip repeats.
    bool looping() const { return loop_; }
    /// How many times the clip has been started, the scene's own start included; the mixer
    /// restarts the clip whenever it moves on.
    std::uint64_t playCount() const { return playCount_; }
    /// True when the mixer should be sounding the clip: playing, not muted, and active.
    bool audible() const { return playing_ && !mute_ && active(); }

protected:
    void attached() override;

private:
    std::string clip_;
    float volume_ = 1;
    bool playing_ = false;
    bool mute_ = false;
    bool loop_ = false;
    std::uint64_t playCount_ = 0;
};

}  // namespace velorin
