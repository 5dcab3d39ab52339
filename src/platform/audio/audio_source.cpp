/*
 * Keeps a sound source's playing state, start count and volume for a mixer to read. Scene fields
 * reach the members without passing through the setters, so attached() and volume() make up for
 * what those would have done.
 */
#include "platform/audio/audio_source.h"

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

const ClassInfo& AudioSource::describe() {
    static const ClassInfo info = ClassBuilder<AudioSource>("audiosource")
                                      .field<&AudioSource::clip_>("clip", FieldKind::String)
                                      .field<&AudioSource::volume_>("volume", FieldKind::Float)
                                      .field<&AudioSource::playing_>("playing", FieldKind::Bool)
                                      .field<&AudioSource::mute_>("mute", FieldKind::Bool)
                                      .field<&AudioSource::loop_>("loop", FieldKind::Bool)
                                      .build();
    return info;
}

void AudioSource::attached() {
    // Going through play() counts the scene's own start, taking playCount_ from 0 to 1.
    if (playing_) play();
}

void AudioSource::play() {
    playing_ = true;
    // A repeated play() leaves playing_ true, so this count is what reveals the restart.
    ++playCount_;
}

void AudioSource::stop() { playing_ = false; }

void AudioSource::setVolume(float volume) {
    const float clamped = clampUnit(volume);
    // The comparison uses the stored field, so after a scene wrote 2, setVolume(2) stores 1 and
    // counts as a change.
    if (clamped == volume_) return;
    volume_ = clamped;
    Engine& e = engine();
    if (e.tracing() && object().scene().live())
        e.emit("sourcevolume", {{"obj", object().path()}, {"value", double{volume_}}});
}

// A scene file writes the field directly, so the range is also applied on reading.
float AudioSource::volume() const { return clampUnit(volume_); }

}  // namespace velorin
