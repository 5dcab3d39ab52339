/*
 * Scales the lesson's players once, at its start, by the volumes in the store. Music and sound are
 * looked up separately, so either can apply without the other; the sound volume also lowers the
 * engine ceiling of the cars. Levels are multiplied in place, so a second pass over the same
 * players would scale them twice.
 */
#include "game/lesson/LessonVolumes.h"

#include "game/progress/store_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

using velorin::FieldKind;
using velorin::Object;

namespace {

// The volume the player stored for one slider; none before the slider was ever touched, when
// the scene's own volumes stand, as in the menu.
std::optional<float> chosen(const velorin::Store& store, const StoreKey<float>& value,
                            const StoreKey<float>& stored) {
    // The marker decides and not the value, so a stored volume of 0 still counts as a choice.
    if (read(store, stored) != 1.0f) return std::nullopt;
    return read(store, value);
}

}  // namespace

const velorin::ClassInfo& LessonVolumes::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<LessonVolumes>("LessonVolumes")
            .field<&LessonVolumes::music>("music", FieldKind::ObjectList)
            .field<&LessonVolumes::sounds>("sounds", FieldKind::ObjectList)
            .field<&LessonVolumes::cars>("cars", FieldKind::ObjectList)
            .build();
    return info;
}

void LessonVolumes::onStart() {
    const velorin::Store& store = engine().store();
    if (const std::optional<float> volume = chosen(store, keys::kMusic, keys::kMusicStored))
        scale(music, *volume);
    const std::optional<float> volume = chosen(store, keys::kSound, keys::kSoundStored);
    // The cars follow the sound volume, so without one they are left alone too.
    if (!volume) return;
    scale(sounds, *volume);
    for (int slot = 0; slot < static_cast<int>(cars.size()); ++slot) {
        Object* car = need(cars, slot);
        if (!car) continue;
        // An engine set to 0.8 in the scene ends at 0.4 with a sound volume of 0.5.
        if (auto* controller = car->get<velorin::VehicleController>())
            controller->setMaxEngineVolume(controller->maxEngineVolume() * *volume);
        else
            reportAuthoringError("cars entry " + car->path() + " has no vehicle");
    }
}

void LessonVolumes::scale(const std::vector<velorin::ObjectRef>& players, float volume) const {
    // The scene sets each player's own level; the player's choice scales them all alike.
    for (int k = 0; k < static_cast<int>(players.size()); ++k) {
        // An entry that can't be found is skipped and the rest are still scaled.
        Object* holder = need(players, k);
        if (!holder) continue;
        if (auto* source = holder->get<velorin::AudioSource>())
            source->setVolume(source->volume() * volume);
        else
            reportAuthoringError("entry " + holder->path() + " has no audio source");
    }
}
