#pragma once

// The user-interface widgets the game's behaviours drive, as state: the window draws them and
// the headless runner presses, slides and types into them by object path.

#include "platform/engine/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/control_pad.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"

namespace velorin {

/// Makes the widget classes known to scene files: label, image, button, slider, inputfield,
/// screenrect, controlpad.
void registerUiClasses(ClassRegistry& registry);

}  // namespace velorin
