/*
 * Enters the widget types in the caller's class registry; a new widget needs its own line here.
 */
#include "platform/ui/ui.h"

namespace velorin {

void registerUiClasses(ClassRegistry& registry) {
    registry.add<Label>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<InputField>();
    registry.add<ScreenRect>();
    registry.add<ControlPad>();
}

}  // namespace velorin
