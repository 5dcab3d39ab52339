#pragma once

#include <optional>
#include <vector>

#include "game/progress/shared_state.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// The vehicle showroom: four vehicles, each under its own camera, bought with coins; the one
/// on show is the vehicle that the second mode's lessons drive.
class VehicleSelection : public velorin::BehaviourClass<VehicleSelection> {
public:
    static const velorin::ClassInfo& describe();

    /// The selected showroom vehicle, 0 to 3; 0 until the showroom has started in this run.
    static inline int& _index = shared::selectedVehicle;
    /// The owned vehicle the player last chose to drive, 0 in a fresh run. Browsing moves
    /// `_index` over every vehicle; when the showroom closes `_index` comes back to this one,
    /// so a lesson never drives a vehicle that was only looked at.
    static inline int& chosen = shared::chosenVehicle;

    /// Entry 0 the not-enough-coins panel, entry 1 the purchase-done panel.
    std::vector<velorin::ObjectRef> Panel;
    std::vector<velorin::ObjectRef> Vehicle;
    std::vector<velorin::ObjectRef> cam1;
    /// Entry 0 is never read: vehicle 0 is always owned.
    std::vector<int> VehiclePrice;
    velorin::ObjectRef buyButton;
    velorin::ObjectRef selectButton;
    velorin::ObjectRef loding;
    velorin::ObjectRef carrerlevel;
    velorin::ObjectRef drivinschoollevel;
    velorin::ComponentRef<velorin::Label> totalCoins;
    velorin::ComponentRef<velorin::Label> price;

    void SetVehicle();
    void Right();
    void Left();
    void Buy();
    void Ok();
    void selectgarage1();
    void selectgarage2();
    void necam1();
    void necam1mod3();
    void nextcam1();
    void nextcam1mode3();

    velorin::Routine lod();
    velorin::Routine lod2();

protected:
    void onStart() override;
    void onDisable() override;

private:
    void loadStoredIndex();
    void browseTo(int index);
    void stepCameraTo(int index);
    void switchCamera();
    void showCoins();
    bool ownsShownVehicle() const;
    std::optional<int> shownPrice() const;
    void purchaseShownVehicle();
    void openAfterLoading(const char* routine);
    velorin::Routine showLevelPanel(velorin::ObjectRef VehicleSelection::*panel);

    // Set while "indx" held no vehicle index at start: it stays as it was until the player
    // browses, so a hand-edited store is not silently repaired behind the player's back.
    bool keepStoredIndex_ = false;
};
