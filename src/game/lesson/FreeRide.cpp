#include "game/lesson/FreeRide.h"

#include "game/progress/scene_fields.h"
#include "game/progress/scene_names.h"
#include "game/progress/vehicle_parts.h"
#include "platform/adverts/adverts.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"

using Hold = velorin::VehicleController::Hold;

const velorin::ClassInfo& FreeRide::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<FreeRide>("FreeRide")
            .field<&FreeRide::pausepnl>("pausepnl", velorin::FieldKind::Object)
            .field<&FreeRide::car>("car", velorin::FieldKind::Object)
            .operation<&FreeRide::start>("start")
            .operation<&FreeRide::pause>("pause")
            .operation<&FreeRide::resume>("resume")
            .operation<&FreeRide::home>("home")
            .build();
    return info;
}

// A ride left from its pause panel would otherwise leave the next scene silent; the menu's
// banners on the left would cover the ride's title and its controls. On the menu's button,
// which has no pause panel, it leaves the menu as it is.
void FreeRide::onStart() {
    if (!pausepnl) return;
    engine().service<velorin::AudioListener>().setVolume(1);
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.hideTopLeftBanner();
    adverts.hideBottomLeftBanners();
}

void FreeRide::start() { engine().loadScene(kFreeRideScene); }

void FreeRide::pause() {
    setShown(*this, pausepnl, true);
    if (velorin::Object* driven = need(car)) haltVehicle(*this, *driven, Hold::Pause);
    engine().service<velorin::AudioListener>().setVolume(0);
}

void FreeRide::resume() {
    setShown(*this, pausepnl, false);
    velorin::Object* driven = need(car);
    if (auto* body = driven ? driven->get<velorin::RigidBody>() : nullptr) body->setDrag(0);
    if (auto* controller = driven ? driven->get<velorin::VehicleController>() : nullptr) {
        controller->setHeld(Hold::Pause, false);
        controller->setMaxEngineVolume(1);
    }
    engine().service<velorin::AudioListener>().setVolume(1);
}

void FreeRide::home() {
    engine().service<velorin::AudioListener>().setVolume(1);
    engine().loadScene(kMenuScene);
}
