#include "desktop/scene_renderer.h"

#include <cmath>
#include <cstddef>

#include "desktop/mesh_builder.h"
#include "desktop/viewpoint.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace {

constexpr GLsizei kShadowSize = 512;
// The shadowed square around what the eye looks at, in metres.
constexpr float kShadowHalfWidth = 40;
constexpr float kShadowFocusAhead = 20;
constexpr float kNear = 0.1f;
constexpr float kFar = 600;
// Towards the sun: high in the sky, a little behind the usual view so shadows fall forward.
const Vec3 kSunDirection = [] {
    const Vec3 d{0.35f, 0.85f, -0.4f};
    return d * (1 / length(d));
}();

constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kModel = 2;  // four columns: 2..5
constexpr GLuint kColour = 6;
constexpr GLuint kFinish = 7;

// Light that depends only on the surface's facing is worked out per vertex: the sun is a
// direction, so it is exact on the flat faces that most of a street is made of. The pixels
// only look up the shadow and the haze, which keeps software rendering fast.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 finish;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform vec3 sunDirection;
uniform vec3 eye;
uniform vec3 sky;
out vec3 fromEye;
out vec3 shadowPosition;
out vec3 ambientLight;
out vec3 sunLight;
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
    vec3 sun = base * vec3(0.8, 0.77, 0.7) * max(facing, 0.0) + vec3(facing > 0.0 ? highlight : 0.0);
    // Glowing surfaces (lamps) show their own colour, unlit and unshadowed.
    ambientLight = mix(ambient, base, colour.a);
    sunLight = sun * (1.0 - colour.a);
    // The sun's projection is orthographic: its depth map coordinates interpolate linearly.
    float bias = 0.0004 + 0.0015 * (1.0 - max(facing, 0.0));
    shadowPosition = (lightViewProjection * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 fromEye;
in vec3 shadowPosition;
in vec3 ambientLight;
in vec3 sunLight;
uniform sampler2DShadow shadowMap;
uniform vec3 sky;
out vec4 fragment;
void main() {
    // Outside the map the border reads as open sky; the linear filter blends four texels.
    float shade = texture(shadowMap, shadowPosition);
    float distance2 = dot(fromEye, fromEye);
    float haze = distance2 / (distance2 + 90000.0);
    fragment = vec4(mix(ambientLight + sunLight * shade, sky, haze), 1.0);
}
)";

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 lightViewProjection;
void main() { gl_Position = lightViewProjection * model * vec4(position, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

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
    Result<ShaderProgram> depth = ShaderProgram::build("shadow", kDepthVertex, kDepthFragment);
    if (!depth) return depth.error();
    std::unique_ptr<SceneRenderer> renderer(
        new SceneRenderer(std::move(lit.value()), std::move(depth.value())));
    renderer->uploadMeshes();
    renderer->createShadowMap();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return Error{"the driver cannot render the shadow map"};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return renderer;
}

SceneRenderer::SceneRenderer(ShaderProgram lit, ShaderProgram depth)
    : lit_(std::move(lit)), depth_(std::move(depth)) {}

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

void SceneRenderer::createShadowMap() {
    shadowMap_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowTarget_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(),
                           0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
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

void SceneRenderer::drawBatches(bool casters) const {
    for (const Batch& batch : batches_) {
        // Planes and the ground take shadows but have nothing to cast.
        if (casters && (batch.layer == Layer::Ground || batch.mesh == Mesh::Plane)) continue;
        const auto count = static_cast<GLsizei>(list_.of(batch.mesh, batch.layer).size());
        if (count == 0) continue;
        glBindVertexArray(batch.vertexArray.get());
        glDrawElementsInstanced(GL_TRIANGLES,
                                meshes_[static_cast<std::size_t>(batch.mesh)].indexCount,
                                GL_UNSIGNED_INT, nullptr, count);
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawShadows(const Mat4& lightViewProjection) const {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.get());
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Planes and thin boxes cast from both faces; the offset keeps surfaces off themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    uniform(depth_.uniform("lightViewProjection"), lightViewProjection);
    drawBatches(true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawLit(const Viewpoint& view, const Mat4& viewProjection,
                            const Mat4& lightViewProjection, WindowSize size) const {
    glViewport(0, 0, size.width, size.height);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit_.use();
    uniform(lit_.uniform("viewProjection"), viewProjection);
    uniform(lit_.uniform("lightViewProjection"), lightViewProjection);
    uniform(lit_.uniform("sunDirection"), kSunDirection);
    uniform(lit_.uniform("eye"), view.eye);
    glUniform3f(lit_.uniform("sky"), kSky[0], kSky[1], kSky[2]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glUniform1i(lit_.uniform("shadowMap"), 0);
    drawBatches(false);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::draw(Scene* scene, WindowSize size) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene || size.width <= 0 || size.height <= 0) return;
    list_.collect(*scene);
    if (list_.size() == 0) return;
    const Viewpoint view = viewpointOf(*scene);
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const Mat4 viewProjection =
        perspective(view.fov, aspect, kNear, kFar) * viewFrom(view.eye, view.rotation);
    Vec3 ahead = rotate(view.rotation, {0, 0, 1});
    ahead.y = 0;
    const float flat = length(ahead);
    const Vec3 focus = view.eye + (flat > 1e-3f ? ahead * (kShadowFocusAhead / flat) : Vec3{});
    const Mat4 lightViewProjection =
        orthographic(kShadowHalfWidth, 1, 300) *
        lookAlong(focus + kSunDirection * 150, kSunDirection * -1);
    uploadInstances();
    drawShadows(lightViewProjection);
    drawLit(view, viewProjection, lightViewProjection, size);
}

}  // namespace velorin
