#pragma once

#include <optional>
#include <string_view>

#include "platform/roads/road_layout.h"

namespace velorin {

/// The words scene files use for the network's choices, and the message that lists them.
std::optional<NodeKind> nodeKindNamed(std::string_view word);
std::optional<Curve> curveNamed(std::string_view word);
std::optional<Marking> markingNamed(std::string_view word);
std::optional<Side> sideNamed(std::string_view word);
std::optional<FeatureKind> featureKindNamed(std::string_view word);
/// ""word" is none of a, b, c".
std::string unknownWord(std::string_view word, std::string_view choices);

}  // namespace velorin
