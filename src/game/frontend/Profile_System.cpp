/*
 * Edits a profile held in the store as a name and an avatar index. Each frame refreshes the name
 * label from the store and lets the save button follow the input field; `savename` and
 * `selctimage` write the player's choices back. The label therefore shows the stored name, not the
 * one being typed.
 */
#include "game/frontend/Profile_System.h"

#include <string>

#include "game/progress/scene_fields.h"
#include "game/progress/store_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

using velorin::FieldKind;

const velorin::ClassInfo& Profile_System::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Profile_System>("Profile_System")
            .field<&Profile_System::Profile_Panel>("Profile_Panel", FieldKind::Object, 0, true)
            .component<&Profile_System::NameTxt>("NameTxt", true)
            .component<&Profile_System::NAMEInpit>("NAMEInpit", true)
            .component<&Profile_System::SaveBtn>("SaveBtn", true)
            .field<&Profile_System::MainMenu>("MainMenu", FieldKind::Object, 0, true)
            .field<&Profile_System::playerimages>("playerimages", FieldKind::ObjectList)
            .field<&Profile_System::playerlogo>("playerlogo", FieldKind::ObjectList)
            .operation<&Profile_System::savename>("savename")
            .operation<&Profile_System::selctimage>("selctimage")
            .build();
    return info;
}

void Profile_System::onFrame() {
    setText(*this, NameTxt, "NameTxt", read(engine().store(), keys::kName));
    velorin::InputField* input = needComponent(*this, NAMEInpit, "NAMEInpit");
    velorin::Button* save = needComponent(*this, SaveBtn, "SaveBtn");
    // Both lookups run before this test, so a missing field does not keep the other from being
    // checked.
    if (input && save) save->setInteractable(!input->text().empty());
}

void Profile_System::savename() {
    velorin::Label* label = needComponent(*this, NameTxt, "NameTxt");
    velorin::InputField* input = needComponent(*this, NAMEInpit, "NAMEInpit");
    // With either one missing, nothing is stored and the panel stays open.
    if (!label || !input) return;
    label->setText(input->text());
    velorin::Store& store = engine().store();
    write(store, keys::kName, label->text());
    store.save();
    setShown(*this, MainMenu, true);
    setShown(*this, Profile_Panel, false);
}

void Profile_System::selctimage(int index) {
    // All highlights go off first, so the earlier choice need not be remembered. A button without
    // a child is skipped here and reported only when it is the one chosen.
    for (int i = 0; i < static_cast<int>(playerimages.size()); ++i)
        if (velorin::Object* button = need(playerimages, i))
            if (velorin::Object* highlight = button->child(0)) highlight->hide();
    if (velorin::Object* button = need(playerimages, index)) {
        if (velorin::Object* highlight = button->child(0))
            highlight->show();
        else
            reportAuthoringError("playerimages[" + std::to_string(index) +
                                 "] has no selection highlight");
    }
    // The same index picks the button in `playerimages` and the picture in `playerlogo`, so both
    // lists must keep one order.
    write(engine().store(), keys::kProf, index);
    for (int i = 0; i < static_cast<int>(playerlogo.size()); ++i)
        if (velorin::Object* image = need(playerlogo, i)) image->hide();
    if (velorin::Object* image = need(playerlogo, index)) image->show();
}
