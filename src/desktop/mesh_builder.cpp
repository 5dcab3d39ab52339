#include "desktop/mesh_builder.h"

#include <cmath>
#include <span>
#include <utility>

namespace velorin {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 24;
// Spheres are mostly tree crowns, many to a street and drawn twice (lit and as a shadow): a
// coarser mesh, lit per vertex, still reads as round at their size on the screen.
constexpr int kSphereStacks = 8;
constexpr int kSphereSlices = 16;

std::uint32_t add(MeshData& mesh, Vec3 position, Vec3 normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A square of side 1 centred at `centre`, facing `normal` = u × v.
void square(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v) {
    const Vec3 normal = cross(u, v);
    const std::uint32_t a = add(mesh, centre - u * 0.5f - v * 0.5f, normal);
    const std::uint32_t b = add(mesh, centre + u * 0.5f - v * 0.5f, normal);
    const std::uint32_t c = add(mesh, centre + u * 0.5f + v * 0.5f, normal);
    const std::uint32_t d = add(mesh, centre - u * 0.5f + v * 0.5f, normal);
    triangle(mesh, a, b, c);
    triangle(mesh, a, c, d);
}

MeshData box() {
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    MeshData mesh;
    square(mesh, x * 0.5f, y, z);
    square(mesh, x * -0.5f, z, y);
    square(mesh, y * 0.5f, z, x);
    square(mesh, y * -0.5f, x, z);
    square(mesh, z * 0.5f, x, y);
    square(mesh, z * -0.5f, y, x);
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    square(mesh, {}, {0, 0, 1}, {1, 0, 0});
    return mesh;
}

Vec3 rim(int segment, float height) {
    const float angle = 2 * kPi * static_cast<float>(segment) / kRoundSegments;
    return {0.5f * std::cos(angle), height, 0.5f * std::sin(angle)};
}

// Upright: its axis is y.
MeshData cylinder() {
    MeshData mesh;
    for (int i = 0; i < kRoundSegments; ++i) {
        const Vec3 b0 = rim(i, -0.5f), b1 = rim(i + 1, -0.5f);
        const Vec3 t0 = rim(i, 0.5f), t1 = rim(i + 1, 0.5f);
        const Vec3 n0{b0.x * 2, 0, b0.z * 2}, n1{b1.x * 2, 0, b1.z * 2};
        const std::uint32_t lower0 = add(mesh, b0, n0), upper0 = add(mesh, t0, n0);
        const std::uint32_t lower1 = add(mesh, b1, n1), upper1 = add(mesh, t1, n1);
        triangle(mesh, lower0, upper0, upper1);
        triangle(mesh, lower0, upper1, lower1);
        const std::uint32_t top = add(mesh, {0, 0.5f, 0}, {0, 1, 0});
        triangle(mesh, top, add(mesh, t1, {0, 1, 0}), add(mesh, t0, {0, 1, 0}));
        const std::uint32_t bottom = add(mesh, {0, -0.5f, 0}, {0, -1, 0});
        triangle(mesh, bottom, add(mesh, b0, {0, -1, 0}), add(mesh, b1, {0, -1, 0}));
    }
    return mesh;
}

// A cylinder lying on its side, its axle along x as a vehicle's wheels turn.
MeshData wheel() {
    MeshData mesh = cylinder();
    // A quarter turn about z: y goes to x, x to -y; a rotation keeps the winding.
    const auto turn = [](Vec3 v) { return Vec3{v.y, -v.x, v.z}; };
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position = turn(vertex.position);
        vertex.normal = turn(vertex.normal);
    }
    return mesh;
}

Vec3 spherePoint(int stack, int slice) {
    const float down = kPi * static_cast<float>(stack) / kSphereStacks;
    const float around = 2 * kPi * static_cast<float>(slice) / kSphereSlices;
    return {std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around)};
}

MeshData sphere() {
    MeshData mesh;
    constexpr int columns = kSphereSlices + 1;
    for (int stack = 0; stack <= kSphereStacks; ++stack)
        for (int slice = 0; slice < columns; ++slice) {
            const Vec3 unit = spherePoint(stack, slice);
            add(mesh, unit * 0.5f, unit);
        }
    const auto at = [](int stack, int slice) {
        return static_cast<std::uint32_t>(stack * columns + slice);
    };
    for (int stack = 0; stack < kSphereStacks; ++stack)
        for (int slice = 0; slice < kSphereSlices; ++slice) {
            triangle(mesh, at(stack + 1, slice), at(stack, slice), at(stack, slice + 1));
            triangle(mesh, at(stack + 1, slice), at(stack, slice + 1), at(stack + 1, slice + 1));
        }
    return mesh;
}


// A triangle with `normal` on each corner, wound counter-clockwise seen from where it faces.
void facet(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
    if (dot(cross(b - a, c - a), normal) < 0) std::swap(b, c);
    triangle(mesh, add(mesh, a, normal), add(mesh, b, normal), add(mesh, c, normal));
}

Vec3 unit(Vec3 v) { return v * (1 / length(v)); }

// A point of a profile seen from the side: z along the length (front +z), y up.
struct ProfilePoint {
    float z, y;
};

// A solid of a side profile (convex, in the unit square) swept across the width, its sides
// leaning in by `taper` of the width per unit of height, as car bodies narrow to the roof.
MeshData loft(std::span<const ProfilePoint> profile, float taper) {
    const auto halfWidth = [taper](float y) { return 0.5f - taper * (y + 0.5f); };
    const auto at = [&](const ProfilePoint& p, float side) {
        return Vec3{side * halfWidth(p.y), p.y, p.z};
    };
    MeshData mesh;
    const std::size_t n = profile.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ProfilePoint& p = profile[i];
        const ProfilePoint& q = profile[(i + 1) % n];
        area += p.z * q.y - q.z * p.y;
    }
    // Counter-clockwise in (z, y), an edge's outward side is to its right.
    const float turn = area > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const ProfilePoint& p = profile[i];
        const ProfilePoint& q = profile[(i + 1) % n];
        const Vec3 normal = unit(Vec3{0, -(q.z - p.z), q.y - p.y} * turn);
        const Vec3 a = at(p, -1), b = at(p, 1), c = at(q, 1), d = at(q, -1);
        facet(mesh, a, b, c, normal);
        facet(mesh, a, c, d, normal);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 normal = unit({side, taper, 0});
        for (std::size_t i = 1; i + 1 < n; ++i)
            facet(mesh, at(profile[0], side), at(profile[i], side), at(profile[i + 1], side),
                  normal);
    }
    return mesh;
}

// The lower body: flat floor, rounded nose, a bonnet falling slightly to the front.
MeshData hull() {
    constexpr ProfilePoint kProfile[] = {{-0.5f, 0.3f},   {-0.5f, -0.2f}, {-0.44f, -0.5f},
                                         {0.44f, -0.5f},  {0.5f, -0.22f}, {0.5f, 0.12f},
                                         {0.42f, 0.42f},  {0.3f, 0.5f},   {-0.42f, 0.5f}};
    return loft(kProfile, 0.06f);
}

// A saloon's glasshouse: raked windscreen, shorter rear window.
MeshData canopy() {
    constexpr ProfilePoint kProfile[] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.1f, 0.5f}, {-0.26f, 0.5f}};
    return loft(kProfile, 0.2f);
}

// A coupé's glasshouse: the roof runs down in one long slope to the tail.
MeshData fastback() {
    constexpr ProfilePoint kProfile[] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.14f, 0.5f}, {-0.06f, 0.5f}, {-0.3f, 0.2f}};
    return loft(kProfile, 0.22f);
}

// An upright cabin (jeeps, vans, hatchbacks): steep screen, near-vertical back.
MeshData cab() {
    constexpr ProfilePoint kProfile[] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.32f, 0.5f}, {-0.46f, 0.5f}};
    return loft(kProfile, 0.08f);
}

Vec3 onAxleCircle(float angle, float radius, float x) {
    return {x, radius * std::cos(angle), radius * std::sin(angle)};
}

// A closed ring about the x axle between two radii, as wide as the unit; coarser than a tyre,
// since a rim is small on the screen and there are four to a car.
void ring(MeshData& mesh, float inner, float outer) {
    constexpr int kSegments = 12;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
        const float mid = (a0 + a1) / 2;
        const Vec3 out = onAxleCircle(mid, 1, 0);
        for (const auto& [radius, normal] : {std::pair{outer, out}, std::pair{inner, -out}}) {
            const Vec3 a = onAxleCircle(a0, radius, -0.5f), b = onAxleCircle(a1, radius, -0.5f);
            const Vec3 c = onAxleCircle(a1, radius, 0.5f), d = onAxleCircle(a0, radius, 0.5f);
            facet(mesh, a, b, c, normal);
            facet(mesh, a, c, d, normal);
        }
        for (const float x : {-0.5f, 0.5f}) {
            const Vec3 a = onAxleCircle(a0, inner, x), b = onAxleCircle(a1, inner, x);
            const Vec3 c = onAxleCircle(a1, outer, x), d = onAxleCircle(a0, outer, x);
            facet(mesh, a, b, c, {x * 2, 0, 0});
            facet(mesh, a, c, d, {x * 2, 0, 0});
        }
    }
}

// A wheel's rim, axle along x: an outer band, a hub and five spokes, so that a turning
// wheel is seen to turn.
MeshData wheelRim() {
    MeshData mesh;
    ring(mesh, 0.4f, 0.5f);
    MeshData hub = box();
    for (MeshVertex& vertex : hub.vertices)
        vertex.position = {vertex.position.x, vertex.position.y * 0.3f, vertex.position.z * 0.3f};
    const auto appended = [&mesh](const MeshData& part) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
        for (const std::uint32_t index : part.indices) mesh.indices.push_back(base + index);
    };
    appended(hub);
    constexpr int kSpokes = 5;
    const MeshData spokeBox = box();
    for (int s = 0; s < kSpokes; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / kSpokes;
        const Vec3 along = onAxleCircle(angle, 1, 0), across = onAxleCircle(angle + kPi / 2, 1, 0);
        MeshData spoke = spokeBox;
        // A bar from inside the hub to inside the band, narrower than the gaps between.
        for (MeshVertex& vertex : spoke.vertices) {
            const Vec3 p = vertex.position, n = vertex.normal;
            vertex.position = Vec3{p.x * 0.8f, 0, 0} + along * (0.27f + p.y * 0.3f) + across * (p.z * 0.1f);
            vertex.normal = Vec3{n.x, 0, 0} + along * n.y + across * n.z;
        }
        appended(spoke);
    }
    return mesh;
}

// Upright, its point at the top: a conifer's crown.
MeshData cone() {
    MeshData mesh;
    const Vec3 apex{0, 0.5f, 0};
    for (int i = 0; i < kRoundSegments; ++i) {
        const Vec3 b0 = rim(i, -0.5f), b1 = rim(i + 1, -0.5f);
        // The side leans in by half a unit over a unit of height.
        const auto slope = [](Vec3 p) { return unit({p.x * 2, 0.5f, p.z * 2}); };
        const std::uint32_t top = add(mesh, apex, slope((b0 + b1) * 0.5f));
        const std::uint32_t s0 = add(mesh, b0, slope(b0)), s1 = add(mesh, b1, slope(b1));
        triangle(mesh, s0, top, s1);
        const std::uint32_t bottom = add(mesh, {0, -0.5f, 0}, {0, -1, 0});
        triangle(mesh, bottom, add(mesh, b0, {0, -1, 0}), add(mesh, b1, {0, -1, 0}));
    }
    return mesh;
}

// A flat disc facing up, for the soft shadow a car leaves where it touches the ground.
MeshData blob() {
    MeshData mesh;
    const std::uint32_t centre = add(mesh, {}, {0, 1, 0});
    for (int i = 0; i < kRoundSegments; ++i)
        triangle(mesh, centre, add(mesh, rim(i + 1, 0), {0, 1, 0}), add(mesh, rim(i, 0), {0, 1, 0}));
    return mesh;
}

}  // namespace

MeshData buildMesh(Mesh mesh) {
    switch (mesh) {
    case Mesh::Box: return box();
    case Mesh::Plane: return plane();
    case Mesh::Cylinder: return cylinder();
    case Mesh::Wheel: return wheel();
    case Mesh::Sphere: return sphere();
    case Mesh::Hull: return hull();
    case Mesh::Canopy: return canopy();
    case Mesh::Fastback: return fastback();
    case Mesh::Cab: return cab();
    case Mesh::Rim: return wheelRim();
    case Mesh::Cone: return cone();
    case Mesh::Blob: return blob();
    }
    return box();
}

}  // namespace velorin
