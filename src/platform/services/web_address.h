#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace velorin {

/// Succeeds when `address` is an absolute http:// or https:// address with a host and no
/// spaces or control characters; otherwise says what is wrong with it.
Status checkWebAddress(std::string_view address);

/// The argument vector that hands `address` to the desktop's opener, the address as one entry.
std::vector<std::string> openerArguments(std::string_view address);

}  // namespace velorin
