#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

/// The profile panel: the player's name, saved at once, and the chosen avatar.
class Profile_System : public velorin::BehaviourClass<Profile_System> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef Profile_Panel;
    velorin::ComponentRef<velorin::Label> NameTxt;
    velorin::ComponentRef<velorin::InputField> NAMEInpit;
    velorin::ComponentRef<velorin::Button> SaveBtn;
    velorin::ObjectRef MainMenu;
    /// Avatar buttons; the first child of each is its selection highlight.
    std::vector<velorin::ObjectRef> playerimages;
    /// Avatar images; only the chosen one is shown.
    std::vector<velorin::ObjectRef> playerlogo;

    void savename();
    void selctimage(int index);

protected:
    void onFrame() override;
};
