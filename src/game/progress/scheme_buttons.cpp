/*
 * Selects the scheme on the engine's ControlScheme service, which every SchemeButtons class
 * therefore shares.
 */
#include "game/progress/scheme_buttons.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"

void chooseScheme(const velorin::Behaviour& owner, velorin::Scheme scheme) {
    owner.engine().service<velorin::ControlScheme>().select(scheme);
}
