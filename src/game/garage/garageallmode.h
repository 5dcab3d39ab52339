#pragma once

#include <vector>

#include "game/progress/shared_state.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// The jeep garage: four jeeps, of which the last three are bought with coins at fixed prices.
/// It acts only when its controls call it.
class garageallmode : public velorin::BehaviourClass<garageallmode> {
public:
    static const velorin::ClassInfo& describe();

    /// The jeep on show, 0 to 3; kept when the garage's scene is loaded again.
    static inline int& i = shared::jeepOnShow;
    /// The jeep slot last shown as owned or last bought.
    static inline int& jeepplayer = shared::jeepPlayer;

    velorin::ObjectRef selectbtn;
    velorin::ObjectRef pricebtn;
    velorin::ObjectRef buy;
    velorin::ObjectRef NoCoinsPanel;
    velorin::ComponentRef<velorin::Label> jeepprice;
    std::vector<velorin::ObjectRef> cars;

    void right();
    void left();
    void selectjeep();
    void BuyMethod();

private:
    void showOwned();
    void showPrice(const char* priceText);
};
