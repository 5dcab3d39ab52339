#pragma once

#include <string>
#include <string_view>

#include "platform/common/result.h"
#include "platform/content/json_node.h"
#include "platform/content/scene_blueprint.h"

namespace velorin {

/// The value a scene file writes for `field`, checked against the field's kind; references
/// stay paths until the whole scene is known. `base` is the path that "./" stands for (a
/// template instance's root; empty at scene level).
Result<FieldValue> readFieldValue(const FieldEntry& field, const JsonNode& value,
                                  std::string_view base);

/// A position or rotation written as [x, y, z].
Result<Vec3> readVec3(const JsonNode& value);

/// The object path `written` means when "./" stands for `base`.
Result<std::string> expandPath(std::string_view written, std::string_view base);

}  // namespace velorin
