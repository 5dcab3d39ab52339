#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/slider.h"

/// The music and sound-effects sliders: the active one's value is stored and applied on every
/// frame, and the stored values come back to the sliders when the scene starts.
class AudioSystem : public velorin::BehaviourClass<AudioSystem> {
public:
    static const velorin::ClassInfo& describe();

    float volumessss = 0;
    velorin::ComponentRef<velorin::Slider> Music;
    velorin::ComponentRef<velorin::Slider> Sound;
    velorin::ComponentRef<velorin::AudioSource> MusicClip;
    velorin::ComponentRef<velorin::AudioSource> SoundClip;
    /// The active slider: 1 music, 2 sound, anything else none.
    int S = 0;

    void Button(int i);

protected:
    void onStart() override;
    void onFrame() override;
};
