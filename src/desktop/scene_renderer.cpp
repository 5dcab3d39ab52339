#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/mesh_builder.h"
#include "desktop/viewpoint.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace {

// Shadows lie flat just above the ground and its markings (0 to 0.02 m), under the kerbs.
constexpr float kShadowHeight = 0.03f;
constexpr float kNear = 0.1f;
constexpr float kFar = 600;
// Towards the sun: high in the sky, a little behind the usual view so shadows fall forward.
const Vec3 kSunDirection = [] {
    const Vec3 d{0.35f, 0.85f, -0.4f};
    return d * (1 / length(d));
}();
const Vec3 kSunColour{0.8f, 0.77f, 0.7f};
// Stencil value of ground that takes shadows; a pixel it darkens goes up by one, so no other
// shadow darkens it again.
constexpr GLint kReceiver = 1;
// Distance at which the haze is half the sky, in metres.
constexpr float kHazeHalfway = 300;

constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kModel = 2;  // four columns: 2..5
constexpr GLuint kColour = 6;
constexpr GLuint kFinish = 7;

// Light depends only on the surface's facing, so it is worked out per vertex: the sun is a
// direction, so it is exact on the flat faces that most of a street is made of. The pixels
// only add the haze, which keeps software rendering fast.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 finish;
uniform mat4 viewProjection;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 eye;
uniform vec3 sky;
out vec3 fromEye;
out vec3 light;
void main() {
    vec4 world = model * vec4(position, 1.0);
    // The inverse transpose of rotation times scale, without an inverse.
    mat3 m = mat3(model);
    mat3 inverseScale = mat3(m[0] / max(dot(m[0], m[0]), 1e-8), m[1] / max(dot(m[1], m[1]), 1e-8),
                             m[2] / max(dot(m[2], m[2]), 1e-8));
    vec3 n = normalize(inverseScale * normal);
    fromEye = world.xyz - eye;
    vec3 toEye = normalize(-fromEye);
    // Planes are seen from both sides.
    if (dot(n, toEye) < 0.0) n = -n;
    float facing = dot(n, sunDirection);
    vec3 base = colour.rgb;
    vec3 ground = vec3(0.32, 0.3, 0.26);
    vec3 ambient = base * mix(ground, sky, 0.5 + 0.5 * n.y) * 0.8;
    float h = max(dot(n, normalize(sunDirection + toEye)), 0.0);
    float highlight = h / (finish.y - finish.y * h + h) * finish.x * 0.5;
    vec3 sun = base * sunColour * max(facing, 0.0) + vec3(facing > 0.0 ? highlight : 0.0);
    // Glowing surfaces (lamps) show their own colour, unlit.
    light = mix(ambient + sun, base, colour.a);
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 fromEye;
in vec3 light;
uniform vec3 sky;
uniform float hazeHalfway2;
out vec4 fragment;
void main() {
    float distance2 = dot(fromEye, fromEye);
    fragment = vec4(mix(light, sky, distance2 / (distance2 + hazeHalfway2)), 1.0);
}
)";

// A shape's shadow is the shape pressed flat along the sun onto the ground, drawn once per pixel
// as a darkening of what is there: far cheaper for a software renderer than a shadow map
// looked up by every pixel of the street.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
uniform vec3 sunDirection;
uniform vec3 eye;
uniform float height;
out vec3 fromEye;
void main() {
    vec4 world = model * vec4(position, 1.0);
    world.xyz -= sunDirection * ((world.y - height) / sunDirection.y);
    fromEye = world.xyz - eye;
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kShadowFragment = R"(#version 330 core
in vec3 fromEye;
uniform vec3 shade;
uniform float hazeHalfway2;
out vec4 fragment;
void main() {
    float distance2 = dot(fromEye, fromEye);
    // The haze veils shadows as it veils what they fall on.
    fragment = vec4(mix(shade, vec3(1.0), distance2 / (distance2 + hazeHalfway2)), 1.0);
}
)";

// What the sun adds to ground facing up, taken away: the ambient share of its light, per channel.
Vec3 groundShade(std::array<float, 3> sky) {
    const float facing = std::max(kSunDirection.y, 0.0f);
    const auto share = [&](float ambient, float sun) {
        return ambient * 0.8f / (ambient * 0.8f + sun * facing);
    };
    return {share(sky[0], kSunColour.x), share(sky[1], kSunColour.y),
            share(sky[2], kSunColour.z)};
}

void instanceAttribute(GLuint location, GLint floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

void uniform(GLint location, const Mat4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m.data());
}

void uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
    Result<ShaderProgram> lit = ShaderProgram::build("scene", kLitVertex, kLitFragment);
    if (!lit) return lit.error();
    Result<ShaderProgram> shadow = ShaderProgram::build("shadow", kShadowVertex, kShadowFragment);
    if (!shadow) return shadow.error();
    std::unique_ptr<SceneRenderer> renderer(
        new SceneRenderer(std::move(lit.value()), std::move(shadow.value())));
    renderer->uploadMeshes();
    return renderer;
}

SceneRenderer::SceneRenderer(ShaderProgram lit, ShaderProgram shadow)
    : lit_(std::move(lit)),
      shadow_(std::move(shadow)),
      statics_({kPosition, kNormal, kModel, kColour, kFinish}) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::uploadMeshes() {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshData data = buildMesh(static_cast<Mesh>(i));
        MeshBuffers& mesh = meshes_[i];
        mesh.vertices = makeBuffer();
        mesh.indices = makeBuffer();
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Details before ground; within a layer, every mesh in turn.
    for (const Layer layer : {Layer::Detail, Layer::Ground})
        for (const Mesh mesh : {Mesh::Box, Mesh::Cylinder, Mesh::Wheel, Mesh::Sphere, Mesh::Plane})
            batches_.push_back(makeBatch(mesh, layer));
}

SceneRenderer::Batch SceneRenderer::makeBatch(Mesh mesh, Layer layer) const {
    const MeshBuffers& geometry = meshes_[static_cast<std::size_t>(mesh)];
    Batch batch{mesh, layer, makeVertexArray(), makeBuffer()};
    glBindVertexArray(batch.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertices.get());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.get());
    glBindBuffer(GL_ARRAY_BUFFER, batch.instances.get());
    for (GLuint column = 0; column < 4; ++column)
        instanceAttribute(kModel + column, 4, column * 4 * sizeof(float));
    instanceAttribute(kColour, 4, offsetof(DrawInstance, colour));
    instanceAttribute(kFinish, 4, offsetof(DrawInstance, finish));
    glBindVertexArray(0);
    return batch;
}

void SceneRenderer::uploadInstances() {
    for (const Batch& batch : batches_) {
        const std::span<const DrawInstance> instances = list_.of(batch.mesh, batch.layer);
        if (instances.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, batch.instances.get());
        // A fresh store each frame, so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()),
                     instances.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool SceneRenderer::receivesShadows(const Batch& batch) {
    return batch.layer == Layer::Ground || batch.mesh == Mesh::Plane;
}

void SceneRenderer::drawBatch(const Batch& batch) const {
    const auto count = static_cast<GLsizei>(list_.of(batch.mesh, batch.layer).size());
    if (count == 0) return;
    glBindVertexArray(batch.vertexArray.get());
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[static_cast<std::size_t>(batch.mesh)].indexCount,
                            GL_UNSIGNED_INT, nullptr, count);
}

void SceneRenderer::useView(const ShaderProgram& program, const Viewpoint& view,
                            const Mat4& viewProjection) {
    program.use();
    uniform(program.uniform("viewProjection"), viewProjection);
    uniform(program.uniform("sunDirection"), kSunDirection);
    uniform(program.uniform("eye"), view.eye);
    glUniform1f(program.uniform("hazeHalfway2"), kHazeHalfway * kHazeHalfway);
}

// Every pixel keeps in the stencil whether the surface seen there takes shadows.
void SceneRenderer::drawLit(const Viewpoint& view, const Mat4& viewProjection) const {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    useView(lit_, view, viewProjection);
    uniform(lit_.uniform("sunColour"), kSunColour);
    glUniform3f(lit_.uniform("sky"), kSky[0], kSky[1], kSky[2]);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    statics_.draw(StaticBatch::Part::Standing, viewProjection);
    for (const Batch& batch : batches_) {
        glStencilFunc(GL_ALWAYS, receivesShadows(batch) ? kReceiver : 0, 0xff);
        drawBatch(batch);
    }
    glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
    statics_.draw(StaticBatch::Part::Lying, viewProjection);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Pressed flat, a shape's faces overlap one another and other shapes' shadows; the stencil
// lets each pixel of receiving ground darken once.
void SceneRenderer::drawShadows(const Viewpoint& view, const Mat4& viewProjection) const {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glStencilFunc(GL_EQUAL, kReceiver, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    useView(shadow_, view, viewProjection);
    glUniform1f(shadow_.uniform("height"), kShadowHeight);
    uniform(shadow_.uniform("shade"), groundShade(kSky));
    for (const Batch& batch : batches_)
        if (!receivesShadows(batch)) drawBatch(batch);
    statics_.draw(StaticBatch::Part::Standing, viewProjection);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::fill(WindowSize size, std::array<float, 3> colour) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(colour[0], colour[1], colour[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void SceneRenderer::draw(Scene* scene, WindowSize size) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glClearStencil(0);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!scene || size.width <= 0 || size.height <= 0) return;
    list_.collect(*scene);
    statics_.follow(*scene);
    if (list_.size() == 0) return;
    const Viewpoint view = viewpointOf(*scene);
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const Mat4 viewProjection =
        perspective(view.fov, aspect, kNear, kFar) * viewFrom(view.eye, view.rotation);
    uploadInstances();
    glEnable(GL_STENCIL_TEST);
    drawLit(view, viewProjection);
    drawShadows(view, viewProjection);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace velorin
