#include "desktop/scene_renderer.h"

#include <cmath>
#include <cstddef>

#include "desktop/mesh_builder.h"
#include "desktop/viewpoint.h"
#include "platform/engine/scene.h"

namespace velorin {

namespace {

constexpr GLsizei kShadowSize = 1024;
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

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 finish;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 lightPosition;
out vec4 surfaceColour;
out vec4 surfaceFinish;
void main() {
    vec4 world = model * vec4(position, 1.0);
    // The inverse transpose of rotation times scale, without an inverse.
    mat3 m = mat3(model);
    mat3 n = mat3(m[0] / max(dot(m[0], m[0]), 1e-8), m[1] / max(dot(m[1], m[1]), 1e-8),
                  m[2] / max(dot(m[2], m[2]), 1e-8));
    worldPosition = world.xyz;
    worldNormal = n * normal;
    lightPosition = lightViewProjection * world;
    surfaceColour = colour;
    surfaceFinish = finish;
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 lightPosition;
in vec4 surfaceColour;
in vec4 surfaceFinish;
uniform sampler2DShadow shadowMap;
uniform vec3 sunDirection;
uniform vec3 eye;
uniform vec3 sky;
out vec4 fragment;
float sunlight(float slope) {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * slope;
    // One comparison: the linear filter already blends the four nearest texels.
    return texture(shadowMap, vec3(p.xy, p.z - bias));
}
void main() {
    vec3 n = normalize(worldNormal);
    vec3 toEye = normalize(eye - worldPosition);
    if (dot(n, toEye) < 0.0) n = -n;
    float facing = dot(n, sunDirection);
    float shade = facing > 0.0 ? sunlight(1.0 - facing) : 0.0;
    vec3 base = surfaceColour.rgb;
    vec3 ground = vec3(0.32, 0.3, 0.26);
    vec3 ambient = mix(ground, sky, 0.5 + 0.5 * n.y) * 0.8;
    vec3 direct = vec3(1.0, 0.96, 0.88) * max(facing, 0.0) * shade * 0.8;
    vec3 halfway = normalize(sunDirection + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), surfaceFinish.y) * surfaceFinish.x * shade;
    vec3 lit = base * (ambient + direct) + vec3(highlight * 0.5);
    lit = mix(lit, base, surfaceColour.a);
    float haze = 1.0 - exp(-length(eye - worldPosition) * 0.004);
    fragment = vec4(mix(lit, sky, haze * haze), 1.0);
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
        mesh.vertexArray = makeVertexArray();
        mesh.vertices = makeBuffer();
        mesh.indices = makeBuffer();
        mesh.instances = makeBuffer();
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(mesh.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.get());
        for (GLuint column = 0; column < 4; ++column)
            instanceAttribute(kModel + column, 4, column * 4 * sizeof(float));
        instanceAttribute(kColour, 4, offsetof(DrawInstance, colour));
        instanceAttribute(kFinish, 4, offsetof(DrawInstance, finish));
    }
    glBindVertexArray(0);
}

void SceneRenderer::createShadowMap() {
    shadowMap_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const std::span<const DrawInstance> instances = list_.of(static_cast<Mesh>(i));
        if (instances.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, meshes_[i].instances.get());
        // A fresh store each frame, so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()),
                     instances.data(), GL_STREAM_DRAW);
    }
}

void SceneRenderer::drawMeshes() const {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const auto count = static_cast<GLsizei>(list_.of(static_cast<Mesh>(i)).size());
        if (count == 0) continue;
        glBindVertexArray(meshes_[i].vertexArray.get());
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[i].indexCount, GL_UNSIGNED_INT, nullptr,
                                count);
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
    drawMeshes();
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
    drawMeshes();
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
