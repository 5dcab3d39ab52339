#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "platform/roads/town_meshes.h"

namespace velorin {

/// The surfaces a mesher lays its triangles on, one for each material, colour and standing.
/// A surface handed out stays where it is while later ones are added, so a mesher may hold
/// on to it while it makes signs, houses and trees of other looks.
class SurfaceSet {
public:
    /// The surface of this look, made empty the first time it is asked for.
    SurfaceMesh& surface(std::string_view material, Colour colour, bool standing);
    /// Every surface that has a triangle, in the order they were first asked for; the set is
    /// left empty.
    std::vector<SurfaceMesh> take();

private:
    std::deque<SurfaceMesh> surfaces_;
};

}  // namespace velorin
