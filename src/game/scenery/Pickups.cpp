#include "game/scenery/Pickups.h"

#include "platform/engine/object.h"

using velorin::FieldKind;

const velorin::ClassInfo& Pickups::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Pickups>("Pickups")
            .field<&Pickups::COllect>("COllect", FieldKind::Component, 0, true, "audiosource")
            .build();
    return info;
}

void Pickups::onTriggerEntered(velorin::Object& other) {
    if (other.tag() != "Player") return;
    if (velorin::AudioSource* sound = COllect.get())
        sound->play();
    else
        reportAuthoringError("COllect refers to no audiosource");
    object().destroy();
}
