/*
 * Walks the scene's active objects and turns their audio sources into loops that sound now and
 * effects that start now. Starts are found by comparing each source's play count with the one
 * noted at the last look, so look() has to run regularly on the same instance.
 */
#include "desktop/sound_watch.h"

#include <functional>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

std::uint32_t clipNumber(std::string_view clip) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(clip));
}

// Clips heard as a short click rather than a chime.
bool clicks(std::string_view clip) { return clip == "indicator_tick" || clip == "button_click"; }

}  // namespace

SoundState SoundWatch::look(Engine& engine, std::vector<SoundEffect>& started) {
    SoundState state;
    state.master = engine.service<AudioListener>().volume();
    next_.clear();
    carFound_ = false;
    if (const Scene* scene = engine.scene())
        for (const Object* root : scene->roots()) visit(*root, state, started);
    // This look's counts become the next one's baseline; sources not met this time drop out.
    seen_.swap(next_);
    return state;
}

std::uint64_t SoundWatch::playsSeen(const AudioSource& source) const {
    for (const Seen& seen : seen_)
        if (seen.source.get() == &source) return seen.plays;
    return 0;
}

void SoundWatch::visit(const Object& object, SoundState& state,
                       std::vector<SoundEffect>& started) {
    // An inactive object silences its whole subtree.
    if (!object.active()) return;
    for (const auto& component : object.components()) {
        // The first active car in depth-first order supplies the engine sound.
        if (const auto* car = dynamic_cast<const VehicleController*>(component.get());
            car && car->active() && !carFound_) {
            carFound_ = true;
            state.engineVolume = car->engineVolume();
            state.engineSpeedKmh = car->speedKmh();
        }
        auto* source = dynamic_cast<AudioSource*>(component.get());
        if (!source) continue;
        const std::uint64_t before = playsSeen(*source);
        // Noted before the audible test, so a play made out of hearing does not start late.
        next_.push_back({ComponentRef<AudioSource>(source), source->playCount()});
        if (!source->audible()) continue;
        // A count going from 2 to 4 between looks still starts one effect.
        if (source->looping())
            state.loops.push_back({clipNumber(source->clip()), source->volume()});
        else if (source->playCount() > before)
            started.push_back({clipNumber(source->clip()), source->volume(), clicks(source->clip())});
    }
    for (const Object* child : object.children()) visit(*child, state, started);
}

}  // namespace velorin
