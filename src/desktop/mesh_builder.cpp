#include "desktop/mesh_builder.h"

#include <cmath>

namespace velorin {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 24;
constexpr int kSphereStacks = 12;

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
    const float around = 2 * kPi * static_cast<float>(slice) / kRoundSegments;
    return {std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around)};
}

MeshData sphere() {
    MeshData mesh;
    constexpr int columns = kRoundSegments + 1;
    for (int stack = 0; stack <= kSphereStacks; ++stack)
        for (int slice = 0; slice < columns; ++slice) {
            const Vec3 unit = spherePoint(stack, slice);
            add(mesh, unit * 0.5f, unit);
        }
    const auto at = [](int stack, int slice) {
        return static_cast<std::uint32_t>(stack * columns + slice);
    };
    for (int stack = 0; stack < kSphereStacks; ++stack)
        for (int slice = 0; slice < kRoundSegments; ++slice) {
            triangle(mesh, at(stack + 1, slice), at(stack, slice), at(stack, slice + 1));
            triangle(mesh, at(stack + 1, slice), at(stack, slice + 1), at(stack + 1, slice + 1));
        }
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
    }
    return box();
}

}  // namespace velorin
