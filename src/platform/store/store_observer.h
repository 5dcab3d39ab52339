#pragma once

#include "platform/store/store_value.h"

#include <string_view>

namespace velorin {

/// Receives every change the game makes to the store; implementations must not throw.
class StoreObserver {
public:
    virtual ~StoreObserver() = default;

    /// A write replaced the value or the type held under key.
    virtual void valueChanged(std::string_view key, const StoreValue& value) = 0;

    /// The game asked for an explicit save.
    virtual void saved() = 0;
};

/// Hears every key the game reads, held or missing; implementations must not throw.
class StoreReadListener {
public:
    virtual ~StoreReadListener() = default;

    /// The game read the value under key.
    virtual void keyRead(std::string_view key) = 0;
};

}  // namespace velorin
