/*
 * Plays a sound and destroys its own object when a body tagged "Player" enters its trigger; other
 * bodies are ignored.
 */
#include "game/scenery/Pickups.h"

#include "platform/engine/object.h"

using velorin::FieldKind;

const velorin::ClassInfo& Pickups::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Pickups>("Pickups")
            .component<&Pickups::COllect>("COllect", true)
            .build();
    return info;
}

void Pickups::onTriggerEntered(velorin::Object& other) {
    if (other.tag() != "Player") return;
    if (velorin::AudioSource* sound = COllect.get())
        sound->play();
    else
        reportAuthoringError("COllect refers to no audiosource");
    // Reached with or without a sound, so a missing one does not block collecting.
    object().destroy();
}
