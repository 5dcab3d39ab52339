#pragma once

#include <string>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// Plays one animation clip on its object while it is switched on and its object is active.
class Animator : public ComponentClass<Animator> {
public:
    /// The class "animator" with its fields `clip` and `enabled` (false to start switched off;
    /// setEnabled(true) switches it on later).
    static const ClassInfo& describe();

    /// The clip's name.
    const std::string& clip() const { return clip_; }
    /// True while the clip plays.
    bool playing() const { return active(); }

protected:
    void attached() override { setEnabled(startEnabled_); }

private:
    std::string clip_;
    bool startEnabled_ = true;
};

}  // namespace velorin
