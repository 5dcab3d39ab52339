/*
 * Runs the vehicle showroom around one current index. Browsing changes the index and camera, and
 * SetVehicle() then refreshes price, buttons, stored index and coins from the store. Buy() takes
 * the price from the stored balance and marks the vehicle as owned. The two garage operations
 * remember the vehicle if it is owned, show a loading panel with adverts and, after a pause, open
 * one of two level panels in place of the showroom.
 */
#include "game/garage/VehicleSelection.h"

#include <string>

#include "game/progress/scene_fields.h"
#include "game/garage/garage_slots.h"
#include "game/progress/store_keys.h"
#include "platform/adverts/adverts.h"
#include "platform/engine/engine.h"
#include "platform/services/system_services.h"

using velorin::FieldKind;

namespace {
constexpr int kNotEnoughCoinsPanel = 0;
constexpr int kPurchaseDonePanel = 1;
}  // namespace

const velorin::ClassInfo& VehicleSelection::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<VehicleSelection>("VehicleSelection")
            .field<&VehicleSelection::Panel>("Panel", FieldKind::ObjectList, 2)
            .field<&VehicleSelection::Vehicle>("Vehicle", FieldKind::ObjectList, kSlotCount)
            .field<&VehicleSelection::cam1>("cam1", FieldKind::ObjectList, kSlotCount)
            .field<&VehicleSelection::VehiclePrice>("VehiclePrice", FieldKind::IntList,
                                                    kSlotCount)
            .field<&VehicleSelection::buyButton>("buyButton", FieldKind::Object, 0, true)
            .field<&VehicleSelection::selectButton>("selectButton", FieldKind::Object, 0, true)
            .field<&VehicleSelection::loding>("loding", FieldKind::Object, 0, true)
            .field<&VehicleSelection::carrerlevel>("carrerlevel", FieldKind::Object, 0, true)
            .field<&VehicleSelection::drivinschoollevel>("drivinschoollevel", FieldKind::Object,
                                                         0, true)
            .component<&VehicleSelection::totalCoins>("totalCoins", true)
            .component<&VehicleSelection::price>("price", true)
            .operation<&VehicleSelection::SetVehicle>("SetVehicle")
            .operation<&VehicleSelection::Right>("Right")
            .operation<&VehicleSelection::Left>("Left")
            .operation<&VehicleSelection::Buy>("Buy")
            .operation<&VehicleSelection::Ok>("Ok")
            .operation<&VehicleSelection::selectgarage1>("selectgarage1")
            .operation<&VehicleSelection::selectgarage2>("selectgarage2")
            .operation<&VehicleSelection::necam1>("necam1")
            .operation<&VehicleSelection::necam1mod3>("necam1mod3")
            .operation<&VehicleSelection::nextcam1>("nextcam1")
            .operation<&VehicleSelection::nextcam1mode3>("nextcam1mode3")
            .routine<&VehicleSelection::lod>("lod")
            .routine<&VehicleSelection::lod2>("lod2")
            .build();
    return info;
}

void VehicleSelection::onStart() {
    velorin::Engine& e = engine();
    e.setTimeScale(1);
    e.service<velorin::SystemServices>().setKeepAwake(true);
    // Vehicle 0 is marked as owned on every start, before SetVehicle() reads ownership. The
    // fallback to vehicle 0 in loadStoredIndex() therefore lands on one the player can select.
    write(e.store(), keys::vehicle(0), 1);
    showCoins();
    // The index must be loaded before the camera and the vehicle display, as both work from it.
    loadStoredIndex();
    switchCamera();
    SetVehicle();
}

// Drops a vehicle that was only being looked at: with chosen at 1 and vehicle 2 on show, the index
// returns to 1. The stored index is not written here.
void VehicleSelection::onDisable() { _index = chosen; }

void VehicleSelection::loadStoredIndex() {
    const int stored = read(engine().store(), keys::kIndx);
    // A stored 7 is no slot, so vehicle 0 is shown and the flag keeps SetVehicle() from
    // overwriting the 7.
    keepStoredIndex_ = !isSlot(stored);
    if (keepStoredIndex_)
        reportAuthoringError("the stored \"indx\" " + std::to_string(stored) +
                             " is no vehicle index 0 to 3; vehicle 0 is shown");
    _index = keepStoredIndex_ ? 0 : stored;
}

// Brings the display in line with the current index and the store. It is run after each browse
// step and each Buy(), and it is also an operation of its own.
void VehicleSelection::SetVehicle() {
    const bool owned = ownsShownVehicle();
    if (owned)
        setText(*this, price, "price", "Owned");
    else if (const std::optional<int> cost = shownPrice())
        setText(*this, price, "price", std::to_string(*cost));
    setShown(*this, buyButton, !owned);
    setShown(*this, selectButton, owned);
    // While a bad stored index is being kept, nothing is written. The first camera step clears the
    // flag, and the next call here saves the new index.
    if (!keepStoredIndex_) write(engine().store(), keys::kIndx, _index);
    showCoins();
    setShown(*this, Vehicle, _index, true);
}

void VehicleSelection::Right() { browseTo(nextSlot(_index)); }

void VehicleSelection::Left() { browseTo(previousSlot(_index)); }

void VehicleSelection::Buy() {
    // The ownership test keeps a second press from charging again for the same vehicle. The
    // refresh below runs either way, so a purchase swaps the buy button for the select button.
    if (!ownsShownVehicle()) purchaseShownVehicle();
    SetVehicle();
}

void VehicleSelection::Ok() {
    setShown(*this, Panel, kNotEnoughCoinsPanel, false);
    setShown(*this, Panel, kPurchaseDonePanel, false);
}

void VehicleSelection::selectgarage1() { openAfterLoading("lod"); }

void VehicleSelection::selectgarage2() { openAfterLoading("lod2"); }

// Unlike Right(), the four camera operations change only the index and camera. Price, buttons and
// stored index follow at the next SetVehicle().
void VehicleSelection::necam1() { stepCameraTo(nextSlot(_index)); }

void VehicleSelection::necam1mod3() { stepCameraTo(nextSlot(_index)); }

void VehicleSelection::nextcam1() { stepCameraTo(previousSlot(_index)); }

void VehicleSelection::nextcam1mode3() { stepCameraTo(previousSlot(_index)); }

// Not a coroutine itself: it passes on the routine made by showLevelPanel(), with a member pointer
// naming the panel to open.
velorin::Routine VehicleSelection::lod() { return showLevelPanel(&VehicleSelection::carrerlevel); }

velorin::Routine VehicleSelection::lod2() {
    return showLevelPanel(&VehicleSelection::drivinschoollevel);
}

void VehicleSelection::browseTo(int index) {
    // The step sets the index that SetVehicle() reads, so it has to come first.
    stepCameraTo(index);
    SetVehicle();
}

void VehicleSelection::stepCameraTo(int index) {
    _index = index;
    keepStoredIndex_ = false;
    switchCamera();
}

void VehicleSelection::switchCamera() {
    // The other cameras go off before the current one comes on, so a change does not pass through
    // two shown at once. The current one is left out of the loop, which avoids switching it off
    // and on again.
    for (int k = 0; k < static_cast<int>(cam1.size()); ++k)
        if (k != _index) setShown(*this, cam1, k, false);
    setShown(*this, cam1, _index, true);
}

void VehicleSelection::showCoins() {
    setText(*this, totalCoins, "totalCoins", std::to_string(read(engine().store(), keys::kCoins)));
}

bool VehicleSelection::ownsShownVehicle() const {
    return read(engine().store(), keys::vehicle(_index)) == 1;
}

// An empty result means the vehicle is not for sale: SetVehicle() writes no price from it, and
// purchaseShownVehicle() returns before touching the store.
std::optional<int> VehicleSelection::shownPrice() const {
    if (_index < 0 || static_cast<std::size_t>(_index) >= VehiclePrice.size()) {
        reportAuthoringError("VehiclePrice has no entry " + std::to_string(_index));
        return std::nullopt;
    }
    const int cost = VehiclePrice[static_cast<std::size_t>(_index)];
    // A negative price would pay the player for buying and could push the balance past the
    // largest int, so it sells nothing.
    if (cost < 0) {
        reportAuthoringError("VehiclePrice[" + std::to_string(_index) + "] is negative");
        return std::nullopt;
    }
    return cost;
}

void VehicleSelection::purchaseShownVehicle() {
    const std::optional<int> cost = shownPrice();
    if (!cost) return;
    velorin::Store& store = engine().store();
    const int balance = read(store, keys::kCoins);
    // A balance equal to the price is enough: 500 coins buy a vehicle at 500 and leave 0. As the
    // price is not negative either, the subtraction below can neither overflow nor go under zero.
    if (balance < *cost) {
        setShown(*this, Panel, kNotEnoughCoinsPanel, true);
        return;
    }
    write(store, keys::kCoins, balance - *cost);
    write(store, keys::vehicle(_index), 1);
    setShown(*this, Panel, kPurchaseDonePanel, true);
}

void VehicleSelection::openAfterLoading(const char* routine) {
    // Only an owned vehicle becomes the chosen one. Opening a garage while viewing one that is not
    // owned leaves the earlier choice in place.
    if (ownsShownVehicle()) chosen = _index;
    setShown(*this, loding, true);
    velorin::Adverts& adverts = engine().service<velorin::Adverts>();
    adverts.showBottomLeftRectangle();
    adverts.showInterstitial();
    startRoutine(routine);
}

// Second half of openAfterLoading(): after two seconds it removes the rectangle and loading panel
// shown there. The member pointer lets lod() and lod2() share these steps and differ only in the
// panel opened.
velorin::Routine VehicleSelection::showLevelPanel(velorin::ObjectRef VehicleSelection::*panel) {
    co_await velorin::wait(2.0);
    engine().service<velorin::Adverts>().hideBottomLeftBanners();
    setShown(*this, loding, false);
    setShown(*this, this->*panel, true);
    // The level panel takes the showroom's place; left standing, its camera, buttons and
    // coins would stay over the grid.
    object().hide();
}
