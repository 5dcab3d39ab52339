#pragma once

#include <array>
#include <memory>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/draw_list.h"
#include "desktop/gl_name.h"
#include "desktop/shader_program.h"
#include "desktop/static_batch.h"
#include "platform/common/result.h"

namespace velorin {

class Scene;
struct Viewpoint;

/// A part of the window's picture, in pixels from its bottom left, as OpenGL counts them.
struct ViewArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Draws the shapes of a scene under one sun, patterned, with their shadows on the ground and
/// soft contact shadows under cars, a sky with the sun and distance haze, every mesh drawn in
/// one instanced call per pass.
class SceneRenderer {
public:
    /// The sky's colour at the horizon, which the haze fades into, red, green and blue 0..1.
    static constexpr std::array<float, 3> kSky{0.7f, 0.8f, 0.92f};

    /// Builds the shaders and meshes in the current OpenGL context; the context needs a stencil
    /// buffer for the shadows.
    static Result<std::unique_ptr<SceneRenderer>> create();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    /// Fills a picture of `size` with one colour (red, green, blue from 0 to 1), for when
    /// nothing of the scene would show.
    void fill(WindowSize size, std::array<float, 3> colour);
    /// Draws `scene` (or only the sky when it is null) into a picture of `size`.
    void draw(Scene* scene, WindowSize size);
    /// Draws `scene` (or only the sky) seen from `view` into `area` of a picture of `size`,
    /// leaving the rest of the picture as it is.
    void drawView(Scene* scene, WindowSize size, ViewArea area, const Viewpoint& view);
    /// Number of shapes in the last frame.
    std::size_t shapesDrawn() const { return list_.size(); }

private:
    struct MeshBuffers {
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    // The instances of one mesh in one layer that lie in view, with or without a pattern, with
    // the vertex array that reads them.
    struct Batch {
        Mesh mesh;
        Layer layer;
        bool patterned;
        GlVertexArray vertexArray;
        GlBuffer instances;
        GLsizei count = 0;
        // The first of them, whose shadows fall within the shadows' reach.
        GLsizei shadowCount = 0;
    };

    struct Programs {
        // Plain surfaces skip the pattern's texture read, most of a pixel's cost; only walls
        // pay for keeping their glass's colour.
        ShaderProgram lit, walls, plain, shadow, contact, sky;
    };
    // What the lit pass draws, nearest first: what stands (the network's and the shapes'), the
    // network's roads and pavements, the shapes' ground, the land under everything.
    enum class Stage { Standing, Lying, Ground, Land };

    explicit SceneRenderer(Programs programs);
    static Result<Programs> buildPrograms();
    void uploadMeshes();
    void uploadPatterns();
    Batch makeBatch(Mesh mesh, Layer layer, bool patterned) const;
    void uploadInstances(const Mat4& viewProjection, const KeptSide& shadowsReach);
    // The ground and the markings painted on it take shadows; everything else casts them.
    static bool receivesShadows(const Batch& batch);
    static void useView(const ShaderProgram& program, const Viewpoint& view,
                        const Mat4& viewProjection);
    void drawBatch(const Batch& batch, GLsizei count) const;
    void drawLit(const Viewpoint& view, const Mat4& viewProjection) const;
    void drawBatches(Shading shading, bool ground) const;
    void drawStage(Stage stage, Shading shading, const Mat4& viewProjection,
                   const KeptSide& kept) const;
    void prepareLit(const Viewpoint& view, const Mat4& viewProjection) const;
    void drawShadows(const Viewpoint& view, const Mat4& viewProjection) const;
    void drawContactShadows(const Mat4& viewProjection) const;
    void drawSky(const Viewpoint& view, float aspect) const;
    void drawStreet(const Viewpoint& view, float aspect);

    Programs programs_;
    GlTexture patterns_;
    // The sky's triangle is made in its shader; core OpenGL still wants a vertex array bound.
    GlVertexArray noVertices_;
    std::array<MeshBuffers, DrawList::kMeshCount> meshes_;
    std::vector<Batch> batches_;
    DrawList list_;
    // This frame's instances of one batch, gathered before upload.
    std::vector<DrawInstance> inView_;
    std::vector<DrawInstance> beyondShadows_;
    StaticBatch statics_;
};

}  // namespace velorin
