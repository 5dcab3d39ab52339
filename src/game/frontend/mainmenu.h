#pragma once

#include <vector>

#include "game/progress/scheme_buttons.h"
#include "game/progress/shared_state.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"
#include "platform/vehicle/control_scheme.h"

/// The main menu: which panel opens first, coins, name and avatar, the level grid's locks, and
/// the operations behind the menu's buttons.
class mainmenu : public velorin::BehaviourClass<mainmenu>, public SchemeButtons<mainmenu> {
public:
    static const velorin::ClassInfo& describe();

    /// Level number of the lesson being played or about to be played, 0 to 39.
    static inline int& levlno = shared::levelNumber;

    velorin::ObjectRef menupanl;
    velorin::ObjectRef moadepanl;
    velorin::ObjectRef settingpanl;
    velorin::ObjectRef exitpnl;
    velorin::ObjectRef lodingpanl;
    velorin::ObjectRef profielepanl;
    velorin::ComponentRef<velorin::Label> coins;
    velorin::ComponentRef<velorin::Label> nametext;
    /// Entry k starts level number k; its first child is its lock overlay.
    std::vector<velorin::ObjectRef> Levels;
    /// Avatar images, indexed by the stored "prof".
    std::vector<velorin::ObjectRef> profileImage;
    velorin::ObjectRef levlpanl;
    velorin::ObjectRef levlpanl2;
    velorin::ObjectRef drvingsccol;

    void play();
    void levels(int lvl);
    void exit();
    void setting();
    void setingback();
    void yes();
    void no();
    void privacypolicy();
    void rateus();
    void moregames();
    void tractor();
    void busadd();
    void busadd1();

    velorin::Routine modlod();
    velorin::Routine loding();

protected:
    void onStart() override;
    void onFrame() override;

private:
    void openFirstPanel();
    void unlockCompletedLevels();
    void lockShownLocks();
    void showCoins();
    void showStoredAvatar();
};
