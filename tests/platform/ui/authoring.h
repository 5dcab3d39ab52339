#pragma once

// What the widget, audio and visual tests share: the steps and recorder of every test, and a
// behaviour for buttons to call.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"
#include "testing/event_recorder.h"
#include "testing/scene_steps.h"

namespace velorin::testing {

/// A behaviour whose operations log their calls: bump() as -1, add(n) as n.
class Tally : public BehaviourClass<Tally> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info = ClassBuilder<Tally>("Tally")
                                          .operation<&Tally::bump>("bump")
                                          .operation<&Tally::add>("add")
                                          .build();
        return info;
    }
    void bump() { calls.push_back(-1); }
    void add(int amount) { calls.push_back(amount); }
    std::vector<int> calls;
};

}  // namespace velorin::testing
