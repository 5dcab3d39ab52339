#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/roads/road_network.h"
#include "platform/roads/surface_set.h"
#include "platform/roads/town_meshes.h"

namespace velorin {

/// Builds the drawn and solid geometry of a road network: the ground of its land, asphalt,
/// junction and roundabout surfaces, paint, kerbs and pavements, signs, houses, and the wall
/// round the land. Heights: ground just below 0, asphalt 0.01 m, paint 0.02 m, kerbs and
/// pavements 0.12 m.
class RoadMesher {
public:
    /// A mesher of `network` whose land is walled `wallHeight` metres high.
    RoadMesher(const RoadNetwork& network, float wallHeight);

    /// Everything, generated once.
    TownMeshes build();

private:
    // A point across a path: where it is and which way (scaled for mitred corners) is right.
    struct Frame {
        GroundPoint point;
        GroundPoint right;
        float along = 0;
    };
    SurfaceMesh& surface(std::string_view material, Colour colour, bool standing);
    static std::vector<Frame> framesOf(const Polyline& path, float from);
    std::vector<Frame> framesAlong(int segment, float from, float to,
                                   std::vector<float> extra = {}) const;
    void band(SurfaceMesh& mesh, const std::vector<Frame>& frames, float left, float right,
              float y, bool solid = false);
    // A band whose right edge lies `right[i]` out at each frame.
    void bandTo(SurfaceMesh& mesh, const std::vector<Frame>& frames, float left,
                const std::vector<float>& right, float y, bool solid = false);
    void bandAlong(SurfaceMesh& mesh, int segment, float from, float to, float left, float right,
                   float y);
    // A quad; with `pattern`, where its corners lie on the surface's pattern.
    void face(SurfaceMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, bool solid,
              std::array<PatternPoint, 4> const* pattern = nullptr);
    void box(SurfaceMesh& mesh, Vec3 centre, Vec3 size, GroundPoint forward, bool solid);
    void fan(SurfaceMesh& mesh, GroundPoint centre, const std::vector<GroundPoint>& ring, float y);
    void kerb(const std::vector<Frame>& frames, std::vector<float> inner, float side,
              float pavement);
    void kerbRound(const std::vector<GroundPoint>& points, float pavement);

    void ground();
    void walls();
    void segment(int s);
    void markings(int s);
    void sideOf(int s, float side);
    float widening(int s, float side, float along) const;
    void feature(int s, const FeatureSpec& feature);
    // Whether the land holds `p` with `margin` metres to spare inside its wall; when it does
    // not, the feature being placed is noted as cut (`what` of it: "its trees").
    bool held(GroundPoint p, float margin, std::string_view what);
    void cut(std::string what);
    // Where a sign's pole stands beside the traffic it speaks to, and which way that traffic goes.
    struct Post {
        GroundPoint foot;
        GroundPoint travel;
    };
    Post signPost(int s, float along, float side);
    void plate(SurfaceMesh& mesh, Vec3 centre, GroundPoint facing, float radius, int corners, float turn);
    GroundPoint signPlate(const Post& post, int corners, float turn, float radius, float inner,
                          Colour colour, Colour rim);
    void glyphs(SurfaceMesh& ink, const Post& post, GroundPoint front, std::span<const std::uint16_t> lit,
                float width, float scale);
    void speedSign(int s, const FeatureSpec& feature);
    void stopSign(int s, float along, float side);
    void giveWaySign(int s, float along, float side);
    void houses(int s, const FeatureSpec& feature);
    struct HouseSize {
        float width, height;
    };
    void house(GroundPoint centre, GroundPoint along, HouseSize size, Colour colour, bool windows,
               std::string_view what);
    GroundPoint roadside(int s, float along, float side, float out) const;
    bool clearOfRoads(GroundPoint p, float radius) const;
    void trees(int s, const FeatureSpec& feature);
    void tree(GroundPoint foot, float height, bool conifer, std::uint32_t seed);
    void fields(int s, const FeatureSpec& feature);
    void field(SurfaceMesh& mesh, const std::vector<Frame>& frames, float side, float near, float far);
    void farm(int s, const FeatureSpec& feature);
    void lamps(int s, const FeatureSpec& feature);
    bool lampRoom(int s, float side, float along) const;
    void stopLines(int node);
    void junction(int node);
    void ring(int node, float radius);
    void island(int node, float radius);

    const RoadNetwork& network_;
    float wallHeight_;
    TownMeshes out_;
    SurfaceSet surfaces_;
    // The feature being placed: its segment and its place among the segment's features.
    struct Placing {
        int segment = -1, feature = -1;
    };
    Placing placing_;
};

}  // namespace velorin
