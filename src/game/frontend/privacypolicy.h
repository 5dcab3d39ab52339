#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"

/// The start scene: the consent panel on the very first launch, then the main menu after a
/// loading pause.
class privacypolicy : public velorin::BehaviourClass<privacypolicy> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef privscypnl;
    velorin::ObjectRef loding;

    void accept();
    void privcy();

    velorin::Routine load();

protected:
    void onStart() override;
};
