/*
 * Turns the surfaces of a scene's road network into GPU buffers and draws the tiles of them that
 * can be seen. When follow meets a different network object, it replaces all the groups: surfaces
 * are sorted by height, and each becomes a group with its own buffers and a list of tiles. A tile
 * is a box and a run of indices, and runs lie back to back in tile order, which draw uses to merge
 * visible neighbours. Both following and drawing call OpenGL, so they need its context current.
 */
#include "desktop/static_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "desktop/material_look.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/roads/road_network_root.h"

namespace velorin {

namespace {

// Tiles this many metres square: a street corner's worth, so that culling skips most of a
// town and costs little.
constexpr float kTile = 80;

// Uploaded as it lies in memory; makeGroup describes this layout to OpenGL, so a new or retyped
// member needs its attribute pointer changed too.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    // Where the vertex lies on its pattern, and 1 when that is given rather than worked out
    // from the world.
    std::array<float, 3> patternAt;
};

// Lying surfaces from the highest to the lowest, so that the depth test spares shading what
// lies under them; standing ones in any order.
float lowestOf(const SurfaceMesh& surface) {
    float lowest = 1e9f;
    for (const Vec3& p : surface.positions) lowest = std::min(lowest, p.y);
    return lowest;
}

// Height in whole centimetres, negated so that an ascending sort puts the highest first: a lowest
// point of 0.05 gives -5 and comes before 0.
int layerOf(const SurfaceMesh& surface) { return -static_cast<int>(std::round(lowestOf(surface) * 100)); }

// Land lies below the height 0 that the lessons' own ground boxes come up to.
StaticBatch::Part partOf(const SurfaceMesh& surface) {
    if (surface.standing) return StaticBatch::Part::Standing;
    float highest = -1e9f;
    for (const Vec3& p : surface.positions) highest = std::max(highest, p.y);
    // One vertex at height 0 or above is enough to make the whole surface Lying.
    return highest < 0 ? StaticBatch::Part::Land : StaticBatch::Part::Lying;
}

}  // namespace

bool boxInView(const Mat4& viewProjection, Vec3 low, Vec3 high) {
    // Outside when every corner lies beyond the same clip plane.
    std::array<int, 6> outside{};
    // The three bits of the number choose the corner: 5 is binary 101, so high x, low y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? high.x : low.x;
        const float y = corner & 2 ? high.y : low.y;
        const float z = corner & 4 ? high.z : low.z;
        const glm::vec4 clip = viewProjection * glm::vec4(x, y, z, 1);
        // Compared with w instead of dividing by it, so corners behind the eye, where w is
        // negative, are not mirrored into view.
        const float w = clip[3];
        outside[0] += clip[0] < -w;
        outside[1] += clip[0] > w;
        outside[2] += clip[1] < -w;
        outside[3] += clip[1] > w;
        outside[4] += clip[2] < -w;
        outside[5] += clip[2] > w;
    }
    // Errs towards drawing: a box with four corners beyond the left plane and the other four
    // beyond the top one still counts as in view.
    return std::none_of(outside.begin(), outside.end(), [](int n) { return n == 8; });
}

bool boxReaches(const KeptSide& kept, Vec3 low, Vec3 high) {
    // The corner furthest along the plane's normal.
    const float x = kept[0] > 0 ? high.x : low.x;
    const float y = kept[1] > 0 ? high.y : low.y;
    const float z = kept[2] > 0 ? high.z : low.z;
    // If even this corner falls short, the whole box does. With the plane 0, 1, 0, -2, a box up to
    // y = 3 gives 1 and reaches; one up to y = 1 gives -1 and does not. kKeepAll gives 1 for every
    // box.
    return kept[0] * x + kept[1] * y + kept[2] * z + kept[3] >= 0;
}

void StaticBatch::follow(Scene& scene) {
    const RoadNetworkRoot* root = findRoadNetwork(scene);
    Object* now = root ? &root->object() : nullptr;
    // Only the object's identity is compared, not its surfaces. With no network now or before,
    // groups still held force an upload of nothing, which clears them.
    if (now == source_.get() && (now || groups_.empty())) return;
    source_ = ObjectRef(now);
    upload(root ? root->surfaces() : std::span<const SurfaceMesh>{});
}

void StaticBatch::upload(std::span<const SurfaceMesh> surfaces) {
    groups_.clear();
    std::vector<const SurfaceMesh*> order;
    for (const SurfaceMesh& surface : surfaces) order.push_back(&surface);
    // Stable, so surfaces of the same layer keep the order the network lists them in.
    std::stable_sort(order.begin(), order.end(), [](const SurfaceMesh* a, const SurfaceMesh* b) {
        return layerOf(*a) < layerOf(*b);
    });
    for (const SurfaceMesh* surface : order) groups_.push_back(makeGroup(*surface));
}

StaticBatch::Group StaticBatch::makeGroup(const SurfaceMesh& surface) const {
    // Triangles gathered by tile, so a tile is one run of indices.
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> byTile;
    // One or two indices left over at the end are ignored: 7 indices make two triangles.
    for (std::size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        Vec3 centre{};
        for (std::size_t k = 0; k < 3; ++k) centre = centre + surface.positions[surface.indices[i + k]];
        centre = centre * (1.0f / 3);
        // Rounded down, not towards zero: centres at x = -10 and x = 10 fall in tiles -1 and 0,
        // where a bare cast would put both in 0.
        const std::pair key{static_cast<int>(std::floor(centre.x / kTile)),
                            static_cast<int>(std::floor(centre.z / kTile))};
        std::vector<std::uint32_t>& run = byTile[key];
        run.insert(run.end(), surface.indices.begin() + static_cast<std::ptrdiff_t>(i),
                   surface.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    Group group;
    group.vertexArray = makeVertexArray();
    group.vertices = makeBuffer();
    group.indices = makeBuffer();
    std::vector<std::uint32_t> indices;
    for (const auto& [key, run] : byTile) {
        // The box starts inside out so that the first vertex sets both ends. It is measured from
        // the vertices because a triangle belongs whole to its centre's tile and may overhang it.
        // Runs of 6 and 9 indices get first 0 and 6.
        Tile tile{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}, static_cast<std::uint32_t>(indices.size()),
                  static_cast<std::uint32_t>(run.size())};
        for (const std::uint32_t i : run) {
            const Vec3 p = surface.positions[i];
            tile.low = {std::min(tile.low.x, p.x), std::min(tile.low.y, p.y), std::min(tile.low.z, p.z)};
            tile.high = {std::max(tile.high.x, p.x), std::max(tile.high.y, p.y), std::max(tile.high.z, p.z)};
        }
        indices.insert(indices.end(), run.begin(), run.end());
        group.tiles.push_back(tile);
    }
    std::vector<Vertex> vertices;
    vertices.reserve(surface.positions.size());
    // Given pattern places count only when there is one for each position; otherwise the whole
    // surface goes without.
    const bool laid = surface.patternAt.size() == surface.positions.size();
    for (std::size_t i = 0; i < surface.positions.size(); ++i) {
        const PatternPoint at = laid ? surface.patternAt[i] : PatternPoint{};
        // Normals are read by the position's index, so a surface must bring at least as many
        // normals as positions.
        vertices.push_back({surface.positions[i], surface.normals[i], {at.along, at.up, laid ? 1.0f : 0.0f}});
    }
    const MaterialLook look = lookOf(surface.material, surface.colour);
    group.colour = {look.red, look.green, look.blue, look.glow};
    group.finish = {look.specular, look.shininess, static_cast<float>(look.pattern), look.tile};
    group.part = partOf(surface);

    glBindVertexArray(group.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, group.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(slots_.position);
    glVertexAttribPointer(slots_.position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(slots_.normal);
    glVertexAttribPointer(slots_.normal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(slots_.patternAt);
    glVertexAttribPointer(slots_.patternAt, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, patternAt)));
    // Placement, colour and finish are the same for the whole group: constant attributes.
    for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(slots_.model + column);
    glDisableVertexAttribArray(slots_.colour);
    glDisableVertexAttribArray(slots_.finish);
    // The vertex array remembers this binding, so it must be bound here and let go before the
    // index buffer could be unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return group;
}

void StaticBatch::draw(Part part, Shading shading, const Mat4& viewProjection,
                       const KeptSide& kept) const {
    if (groups_.empty()) return;
    // The identity as four columns, since the vertices are already in world space. Constant
    // attributes belong to the context, not to the vertex array, so they are set anew for each
    // draw.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(slots_.model + column, column == 0, column == 1, column == 2, column == 3);
    for (const Group& group : groups_) {
        const bool patterned = group.finish[2] != 0;
        if (group.part != part || (shading != Shading::Any && patterned != (shading == Shading::Patterned)))
            continue;
        glVertexAttrib4f(slots_.colour, group.colour[0], group.colour[1], group.colour[2], group.colour[3]);
        glVertexAttrib4f(slots_.finish, group.finish[0], group.finish[1], group.finish[2], group.finish[3]);
        glBindVertexArray(group.vertexArray.get());
        // Neighbouring tiles in view are drawn in one call.
        std::uint32_t first = 0, count = 0;
        // Draws the run gathered so far, if any. The offset is in bytes: a run starting at index 6
        // begins at byte 24.
        const auto flush = [&] {
            if (count > 0)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
            count = 0;
        };
        for (const Tile& tile : group.tiles) {
            if (!boxReaches(kept, tile.low, tile.high) || !boxInView(viewProjection, tile.low, tile.high)) {
                flush();
                continue;
            }
            if (count == 0) first = tile.first;
            // Adding counts is enough because the next tile starts where this one ends. With tiles
            // of 6, 9 and 3 indices and the middle one hidden, the calls cover 6 from 0 and 3 from
            // 15.
            count += tile.count;
        }
        // A run that reaches the last tile has no hidden tile after it to end it.
        flush();
    }
    glBindVertexArray(0);
}

}  // namespace velorin
