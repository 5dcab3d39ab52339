/*
 * Carries out a panel change that is set up entirely by two object lists.
 */
#include "game/frontend/panel_switch.h"

#include "platform/engine/object.h"

using velorin::FieldKind;

const velorin::ClassInfo& PanelSwitch::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<PanelSwitch>("PanelSwitch")
            .field<&PanelSwitch::open>("open", FieldKind::ObjectList)
            .field<&PanelSwitch::close>("close", FieldKind::ObjectList)
            .operation<&PanelSwitch::apply>("apply")
            .build();
    return info;
}

void PanelSwitch::apply() {
    // Hiding comes first, so a panel named in both lists ends up shown. An entry for which need()
    // gives null is skipped and the rest still apply.
    for (int i = 0; i < static_cast<int>(close.size()); ++i)
        if (velorin::Object* panel = need(close, i)) panel->hide();
    for (int i = 0; i < static_cast<int>(open.size()); ++i)
        if (velorin::Object* panel = need(open, i)) panel->show();
}
