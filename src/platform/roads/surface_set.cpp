/*
 * Gathers triangles by look: callers fill the mesh that surface() finds or adds, then take() moves
 * the filled ones out, which ends every reference handed out before.
 */
#include "platform/roads/surface_set.h"

#include <iterator>

namespace velorin {

SurfaceMesh& SurfaceSet::surface(std::string_view material, Colour colour, bool standing) {
    for (SurfaceMesh& mesh : surfaces_)
        if (mesh.material == material && mesh.colour == colour && mesh.standing == standing)
            return mesh;
    // Growing a deque at its end leaves references to earlier meshes valid; a vector could move
    // them.
    SurfaceMesh& made = surfaces_.emplace_back();
    made.material = material;
    made.colour = colour;
    made.standing = standing;
    return made;
}

std::vector<SurfaceMesh> SurfaceSet::take() {
    std::erase_if(surfaces_, [](const SurfaceMesh& mesh) { return mesh.indices.empty(); });
    std::vector<SurfaceMesh> taken(std::make_move_iterator(surfaces_.begin()),
                                   std::make_move_iterator(surfaces_.end()));
    // The moved-from meshes still sit in the deque, where a later surface() would search them.
    surfaces_.clear();
    return taken;
}

}  // namespace velorin
