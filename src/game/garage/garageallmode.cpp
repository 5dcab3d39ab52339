/*
 * Browses four jeeps and sells three of them for coins. right and left step the shared slot `i`
 * and call selectjeep, which shows one car and then either the controls for an owned jeep or those
 * for a price; BuyMethod acts on the same slot. Ownership and coins are read from the store at
 * each call, so nothing is cached here that could fall behind it.
 */
#include "game/garage/garageallmode.h"

#include <string>

#include "game/progress/scene_fields.h"
#include "game/progress/store_keys.h"
#include "game/garage/garage_slots.h"
#include "platform/engine/engine.h"

using velorin::FieldKind;

namespace {

struct JeepSlot {
    bool hasOwnershipKey;  // false: always owned
    int price;
    const char* priceText;
};

// The row number is the jeep's slot. The amount charged and the text shown are separate, so a new
// price must be changed in both.
constexpr JeepSlot kJeeps[kSlotCount] = {
    {false, 0, ""},
    {true, 100, "100$"},
    {true, 200, "200$"},
    {true, 300, "300$"},
};

// The jeep on show, or null when `i` holds no slot (only a script can put it there).
const JeepSlot* shownJeep(const garageallmode& garage) {
    if (isSlot(garageallmode::i)) return &kJeeps[garageallmode::i];
    garage.reportAuthoringError("the jeep on show, " + std::to_string(garageallmode::i) +
                                ", is no slot 0 to 3");
    return nullptr;
}

// The store key comes from `i`, not from `jeep`, so the row passed in must be the one on show.
bool owns(const velorin::Store& store, const JeepSlot& jeep) {
    return !jeep.hasOwnershipKey || read(store, keys::jeep(garageallmode::i)) == 1;
}

}  // namespace

const velorin::ClassInfo& garageallmode::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<garageallmode>("garageallmode")
            .field<&garageallmode::selectbtn>("selectbtn", FieldKind::Object, 0, true)
            .field<&garageallmode::pricebtn>("pricebtn", FieldKind::Object, 0, true)
            .field<&garageallmode::buy>("buy", FieldKind::Object, 0, true)
            .field<&garageallmode::NoCoinsPanel>("NoCoinsPanel", FieldKind::Object, 0, true)
            .component<&garageallmode::jeepprice>("jeepprice", true)
            .field<&garageallmode::cars>("cars", FieldKind::ObjectList, kSlotCount)
            .operation<&garageallmode::right>("right")
            .operation<&garageallmode::left>("left")
            .operation<&garageallmode::selectjeep>("selectjeep")
            .operation<&garageallmode::BuyMethod>("BuyMethod")
            .build();
    return info;
}

void garageallmode::right() {
    i = nextSlot(i);
    selectjeep();
}

void garageallmode::left() {
    i = previousSlot(i);
    selectjeep();
}

void garageallmode::selectjeep() {
    // All cars are hidden first, so the one shown before goes whichever slot it had.
    for (int k = 0; k < static_cast<int>(cars.size()); ++k) setShown(*this, cars, k, false);
    setShown(*this, cars, i, true);
    const JeepSlot* jeep = shownJeep(*this);
    if (!jeep) return;
    if (owns(engine().store(), *jeep))
        showOwned();
    else
        showPrice(jeep->priceText);
}

void garageallmode::BuyMethod() {
    const JeepSlot* jeep = shownJeep(*this);
    if (!jeep || !jeep->hasOwnershipKey) return;
    velorin::Store& store = engine().store();
    // Prices are positive, so a balance that covers one stays at 0 or above.
    const int balance = read(store, keys::kCoins);
    // With 250 coins, slot 3 at 300 opens the panel and leaves the store untouched, while slot 2
    // at 200 is sold and leaves 50.
    if (balance < jeep->price) {
        setShown(*this, NoCoinsPanel, true);
        return;
    }
    write(store, keys::jeep(i), 1);
    write(store, keys::kCoins, balance - jeep->price);
    setShown(*this, buy, false);
    if (i == 1) setText(*this, jeepprice, "jeepprice", "purshased");
    setShown(*this, selectbtn, true);
    jeepplayer = i;
}

void garageallmode::showOwned() {
    setShown(*this, selectbtn, true);
    jeepplayer = i;
    setShown(*this, buy, false);
    setShown(*this, pricebtn, false);
}

void garageallmode::showPrice(const char* priceText) {
    setShown(*this, selectbtn, false);
    setShown(*this, buy, true);
    setText(*this, jeepprice, "jeepprice", priceText);
    setShown(*this, pricebtn, true);
}
