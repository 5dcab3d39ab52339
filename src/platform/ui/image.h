#pragma once

#include <string>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// A flat picture of the user interface, drawn from a named sprite.
class Image : public ComponentClass<Image> {
public:
    /// The class "image" with its field `sprite`.
    static const ClassInfo& describe();

    /// The sprite's name; empty draws a plain rectangle.
    const std::string& sprite() const { return sprite_; }

private:
    std::string sprite_;
};

}  // namespace velorin
