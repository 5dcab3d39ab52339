#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// A collectible: the first body tagged "Player" to enter its trigger sets its collect sound
/// playing and takes it out of the scene.
class Pickups : public velorin::BehaviourClass<Pickups> {
public:
    static const velorin::ClassInfo& describe();

    /// The collect sound.
    velorin::ComponentRef<velorin::AudioSource> COllect;

protected:
    void onTriggerEntered(velorin::Object& other) override;
};
