/*
 * Ties two volume sliders to two audio players and to the store. Both pairs run through the same
 * two helpers, told apart by the member pointers and keys in `VolumeControl`. At start, stored
 * volumes go out to slider and player; afterwards each frame copies the slider selected by `S`
 * back to the store and to its player.
 */
#include "game/frontend/AudioSystem.h"

#include <string_view>

#include "game/progress/scene_fields.h"
#include "game/progress/store_keys.h"
#include "platform/engine/engine.h"

using velorin::FieldKind;

namespace {

// One slider with its store keys and the player it drives.
struct VolumeControl {
    // Pointers to members, so the two constants below exist without an `AudioSystem`;
    // `system.*control.slider` picks the field of the one at hand.
    velorin::ComponentRef<velorin::Slider> AudioSystem::*slider;
    std::string_view sliderField;
    velorin::ComponentRef<velorin::AudioSource> AudioSystem::*player;
    std::string_view playerField;
    const StoreKey<float>* valueKey;
    const StoreKey<float>* storedKey;
};

constexpr VolumeControl kMusic{&AudioSystem::Music, "Music", &AudioSystem::MusicClip,
                               "MusicClip", &keys::kMusic, &keys::kMusicStored};
constexpr VolumeControl kSound{&AudioSystem::Sound, "Sound", &AudioSystem::SoundClip,
                               "SoundClip", &keys::kSound, &keys::kSoundStored};

void restore(AudioSystem& system, const VolumeControl& control) {
    velorin::Store& store = system.engine().store();
    // Only a value the player once set comes back; before that the scene's value stands.
    if (read(store, *control.storedKey) != 1.0f) return;
    const float volume = read(store, *control.valueKey);
    // Slider and player are looked up separately, so when one is missing the other still gets its
    // volume.
    if (velorin::Slider* slider = needComponent(system, system.*control.slider, control.sliderField))
        slider->setValue(volume);
    // The player hears what the slider shows from the first frame, not only once it is touched.
    if (velorin::AudioSource* player =
            needComponent(system, system.*control.player, control.playerField))
        player->setVolume(volume);
}

void follow(AudioSystem& system, const VolumeControl& control) {
    velorin::Slider* slider = needComponent(system, system.*control.slider, control.sliderField);
    if (!slider) return;
    system.volumessss = slider->value();
    velorin::Store& store = system.engine().store();
    // Written before the player is looked up, so a missing player does not lose the setting. The 1
    // under `storedKey` is what lets `restore` accept the value at the next start.
    write(store, *control.valueKey, system.volumessss);
    write(store, *control.storedKey, 1.0f);
    if (velorin::AudioSource* player =
            needComponent(system, system.*control.player, control.playerField))
        player->setVolume(system.volumessss);
}

}  // namespace

const velorin::ClassInfo& AudioSystem::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<AudioSystem>("AudioSystem")
            .field<&AudioSystem::volumessss>("volumessss", FieldKind::Float)
            .component<&AudioSystem::Music>("Music", true)
            .component<&AudioSystem::Sound>("Sound", true)
            .component<&AudioSystem::MusicClip>("MusicClip", true)
            .component<&AudioSystem::SoundClip>("SoundClip", true)
            .field<&AudioSystem::S>("S", FieldKind::Int)
            .operation<&AudioSystem::Button>("Button")
            .build();
    return info;
}

void AudioSystem::onStart() {
    restore(*this, kMusic);
    restore(*this, kSound);
}

// The selected slider is followed on each frame, moved or not, until `Button` sets another number.
void AudioSystem::onFrame() {
    if (S == 1)
        follow(*this, kMusic);
    else if (S == 2)
        follow(*this, kSound);
}

void AudioSystem::Button(int i) { S = i; }
