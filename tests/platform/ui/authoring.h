#pragma once

// What the widget, audio and visual tests share: filling fields through a class's field table
// as a scene file does, recording the trace, and a behaviour for buttons to call.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"

namespace velorin::testing {

/// Sets `field` of `component` by its name in the class's field table, as a scene file does.
template <class V>
void author(Component& component, std::string_view field, V value) {
    const FieldEntry* entry = component.classInfo().findField(field);
    if (!entry) {
        ADD_FAILURE() << component.typeName() << " has no field " << field;
        return;
    }
    *static_cast<V*>(entry->address(component)) = std::move(value);
}

/// The trace as lines of "event key=value ...".
class TraceLines : public EventSink {
public:
    void record(std::string_view event, std::span<const EventField> fields) override {
        std::string line(event);
        for (const EventField& f : fields) {
            line += " " + std::string(f.key) + "=";
            std::visit(
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                        line += v;
                    else
                        line += std::to_string(v);
                },
                f.value);
        }
        lines.push_back(line);
    }
    /// The lines of one kind of event.
    std::vector<std::string> of(std::string_view event) const {
        std::vector<std::string> kept;
        for (const std::string& line : lines)
            if (line.substr(0, line.find(' ')) == event) kept.push_back(line);
        return kept;
    }
    std::vector<std::string> lines;
};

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
