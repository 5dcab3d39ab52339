#pragma once

#include <string>
#include <variant>

namespace velorin {

/// A typed value held under one key; the alternative's index is the type code saved on disk.
using StoreValue = std::variant<int, float, std::string>;

}  // namespace velorin
