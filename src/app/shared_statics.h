#pragma once

#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace velorin {

/// The value of a shared static as a script sets or expects it.
using StaticValue = std::variant<int, bool>;

/// The statics that the game's scenes hand to each other, by the names scripts use
/// (`mainmenu.levlno`), so that a scenario can preset them and check them.
class SharedStatics {
public:
    /// One static: its script name and how to read and write it.
    struct Entry {
        std::string_view name;
        StaticValue (*get)();
        void (*set)(const StaticValue&);
        /// True for a bool static (`true`/`false` in scripts), false for an int one.
        bool isBool;
    };

    /// An int static, e.g. `SharedStatics::intField<&mainmenu::levlno>("mainmenu.levlno")`.
    template <int* Field>
    static Entry intField(std::string_view name) {
        return {name, [] { return StaticValue{*Field}; },
                [](const StaticValue& v) { *Field = std::get<int>(v); }, false};
    }
    /// A bool static, e.g. `SharedStatics::boolField<&gameplay::homecal>("gameplay.homecal")`.
    template <bool* Field>
    static Entry boolField(std::string_view name) {
        return {name, [] { return StaticValue{*Field}; },
                [](const StaticValue& v) { *Field = std::get<bool>(v); }, true};
    }

    SharedStatics() = default;
    /// A table of the given statics; `reset` puts every static of the game back to its start.
    SharedStatics(std::vector<Entry> entries, void (*reset)());

    /// The static called `name`, or null.
    const Entry* find(std::string_view name) const;
    /// Every static, in table order.
    std::span<const Entry> entries() const { return entries_; }
    /// Puts the statics back to their values at process start (a new run of a scenario).
    void reset() const;

private:
    std::vector<Entry> entries_;
    void (*reset_)() = nullptr;
};

}  // namespace velorin
