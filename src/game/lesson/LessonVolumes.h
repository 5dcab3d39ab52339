#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// Applies the music and sound volumes the player chose in the menu to the lesson's own
/// players when the lesson starts: the music, the sound effects and the cars' engines.
class LessonVolumes : public velorin::BehaviourClass<LessonVolumes> {
public:
    static const velorin::ClassInfo& describe();

    /// Objects whose audio sources play music.
    std::vector<velorin::ObjectRef> music;
    /// Objects whose audio sources play sound effects.
    std::vector<velorin::ObjectRef> sounds;
    /// The cars, whose engine sound follows the sound volume.
    std::vector<velorin::ObjectRef> cars;

protected:
    void onStart() override;

private:
    void scale(const std::vector<velorin::ObjectRef>& players, float volume) const;
};
