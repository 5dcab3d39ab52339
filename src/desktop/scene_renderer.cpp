#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/mesh_builder.h"
#include "desktop/sky_outline.h"
#include "desktop/surface_pattern.h"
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
// The sky straight up; the haze at the horizon is SceneRenderer::kSky.
const Vec3 kZenith{0.3f, 0.5f, 0.82f};
// The light the whole sky sheds on what faces it: bluer than the haze at the horizon.
constexpr std::array<float, 3> kSkylight{0.58f, 0.75f, 0.93f};
// Metres at which patterns have faded to their mean colour: near for the ground, whose fine
// grain would glitter, so that ground beyond it is drawn without the pattern's texture read;
// far for walls, whose windows read from afar.
constexpr float kGroundPatternReach = 60;
constexpr float kWallPatternReach = 200;
// Metres at which shadows have faded out: casters beyond it are left out of the shadow pass.
constexpr float kShadowReach = 200;
// Texels a side of each surface pattern: small enough for a software renderer's caches.
constexpr int kPatternSize = 128;

constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kModel = 2;  // four columns: 2..5
constexpr GLuint kColour = 6;
constexpr GLuint kFinish = 7;
// Where the network's façades lay their pattern; the shapes' meshes leave it at (0, 0, 0, 1).
constexpr GLuint kPatternAt = 8;

// Light depends only on the surface's facing, so it is worked out per vertex: the sun is a
// direction, so it is exact on the flat faces that most of a street is made of. The pixels
// only add the surface's pattern and the haze, which keeps software rendering fast.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 finish;
layout(location = 8) in vec3 patternAt;
uniform mat4 viewProjection;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 eye;
uniform vec3 skylight;
// Which side of a plane is drawn: a pattern's surfaces are split where it has faded.
uniform vec4 keptSide;
out vec3 fromEye;
out vec3 light;
out vec2 surface;
flat out float pattern;
#ifdef GLASS
flat out vec3 paint;
#endif
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_ClipDistance[0] = dot(keptSide, world);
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
    vec3 ground = vec3(0.32, 0.3, 0.26);
    vec3 ambient = mix(ground, skylight, 0.5 + 0.5 * n.y) * 0.8;
    float h = max(dot(n, normalize(sunDirection + toEye)), 0.0);
    float highlight = h / (finish.y - finish.y * h + h) * finish.x * 0.5;
    vec3 lit = ambient + sunColour * max(facing, 0.0);
    vec3 shine = vec3(facing > 0.0 ? highlight : 0.0);
    // Glowing surfaces (lamps) show their own colour, unlit.
    light = mix(colour.rgb * lit + shine, colour.rgb, colour.a);
    // Ground is patterned in world metres, so neighbouring pieces join; a wall along its
    // own width from its corner, and by height from the street, so storeys line up; a
    // generated façade where its mesh lays it.
    vec3 fromCorner = (position + 0.5) * vec3(length(m[0]), length(m[1]), length(m[2]));
    surface = patternAt.z > 0.5 ? patternAt.xy
              : abs(normal.y) > 0.5 ? world.xz
                                    : vec2(abs(normal.x) > 0.5 ? fromCorner.z : fromCorner.x, world.y);
    surface /= max(finish.w, 0.01);
    pattern = finish.z;
#ifdef GLASS
    paint = colour.rgb;
#endif
    gl_Position = viewProjection * world;
}
)";

// Compiled three times: without PATTERNED for plain surfaces, whose pixels then skip the
// texture read; with it for patterned ones; and with GLASS too for walls, whose windows keep
// the glass's own colour instead of taking the paint's.
constexpr const char* kLitFragment = R"(
in vec3 fromEye;
in vec3 light;
in vec2 surface;
flat in float pattern;
#ifdef GLASS
flat in vec3 paint;
#endif
uniform vec3 sky;
uniform float hazeHalfway2;
uniform float patternGain;
uniform sampler2D patterns;
uniform float patternCount;
// One over the squared distance at which a pattern has faded to its mean.
uniform float patternFade;
out vec4 fragment;
void main() {
    float distance2 = dot(fromEye, fromEye);
    float haze = distance2 / (distance2 + hazeHalfway2);
#ifdef PATTERNED
    // The patterns lie one above the other; each repeats within its own band.
    vec2 at = vec2(fract(surface.x), (fract(surface.y) + pattern) / patternCount);
    vec4 texel = texture(patterns, at);
    vec3 shade = texel.rgb * patternGain;
#ifdef GLASS
    shade = mix(shade, shade / max(paint, vec3(0.05)), texel.a);
#endif
    // Far off, patterns fade to their mean, so that the single texel a pixel takes does not
    // glitter.
    vec3 seen = light * mix(shade, vec3(1.0), min(distance2 * patternFade, 1.0));
#else
    vec3 seen = light;
#endif
    fragment = vec4(mix(seen, sky, haze), 1.0);
}
)";

// What a lit program's pixels wear.
enum class Wear { Plain, Pattern, PatternAndGlass };

std::string litSource(Wear wear, const char* body) {
    return std::string("#version 330 core\n") + (wear != Wear::Plain ? "#define PATTERNED\n" : "") +
           (wear == Wear::PatternAndGlass ? "#define GLASS\n" : "") + body;
}

Result<ShaderProgram> litProgram(std::string_view name, Wear wear) {
    return ShaderProgram::build(name, litSource(wear, kLitVertex).c_str(),
                                litSource(wear, kLitFragment).c_str());
}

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
// One over the squared distance at which shadows have faded out.
uniform float shadowFade;
out vec4 fragment;
void main() {
    // Shadows fade with distance, sooner than the haze veils what they fall on, and are gone
    // where the shadow pass stops drawing them.
    fragment = vec4(mix(shade, vec3(1.0), min(dot(fromEye, fromEye) * shadowFade, 1.0)), 1.0);
}
)";

// Where a car meets the ground the sky's light is shut out too: a soft dark pool, darkest in
// the middle, laid flat on the ground under a blob shape whatever the car's height.
constexpr const char* kContactVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
uniform float height;
out vec2 across;
void main() {
    vec4 world = model * vec4(position, 1.0);
    world.y = height;
    across = position.xz * 2.0;
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kContactFragment = R"(#version 330 core
in vec2 across;
out vec4 fragment;
void main() {
    float reach = dot(across, across);
    float dark = 0.6 * (1.0 - smoothstep(0.15, 1.0, reach));
    fragment = vec4(vec3(1.0 - dark), 1.0);
}
)";

// The sky behind everything: pale haze at the horizon deepening overhead, and the sun with its
// glare. Drawn last, at the far plane, so only the pixels nothing else covers pay for it, and
// only above the horizon: below it the sky is the haze the picture was cleared to.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform vec3 right;
uniform vec3 up;
uniform vec3 ahead;
uniform vec2 corners[5];
out vec3 ray;
void main() {
    vec2 corner = corners[gl_VertexID];
    ray = ahead + corner.x * right + corner.y * up;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 ray;
uniform vec3 sky;
uniform vec3 zenith;
uniform vec3 sunDirection;
out vec4 fragment;
void main() {
    vec3 d = normalize(ray);
    float overhead = clamp(d.y, 0.0, 1.0);
    vec3 colour = mix(sky, zenith, overhead * (2.0 - overhead));
    float towardsSun = max(dot(d, sunDirection), 0.0);
    // The glare as a power by squaring, far cheaper per pixel than pow on a software renderer.
    float t4 = towardsSun * towardsSun;
    t4 *= t4;
    float t8 = t4 * t4;
    colour += vec3(1.0, 0.92, 0.75) * (t8 * t8 * t8 * 0.4);
    colour = mix(colour, vec3(1.0, 0.98, 0.9), smoothstep(0.9994, 0.9997, towardsSun));
    fragment = vec4(colour, 1.0);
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
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

void uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

Result<SceneRenderer::Programs> SceneRenderer::buildPrograms() {
    Result<ShaderProgram> lit = litProgram("scene", Wear::Pattern);
    if (!lit) return lit.error();
    Result<ShaderProgram> walls = litProgram("walls", Wear::PatternAndGlass);
    if (!walls) return walls.error();
    Result<ShaderProgram> plain = litProgram("plain scene", Wear::Plain);
    if (!plain) return plain.error();
    Result<ShaderProgram> shadow = ShaderProgram::build("shadow", kShadowVertex, kShadowFragment);
    if (!shadow) return shadow.error();
    Result<ShaderProgram> contact =
        ShaderProgram::build("contact shadow", kContactVertex, kContactFragment);
    if (!contact) return contact.error();
    Result<ShaderProgram> sky = ShaderProgram::build("sky", kSkyVertex, kSkyFragment);
    if (!sky) return sky.error();
    return Programs{std::move(lit.value()),     std::move(walls.value()),
                    std::move(plain.value()),   std::move(shadow.value()),
                    std::move(contact.value()), std::move(sky.value())};
}

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
    Result<Programs> programs = buildPrograms();
    if (!programs) return programs.error();
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer(std::move(programs.value())));
    renderer->uploadMeshes();
    renderer->uploadPatterns();
    return renderer;
}

SceneRenderer::SceneRenderer(Programs programs)
    : programs_(std::move(programs)),
      noVertices_(makeVertexArray()),
      statics_({kPosition, kNormal, kModel, kColour, kFinish, kPatternAt}) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::uploadPatterns() {
    std::vector<std::uint8_t> atlas;
    for (int layer = 0; layer < kPatternCount; ++layer) {
        const std::vector<std::uint8_t> texels =
            buildPattern(static_cast<Pattern>(layer), kPatternSize);
        atlas.insert(atlas.end(), texels.begin(), texels.end());
    }
    patterns_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, patterns_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPatternSize, kPatternSize * kPatternCount, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    // The nearest texel, with no mipmaps: a software renderer samples it at a fraction of the
    // cost of a filtered look-up, and the shader fades patterns out before they could glitter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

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
    // Plain details, patterned details, then ground; within a layer, every mesh in turn. The
    // ground is all in the patterned batches, so its pieces keep their order.
    for (const bool patterned : {false, true})
        for (const Layer layer : {Layer::Detail, Layer::Small, Layer::Ground}) {
            if (layer == Layer::Ground && !patterned) continue;
            for (std::size_t mesh = 0; mesh < DrawList::kMeshCount; ++mesh)
                batches_.push_back(makeBatch(static_cast<Mesh>(mesh), layer, patterned));
        }
}

SceneRenderer::Batch SceneRenderer::makeBatch(Mesh mesh, Layer layer, bool patterned) const {
    const MeshBuffers& geometry = meshes_[static_cast<std::size_t>(mesh)];
    Batch batch{mesh, layer, patterned, makeVertexArray(), makeBuffer()};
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

namespace {

struct Box {
    Vec3 low, high;
};

// The box round an instance of a mesh (all fit the unit cube) and the shadow it casts on the
// ground.
Box reachOf(const DrawInstance& instance) {
    const Mat4& m = instance.model;
    Vec3 low{}, high{};
    for (int row = 0; row < 3; ++row) {
        const float reach = 0.5f * (std::abs(m[0][row]) + std::abs(m[1][row]) + std::abs(m[2][row]));
        const float centre = m[3][row];
        float& lowSide = row == 0 ? low.x : row == 1 ? low.y : low.z;
        float& highSide = row == 0 ? high.x : row == 1 ? high.y : high.z;
        lowSide = centre - reach;
        highSide = centre + reach;
    }
    // The shadow lies along the sun from every point, furthest from the highest.
    const float along = std::max(high.y - kShadowHeight, 0.0f) / kSunDirection.y;
    const float dx = -kSunDirection.x * along, dz = -kSunDirection.z * along;
    return {{std::min(low.x, low.x + dx), std::min(low.y, kShadowHeight), std::min(low.z, low.z + dz)},
            {std::max(high.x, high.x + dx), high.y, std::max(high.z, high.z + dz)}};
}

}  // namespace

// Of a batch's instances in view, those whose shadow can fall within the shadows' reach come
// first: the shadow pass draws only them.
void SceneRenderer::uploadInstances(const Mat4& viewProjection, const KeptSide& shadowsReach) {
    for (Batch& batch : batches_) {
        inView_.clear();
        beyondShadows_.clear();
        for (const DrawInstance& instance : list_.of(batch.mesh, batch.layer)) {
            const bool patterned = batch.layer == Layer::Ground || instance.finish[2] != 0;
            if (patterned != batch.patterned) continue;
            const Box box = reachOf(instance);
            if (!boxInView(viewProjection, box.low, box.high)) continue;
            (boxReaches(shadowsReach, box.low, box.high) ? inView_ : beyondShadows_).push_back(instance);
        }
        batch.shadowCount = static_cast<GLsizei>(inView_.size());
        inView_.insert(inView_.end(), beyondShadows_.begin(), beyondShadows_.end());
        batch.count = static_cast<GLsizei>(inView_.size());
        if (inView_.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, batch.instances.get());
        // A fresh store each frame, so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(inView_.size() * sizeof(DrawInstance)),
                     inView_.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool SceneRenderer::receivesShadows(const Batch& batch) {
    return batch.layer == Layer::Ground || batch.mesh == Mesh::Plane;
}

namespace {
// A blob is not a surface but the shadow under one.
bool isContact(Mesh mesh) { return mesh == Mesh::Blob; }
}  // namespace

void SceneRenderer::drawBatch(const Batch& batch, GLsizei count) const {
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

void SceneRenderer::drawBatches(Shading shading, bool ground) const {
    for (const Batch& batch : batches_) {
        if (isContact(batch.mesh) || batch.patterned != (shading == Shading::Patterned) ||
            (batch.layer == Layer::Ground) != ground)
            continue;
        glStencilFunc(GL_ALWAYS, receivesShadows(batch) ? kReceiver : 0, 0xff);
        drawBatch(batch, batch.count);
    }
}

// `kept` is the side of the plane that the program in use keeps: the network's tiles wholly
// beyond it are not handed to the driver at all.
void SceneRenderer::drawStage(Stage stage, Shading shading, const Mat4& viewProjection,
                              const KeptSide& kept) const {
    switch (stage) {
    case Stage::Standing:
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        statics_.draw(StaticBatch::Part::Standing, shading, viewProjection, kept);
        drawBatches(shading, false);
        break;
    case Stage::Lying:
        glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
        statics_.draw(StaticBatch::Part::Lying, shading, viewProjection, kept);
        break;
    case Stage::Ground: drawBatches(shading, true); break;
    case Stage::Land:
        glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
        statics_.draw(StaticBatch::Part::Land, shading, viewProjection, kept);
        break;
    }
}

namespace {

// The side of the plane `reach` metres ahead of the eye that the eye is on.
KeptSide nearSide(const Viewpoint& view, float reach) {
    const Vec3 ahead = rotate(view.rotation, {0, 0, 1});
    return {-ahead.x, -ahead.y, -ahead.z, reach + dot(ahead, view.eye)};
}

KeptSide farSide(const Viewpoint& view, float reach) {
    const KeptSide near = nearSide(view, reach);
    return {-near[0], -near[1], -near[2], -near[3]};
}

const KeptSide& keep(const ShaderProgram& program, const KeptSide& side) {
    program.use();
    glUniform4fv(program.uniform("keptSide"), 1, side.data());
    return side;
}

}  // namespace

void SceneRenderer::prepareLit(const Viewpoint& view, const Mat4& viewProjection) const {
    for (const ShaderProgram* program : {&programs_.plain, &programs_.lit, &programs_.walls}) {
        useView(*program, view, viewProjection);
        uniform(program->uniform("sunColour"), kSunColour);
        glUniform3f(program->uniform("sky"), kSky[0], kSky[1], kSky[2]);
        glUniform3f(program->uniform("skylight"), kSkylight[0], kSkylight[1], kSkylight[2]);
        glUniform1f(program->uniform("patternGain"), kPatternGain);
        glUniform1i(program->uniform("patterns"), 0);
        glUniform1f(program->uniform("patternCount"), static_cast<float>(kPatternCount));
    }
    programs_.lit.use();
    glUniform1f(programs_.lit.uniform("patternFade"), 1 / (kGroundPatternReach * kGroundPatternReach));
    programs_.walls.use();
    glUniform1f(programs_.walls.uniform("patternFade"), 1 / (kWallPatternReach * kWallPatternReach));
}

// Every pixel keeps in the stencil whether the surface seen there takes shadows. Nearer layers
// go first, so that the depth test spares shading what they hide: what stands, the roads and
// pavements, the lessons' ground, and last the land under all of it. Ground beyond the reach
// of its patterns is drawn by the plain program, which reads no texture.
void SceneRenderer::drawLit(const Viewpoint& view, const Mat4& viewProjection) const {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    prepareLit(view, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, patterns_.get());
    glEnable(GL_CLIP_DISTANCE0);
    for (const Stage stage : {Stage::Standing, Stage::Lying, Stage::Ground, Stage::Land}) {
        const bool standing = stage == Stage::Standing;
        const ShaderProgram& patterned = standing ? programs_.walls : programs_.lit;
        const KeptSide near = standing ? kKeepAll : nearSide(view, kGroundPatternReach);
        drawStage(stage, Shading::Patterned, viewProjection, keep(patterned, near));
        drawStage(stage, Shading::Plain, viewProjection, keep(programs_.plain, kKeepAll));
        if (standing) continue;
        const KeptSide far = farSide(view, kGroundPatternReach);
        drawStage(stage, Shading::Patterned, viewProjection, keep(programs_.plain, far));
    }
    glDisable(GL_CLIP_DISTANCE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Pressed flat, a shape's faces overlap one another and other shapes' shadows; the stencil
// lets each pixel of receiving ground darken once. Of a closed shape only the faces towards the
// sun are pressed: they keep their winding seen from above and cover its shadow once, while the
// far side, culled, would cover it again.
void SceneRenderer::drawShadows(const Viewpoint& view, const Mat4& viewProjection) const {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glStencilFunc(GL_EQUAL, kReceiver, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    const ShaderProgram& shadow = programs_.shadow;
    useView(shadow, view, viewProjection);
    glUniform1f(shadow.uniform("height"), kShadowHeight);
    glUniform1f(shadow.uniform("shadowFade"), 1 / (kShadowReach * kShadowReach));
    uniform(shadow.uniform("shade"), groundShade(kSkylight));
    for (const Batch& batch : batches_)
        if (!receivesShadows(batch) && !isContact(batch.mesh) && batch.layer != Layer::Small)
            drawBatch(batch, batch.shadowCount);
    // A building's shadow falls at most this much nearer than the tile it stands on.
    constexpr float kLongestShadow = 25;
    statics_.draw(StaticBatch::Part::Standing, Shading::Any, viewProjection,
                  nearSide(view, kShadowReach + kLongestShadow));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Over the sun's shadows, not instead of them: under a car the ground is darker still. Any
// ground that takes shadows takes these, however often it was darkened already.
void SceneRenderer::drawContactShadows(const Mat4& viewProjection) const {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glStencilFunc(GL_LEQUAL, kReceiver, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const ShaderProgram& contact = programs_.contact;
    contact.use();
    uniform(contact.uniform("viewProjection"), viewProjection);
    glUniform1f(contact.uniform("height"), kShadowHeight);
    for (const Batch& batch : batches_)
        if (isContact(batch.mesh)) drawBatch(batch, batch.count);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawSky(const Viewpoint& view, float aspect) const {
    const float tangent = std::tan(view.fov * 0.5f * 3.14159265f / 180);
    // The picture's right is the eye's −x.
    const Vec3 right = rotate(view.rotation, {-tangent * aspect, 0, 0});
    const Vec3 up = rotate(view.rotation, {0, tangent, 0});
    const Vec3 ahead = rotate(view.rotation, {0, 0, 1});
    const std::vector<PicturePoint> corners = skyOutline(right.y, up.y, ahead.y);
    if (corners.size() < 3) return;
    const ShaderProgram& sky = programs_.sky;
    sky.use();
    uniform(sky.uniform("right"), right);
    uniform(sky.uniform("up"), up);
    uniform(sky.uniform("ahead"), ahead);
    glUniform2fv(sky.uniform("corners"), static_cast<GLsizei>(corners.size()), corners[0].data());
    uniform(sky.uniform("sunDirection"), kSunDirection);
    glUniform3f(sky.uniform("sky"), kSky[0], kSky[1], kSky[2]);
    uniform(sky.uniform("zenith"), kZenith);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(noVertices_.get());
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::fill(WindowSize size, std::array<float, 3> colour) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(colour[0], colour[1], colour[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void SceneRenderer::drawStreet(const Viewpoint& view, float aspect) {
    const Mat4 viewProjection =
        perspective(view.fov, aspect, kNear, kFar) * viewFrom(view.eye, view.rotation);
    uploadInstances(viewProjection, nearSide(view, kShadowReach));
    glEnable(GL_STENCIL_TEST);
    drawLit(view, viewProjection);
    drawShadows(view, viewProjection);
    drawContactShadows(viewProjection);
    glDisable(GL_STENCIL_TEST);
    drawSky(view, aspect);
    // The rasteriser starts on the street while the interface is laid out.
    glFlush();
}

void SceneRenderer::draw(Scene* scene, WindowSize size) {
    drawView(scene, size, {0, 0, size.width, size.height}, scene ? viewpointOf(*scene) : Viewpoint{});
}

void SceneRenderer::drawView(Scene* scene, WindowSize size, ViewArea area, const Viewpoint& view) {
    glViewport(area.x, area.y, area.width, area.height);
    // A clear knows no viewport; the scissor keeps it to the area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glClearColor(kSky[0], kSky[1], kSky[2], 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearStencil(0);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scene && size.width > 0 && size.height > 0 && area.width > 0 && area.height > 0) {
        list_.collect(*scene);
        statics_.follow(*scene);
        if (list_.size() > 0)
            drawStreet(view, static_cast<float>(area.width) / static_cast<float>(area.height));
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace velorin
