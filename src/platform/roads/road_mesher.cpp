#include "platform/roads/road_mesher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace velorin {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The flat layers are stacked by height: fields at -0.015 m lie between this ground and the road,
// and paint a centimetre above the asphalt. Two layers at one height would flicker where they
// overlap.
constexpr float kGroundY = -0.02f;
constexpr float kRoadY = 0.01f;
constexpr float kPaintY = 0.02f;
constexpr float kKerbY = 0.12f;
constexpr float kKerbWidth = 0.15f;
constexpr float kLine = 0.12f;
constexpr float kEdgeInset = 0.3f;
// Paint of a dashed centre line: 3 m of line, 6 m of gap.
constexpr float kDash = 3;
constexpr float kDashGap = 6;
// How much a bay widens the road, and over how many metres it tapers in and out.
constexpr float kParkingWidth = 2.5f;
constexpr float kParkingTaper = 2;
constexpr float kBayLength = 6;
constexpr float kTurningWidth = 5;
constexpr float kTurningTaper = 4;
// What a roundabout's radius loses to give its island: at 15 m the island is 9.5 m in radius.
constexpr float kIslandInset = 5.5f;
// Six degrees, so a full circle takes about sixty points.
constexpr float kRingStep = 6 * kPi / 180;

constexpr Colour kGrass{0x5d, 0x7f, 0x45};
constexpr Colour kIsland{0x4f, 0x7a, 0x3a};
constexpr Colour kAsphalt{0x3b, 0x3d, 0x40};
constexpr Colour kPaint{0xf2, 0xf2, 0xf2};
constexpr Colour kKerb{0xb8, 0xb6, 0xae};
constexpr Colour kPavement{0xa7, 0xa2, 0x99};
constexpr Colour kWall{0x8c, 0x8a, 0x84};
constexpr Colour kPole{0x9a, 0xa0, 0xa6};
constexpr Colour kSignFace{0xf4, 0xf4, 0xf4};
constexpr Colour kSignRing{0xc8, 0x20, 0x2a};
constexpr Colour kInk{0x15, 0x15, 0x15};
constexpr Colour kStopRed{0xc0, 0x1c, 0x24};
// houses picks from these by a running number modulo five, and its widths and heights modulo four,
// so a look returns after twenty houses.
constexpr std::array<Colour, 5> kHouses{{{0xc9, 0xb7, 0x9c},
                                         {0xb5, 0x82, 0x6b},
                                         {0xd8, 0xd0, 0xc0},
                                         {0x9f, 0xa8, 0xa3},
                                         {0xc2, 0x9a, 0x7a}}};

// A storey, which a façade's pattern repeats once up and once a bay along.
constexpr float kStorey = 3.2f;
constexpr float kHouseDepth = 9;
// Houses of up to this many storeys have pitched roofs, rising this much a metre across.
constexpr float kPitchedUpTo = 2;
constexpr float kRoofPitch = 0.7f;
constexpr Colour kFlatRoof{0x6e, 0x6a, 0x66};
constexpr Colour kPitchedRoof{0x8a, 0x4e, 0x3e};

// The country: what grows and stands beside its roads.
constexpr float kFieldY = -0.015f;
constexpr Colour kBark{0x5a, 0x45, 0x33};
constexpr std::array<Colour, 3> kLeaves{{{0x3f, 0x6b, 0x2e}, {0x4b, 0x78, 0x35}, {0x35, 0x5e, 0x2c}}};
constexpr Colour kNeedles{0x2c, 0x4f, 0x2e};
constexpr Colour kHedge{0x3a, 0x5f, 0x2a};
struct FieldLook {
    std::string_view material;
    Colour colour;
};
constexpr std::array<FieldLook, 3> kFields{{{"grass", {0xc9, 0xb0, 0x62}},   // ripe wheat
                                            {"sand", {0x7a, 0x5f, 0x45}},    // ploughed
                                            {"grass", {0x6f, 0x92, 0x4a}}}};  // pasture
constexpr Colour kBarn{0x8c, 0x3b, 0x2e};
constexpr Colour kLampHead{0xe8, 0xe4, 0xd0};
// Room that scenery keeps from every road's surface, and what a verge is at least.
constexpr float kClearOfRoads = 3;
// The wall round the land stands astride its edge.
constexpr float kWallThick = 0.4f;
// Fields the wall cuts shallower than this are slivers, not fields.
constexpr float kFieldLeast = 20;

// The same network always grows the same country: a value 0..1 from a seed.
float scatter(std::uint32_t seed) {
    // Shifts and multiplications mix the bits so that neighbouring seeds, which callers get by
    // counting up, give unrelated values. The low 24 bits fit a float exactly, so the result stays
    // below 1, at most 16777215/16777216. A seed of 0 gives 0.
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    seed ^= seed >> 16;
    return static_cast<float>(seed & 0xffffffu) / static_cast<float>(0x1000000);
}

// Whether a feature on `side` (1 the forward lanes' side, -1 the other) covers it.
bool onSide(const FeatureSpec& f, float side) {
    return f.side == Side::Both || (f.side == Side::Forward) == (side > 0);
}

Vec3 at(GroundPoint p, float y) { return {p.x, y, p.z}; }

// The bars of a glyph: centre x, centre y and whether the bar lies flat, on a face 1 unit wide
// and 2 high. The first seven are a seven-segment digit's; the last two stand at the middle, for
// a T. Then which bars each digit lights, and the letters of the word on a stop sign.
struct Bar {
    float x, y;
    bool flat;
};
constexpr std::array<Bar, 9> kBars{{{0, 1, true},      // top
                                    {0.5f, 0.5f, false},  // top right
                                    {0.5f, -0.5f, false}, // bottom right
                                    {0, -1, true},     // bottom
                                    {-0.5f, -0.5f, false},  // bottom left
                                    {-0.5f, 0.5f, false},   // top left
                                    {0, 0, true},      // middle
                                    {0, 0.5f, false},  // top centre
                                    {0, -0.5f, false}}};  // bottom centre
// Bit b lights kBars[b], so a change to the order of the bars breaks these numbers. Nine bars need
// more than the eight bits of a byte.
constexpr std::array<std::uint16_t, 10> kDigitBars{0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                    0x6d, 0x7d, 0x07, 0x7f, 0x6f};
constexpr std::array<std::uint16_t, 4> kStopBars{0x6d, 0x181, 0x3f, 0x73};

// A sign's plate: 0.75 m across, its top 2.6 m up, where a driver's eye finds it well ahead.
constexpr float kPoleHeight = 2.2f;
constexpr float kPlate = 0.75f;
// The lower edge of a 0.75 m plate meets the top of the pole, which puts its centre at 2.575 m.
constexpr float kPlateY = kPoleHeight + kPlate / 2;

// Points round a circle, anticlockwise in bearing.
std::vector<GroundPoint> circle(GroundPoint centre, float radius) {
    // The first point is not repeated at the end; fan and island join the last one back to it.
    std::vector<GroundPoint> points;
    const int steps = static_cast<int>(std::ceil(2 * kPi / kRingStep));
    for (int i = 0; i < steps; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + GroundPoint{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

}  // namespace

RoadMesher::RoadMesher(const RoadNetwork& network, float wallHeight)
    : network_(network), wallHeight_(wallHeight) {}

TownMeshes RoadMesher::build() {
    out_ = {};
    ground();
    walls();
    for (std::size_t s = 0; s < network_.layout().segments.size(); ++s)
        if (!network_.curve(static_cast<int>(s)).empty()) segment(static_cast<int>(s));
    for (std::size_t n = 0; n < network_.layout().nodes.size(); ++n) {
        const int node = static_cast<int>(n);
        if (network_.arms(node).empty()) continue;
        stopLines(node);
        const NodeSpec& spec = network_.layout().nodes[n];
        switch (spec.kind) {
            case NodeKind::Roundabout:
                ring(node, spec.radius + 1);
                island(node, spec.radius - kIslandInset);
                break;
            case NodeKind::CulDeSac: ring(node, spec.radius); break;
            case NodeKind::Junction:
                if (network_.clearance(node) > 0) junction(node);
                break;
        }
    }
    out_.surfaces = surfaces_.take();
    return std::move(out_);
}

SurfaceMesh& RoadMesher::surface(std::string_view material, Colour colour, bool standing) {
    return surfaces_.surface(material, colour, standing);
}

// Makes one frame for each point of the path. The sideways vector bisects the turn and is
// lengthened so that a strip keeps its width round a bend.
std::vector<RoadMesher::Frame> RoadMesher::framesOf(const Polyline& path, float from) {
    std::vector<Frame> frames;
    const auto points = path.points();
    if (points.size() < 2) return frames;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first point has no span before it and the last none after, so each uses the one it
        // has twice.
        const GroundPoint in = direction(i > 0 ? points[i] - points[i - 1] : points[i + 1] - points[i]);
        const GroundPoint out = i + 1 < points.size() ? direction(points[i + 1] - points[i]) : in;
        const GroundPoint normal = direction(rightOf(in) + rightOf(out));
        // The cosine of half the turn. A right angle gives 0.707, so the vector grows to 1.41; the
        // floor of 0.25 stops a hairpin from throwing its corner out more than four times the
        // offset.
        const float mitre = std::max(dot(normal, rightOf(in)), 0.25f);
        frames.push_back({points[i], normal * (1 / mitre), from + path.distances()[i]});
    }
    return frames;
}

// Cuts a stretch of the curve into frames at its ends, at the curve's own points and at `extra`.
// The range is first clipped to the curve, so features may ask for more than there is; under a
// millimetre nothing comes back, and strips built on it are empty.
std::vector<RoadMesher::Frame> RoadMesher::framesAlong(int s, float from, float to,
                                                       std::vector<float> extra) const {
    const Polyline& curve = network_.curve(s);
    from = std::max(from, 0.0f);
    to = std::min(to, curve.length());
    if (to - from < 1e-3f) return {};
    std::vector<float> marks{from, to};
    // Without the curve's own points a strip would cut straight across its bends.
    for (const float d : curve.distances())
        if (d > from && d < to) marks.push_back(d);
    for (const float d : extra)
        if (d > from && d < to) marks.push_back(d);
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end(),
                            [](float a, float b) { return b - a < 1e-3f; }),
                marks.end());
    std::vector<GroundPoint> points;
    for (const float d : marks) points.push_back(curve.pointAt(d));
    std::vector<Frame> frames = framesOf(Polyline(points), from);
    // Keep the marks' own distances: the resampled path may drop a point that lay on a span.
    for (std::size_t i = 0; i < frames.size() && i < marks.size(); ++i) frames[i].along = marks[i];
    return frames;
}

// Adds a quad as two triangles turned to face `outward`, which need not be exact or of unit
// length: only the sign of its dot product counts. Corners may run either way round the quad, but
// the first three must not lie in one line, or the face is dropped. A triangle therefore repeats
// one of its corners in the last place.
void RoadMesher::face(SurfaceMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, bool solid,
                      std::array<PatternPoint, 4> const* pattern) {
    const Vec3 n = cross(b - a, c - a);
    const float area = length(n);
    if (area < 1e-6f) return;
    std::array<PatternPoint, 4> laid = pattern ? *pattern : std::array<PatternPoint, 4>{};
    // Swapping the second and fourth corners reverses the winding and keeps the first in place.
    // The pattern's corners swap along with them, or it would lie askew.
    if (dot(n, outward) < 0) {
        std::swap(b, d);
        std::swap(laid[1], laid[3]);
    }
    const Vec3 normal = n * ((dot(n, outward) < 0 ? -1.0f : 1.0f) / area);
    // The collision mesh gets its own copy of the corners, with indices counted from its own
    // length.
    for (std::vector<Vec3>* positions : {&mesh.positions, solid ? &out_.solidVertices : nullptr}) {
        if (!positions) continue;
        std::vector<std::uint32_t>& indices = positions == &mesh.positions ? mesh.indices : out_.solidIndices;
        const auto base = static_cast<std::uint32_t>(positions->size());
        positions->insert(positions->end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    // Four pattern points for four positions. A surface with a pattern on some faces and not on
    // others would lose that match, so facades pass one for each wall.
    if (pattern) mesh.patternAt.insert(mesh.patternAt.end(), laid.begin(), laid.end());
}

void RoadMesher::band(SurfaceMesh& mesh, const std::vector<Frame>& frames, float left, float right,
                      float y, bool solid) {
    bandTo(mesh, frames, left, std::vector<float>(frames.size(), right), y, solid);
}

void RoadMesher::bandTo(SurfaceMesh& mesh, const std::vector<Frame>& frames, float left,
                        const std::vector<float>& right, float y, bool solid) {
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame& f0 = frames[i];
        const Frame& f1 = frames[i + 1];
        face(mesh, at(f0.point + f0.right * left, y), at(f0.point + f0.right * right[i], y),
             at(f1.point + f1.right * right[i + 1], y), at(f1.point + f1.right * left, y), {0, 1, 0},
             solid);
    }
}

void RoadMesher::bandAlong(SurfaceMesh& mesh, int s, float from, float to, float left,
                           float right, float y) {
    band(mesh, framesAlong(s, from, to), left, right, y);
}

// `size` is across, up and along `forward`, and there is no underside. A solid box goes to the
// list of boxes, not the triangle mesh, with its heading in degrees from the z axis: {0, 1} is 0
// and {1, 0} is 90.
void RoadMesher::box(SurfaceMesh& mesh, Vec3 centre, Vec3 size, GroundPoint forward, bool solid) {
    const GroundPoint f = direction(forward) * (size.z / 2);
    const GroundPoint r = rightOf(direction(forward)) * (size.x / 2);
    const GroundPoint c{centre.x, centre.z};
    const float low = centre.y - size.y / 2;
    const float high = centre.y + size.y / 2;
    const std::array<GroundPoint, 4> corners{c - f - r, c - f + r, c + f + r, c + f - r};
    for (std::size_t i = 0; i < 4; ++i) {
        const GroundPoint p = corners[i];
        const GroundPoint q = corners[(i + 1) % 4];
        const GroundPoint mid = (p + q) * 0.5f - c;
        face(mesh, at(p, low), at(q, low), at(q, high), at(p, high), {mid.x, 0, mid.z}, false);
    }
    face(mesh, at(corners[0], high), at(corners[1], high), at(corners[2], high),
         at(corners[3], high), {0, 1, 0}, false);
    if (solid)
        out_.solidBoxes.push_back({centre, size, std::atan2(forward.x, forward.z) * 180 / kPi});
}

void RoadMesher::fan(SurfaceMesh& mesh, GroundPoint centre, const std::vector<GroundPoint>& ring,
                     float y) {
    // The centre must see the whole outline, or triangles would overlap. Equal neighbours do no
    // harm: their triangle has no area and face drops it, as happens where the parts of a
    // junction's outline meet.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GroundPoint a = ring[i];
        const GroundPoint b = ring[(i + 1) % ring.size()];
        // A degenerate quad: the centre twice.
        face(mesh, at(centre, y), at(a, y), at(b, y), at(centre, y), {0, 1, 0}, false);
    }
}

// A kerb and its pavement beside `frames`, on the right (`side` 1) or left (-1) of the path,
// starting `inner[i]` metres out at each frame.
void RoadMesher::kerb(const std::vector<Frame>& frames, std::vector<float> inner, float side,
                      float pavement) {
    // Too low to cast a shadow worth its cost: kerbs lie with the road and take shadows.
    SurfaceMesh& stone = surface("concrete", kKerb, false);
    SurfaceMesh& slabs = surface("tiles", kPavement, false);
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame& f0 = frames[i];
        const Frame& f1 = frames[i + 1];
        const auto edge = [&](const Frame& f, float o, float y) {
            return at(f.point + f.right * (side * o), y);
        };
        // With `inner` at 3.25 m and a 2 m pavement, the stone runs from 3.25 to 3.4 and the slabs
        // from there to 5.4. All four strips are solid, so the kerb is a real step of 0.12 m.
        const float a0 = inner[i];
        const float a1 = inner[i + 1];
        // Only tells face which way is out, so its mitred length does not matter.
        const GroundPoint towardsRoad = f0.right * -side;
        face(stone, edge(f0, a0, 0), edge(f1, a1, 0), edge(f1, a1, kKerbY), edge(f0, a0, kKerbY),
             {towardsRoad.x, 0, towardsRoad.z}, true);
        face(stone, edge(f0, a0, kKerbY), edge(f1, a1, kKerbY), edge(f1, a1 + kKerbWidth, kKerbY),
             edge(f0, a0 + kKerbWidth, kKerbY), {0, 1, 0}, true);
        const float b0 = a0 + kKerbWidth;
        const float b1 = a1 + kKerbWidth;
        face(slabs, edge(f0, b0, kKerbY), edge(f1, b1, kKerbY), edge(f1, b1 + pavement, kKerbY),
             edge(f0, b0 + pavement, kKerbY), {0, 1, 0}, true);
        face(stone, edge(f0, b0 + pavement, 0), edge(f1, b1 + pavement, 0),
             edge(f1, b1 + pavement, kKerbY), edge(f0, b0 + pavement, kKerbY),
             {-towardsRoad.x, 0, -towardsRoad.z}, true);
    }
}

// Going anticlockwise in bearing round a node, the node lies on the right: the kerb is left.
void RoadMesher::kerbRound(const std::vector<GroundPoint>& points, float pavement) {
    const Polyline path(points);
    // ring ends its run at each step inside an opening, often with nothing in it; such a run stops
    // here.
    if (path.points().size() < 2) return;
    // The offsets are counted from the path's points, not from `points`, because framesOf makes
    // one frame for each of those.
    kerb(framesOf(path, 0), std::vector<float>(path.points().size(), 0), -1, pavement);
}

void RoadMesher::ground() {
    const LandBounds& land = network_.layout().land;
    SurfaceMesh& grass = surface("grass", kGrass, false);
    // Not solid as triangles: the ground goes out as a single height instead.
    face(grass, {land.minX, kGroundY, land.minZ}, {land.maxX, kGroundY, land.minZ},
         {land.maxX, kGroundY, land.maxZ}, {land.minX, kGroundY, land.maxZ}, {0, 1, 0}, false);
    // A few millimetres under the lessons' own ground boxes, so that where those lie a wheel
    // still meets them first and rolls exactly as it did before the town was there.
    out_.groundHeight = -0.005f;
}

void RoadMesher::walls() {
    const LandBounds& land = network_.layout().land;
    SurfaceMesh& wall = surface("concrete", kWall, true);
    const float y = wallHeight_ / 2;
    const float cx = (land.minX + land.maxX) / 2;
    const float cz = (land.minZ + land.maxZ) / 2;
    const float w = land.maxX - land.minX;
    const float d = land.maxZ - land.minZ;
    box(wall, {cx, y, land.minZ}, {w, wallHeight_, kWallThick}, {0, 1}, true);
    box(wall, {cx, y, land.maxZ}, {w, wallHeight_, kWallThick}, {0, 1}, true);
    box(wall, {land.minX, y, cz}, {kWallThick, wallHeight_, d}, {0, 1}, true);
    box(wall, {land.maxX, y, cz}, {kWallThick, wallHeight_, d}, {0, 1}, true);
}

void RoadMesher::segment(int s) {
    const auto [from, to] = network_.roadSpan(s);
    const float hw = network_.halfWidth(s);
    bandAlong(surface("asphalt", kAsphalt, false), s, from, to, -hw, hw, kRoadY);
    markings(s);
    for (const float side : {1.0f, -1.0f}) sideOf(s, side);
    const std::vector<FeatureSpec>& features = network_.layout().segments[static_cast<std::size_t>(s)].features;
    for (std::size_t i = 0; i < features.size(); ++i) {
        placing_ = {s, static_cast<int>(i)};
        feature(s, features[i]);
    }
    placing_ = {};
}

bool RoadMesher::held(GroundPoint p, float margin, std::string_view what) {
    const LandBounds& land = network_.layout().land;
    if (land.holds(p, margin + kWallThick / 2)) return true;
    cut(std::string(what) + " would stand past the " + land.edgeNear(p));
    return false;
}

// Notes once that the land cannot hold the feature being placed whole.
void RoadMesher::cut(std::string what) {
    if (placing_.feature < 0) return;
    for (const FeatureCut& c : out_.cuts)
        if (c.segment == placing_.segment && c.feature == placing_.feature) return;
    out_.cuts.push_back({placing_.segment, placing_.feature, "the land cannot hold it: " + std::move(what)});
}

void RoadMesher::markings(int s) {
    const SegmentSpec& spec = network_.layout().segments[static_cast<std::size_t>(s)];
    const auto [from, to] = network_.roadSpan(s);
    const float hw = network_.halfWidth(s);
    SurfaceMesh& paint = surface("paint", kPaint, false);
    const auto line = [&](float a, float b, float offset) {
        bandAlong(paint, s, a, b, offset - kLine / 2, offset + kLine / 2, kPaintY);
    };
    switch (spec.marking) {
        case Marking::Dashed:
            // On a span from 0 to 20 m dashes run from 1 to 4 and from 10 to 13; the next would
            // reach 22 and is left out, so no dash is cut short.
            for (float d = from + 1; d + kDash < to; d += kDash + kDashGap) line(d, d + kDash, 0);
            break;
        case Marking::Solid: line(from, to, 0); break;
        case Marking::Double:
            // Centres 0.24 m apart leave a gap as wide as each line, 0.12 m.
            line(from, to, -kLine);
            line(from, to, kLine);
            break;
        case Marking::Edges:
        case Marking::None: break;
    }
    // Divides the two lanes of each direction with 3 m of line and 3 m of gap. Edges gets these
    // too, though it has no centre line.
    if (spec.lanes == 2 && spec.marking != Marking::None)
        for (const float side : {-1.0f, 1.0f})
            for (float d = from + 1; d + kDash < to; d += kDash * 2)
                line(d, d + kDash, side * spec.laneWidth);
    if (spec.marking != Marking::None)
        for (const float side : {-1.0f, 1.0f}) line(from, to, side * (hw - kEdgeInset));
}

// How far bays push the road's edge out at one distance along it. Parking at 20 for 12 m tapers
// from 18 to 34: at 19 it is 1 m inside, half the taper, which gives 1.25 m; from 20 to 32 it is
// the full 2.5 m.
float RoadMesher::widening(int s, float side, float along) const {
    float widest = 0;
    for (const FeatureSpec& f : network_.layout().segments[static_cast<std::size_t>(s)].features) {
        const bool parking = f.kind == FeatureKind::Parking;
        if (!parking && f.kind != FeatureKind::TurningBay) continue;
        if (!onSide(f, side)) continue;
        const float width = parking ? kParkingWidth : kTurningWidth;
        const float taper = parking ? kParkingTaper : kTurningTaper;
        const float inside = std::min(along - (f.at - taper), f.at + f.length + taper - along);
        // Where bays overlap the widest counts, not their sum. Outside a bay `inside` is negative
        // and clamps to 0.
        widest = std::max(widest, width * std::clamp(inside / taper, 0.0f, 1.0f));
    }
    return widest;
}

void RoadMesher::sideOf(int s, float side) {
    const SegmentSpec& spec = network_.layout().segments[static_cast<std::size_t>(s)];
    const auto [from, to] = network_.roadSpan(s);
    const float hw = network_.halfWidth(s);
    std::vector<float> marks;
    // Asks for frames where a taper starts or ends, since the width changes slope there. Both
    // tapers are marked for every feature, whatever its kind: extra frames change no shape, and
    // framesAlong ignores marks outside the span.
    for (const FeatureSpec& f : spec.features)
        for (const float taper : {kParkingTaper, kTurningTaper})
            marks.insert(marks.end(), {f.at - taper, f.at, f.at + f.length, f.at + f.length + taper});
    const std::vector<Frame> frames = framesAlong(s, from, to, marks);
    std::vector<float> inner;
    for (const Frame& f : frames) inner.push_back(hw + widening(s, side, f.along));
    // The widened part of the carriageway, where bays are.
    SurfaceMesh& asphalt = surface("asphalt", kAsphalt, false);
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        if (inner[i] <= hw && inner[i + 1] <= hw) continue;
        const Frame& f0 = frames[i];
        const Frame& f1 = frames[i + 1];
        face(asphalt, at(f0.point + f0.right * (side * hw), kRoadY),
             at(f1.point + f1.right * (side * hw), kRoadY),
             at(f1.point + f1.right * (side * inner[i + 1]), kRoadY),
             at(f0.point + f0.right * (side * inner[i]), kRoadY), {0, 1, 0}, false);
    }
    if (spec.kerbs) kerb(frames, std::move(inner), side, spec.pavement);
}

void RoadMesher::feature(int s, const FeatureSpec& f) {
    const float hw = network_.halfWidth(s);
    // Offsets count to the right of the first-to-second direction: with a half width of 3.25,
    // Forward is 0 to 3.25, Backward -3.25 to 0, and Both the full width.
    const float low = f.side == Side::Forward ? 0 : -hw;
    const float high = f.side == Side::Backward ? 0 : hw;
    SurfaceMesh& paint = surface("paint", kPaint, false);
    switch (f.kind) {
        case FeatureKind::StopLine:
            bandAlong(paint, s, f.at - 0.2f, f.at + 0.2f, low, high, kPaintY);
            for (const float side : {1.0f, -1.0f})
                if (onSide(f, side)) stopSign(s, f.at, side);
            break;
        case FeatureKind::GiveWay:
            // Dashes of 0.6 m with gaps of 0.3: on a lane of 3.25 m they start at 0, 0.9 and 1.8,
            // and one at 2.7 would pass the edge.
            for (float o = low; o + 0.6f <= high; o += 0.9f)
                bandAlong(paint, s, f.at - 0.15f, f.at + 0.15f, o, o + 0.6f, kPaintY);
            for (const float side : {1.0f, -1.0f})
                if (onSide(f, side)) giveWaySign(s, f.at, side);
            break;
        case FeatureKind::Zebra: {
            // `at` is the middle of the crossing, which is at least 2.5 m deep even when no length
            // is set.
            const float half = std::max(f.length, 2.5f) / 2;
            for (float o = -hw + 0.25f; o + 0.5f <= hw; o += 1)
                bandAlong(paint, s, f.at - half, f.at + half, o, o + 0.5f, kPaintY);
            break;
        }
        case FeatureKind::Parking:
            for (const float side : {1.0f, -1.0f}) {
                if (!onSide(f, side)) continue;
                // A line at both ends of each 6 m bay: 12 m gives three lines for two bays. The
                // small allowance keeps the last one when sums of floats overshoot.
                for (float d = f.at; d <= f.at + f.length + 1e-3f; d += kBayLength) {
                    const float a = side > 0 ? hw : -hw - kParkingWidth;
                    bandAlong(paint, s, d - kLine / 2, d + kLine / 2, a, a + kParkingWidth, kPaintY);
                }
            }
            break;
        case FeatureKind::SpeedSign: speedSign(s, f); break;
        case FeatureKind::Buildings: houses(s, f); break;
        case FeatureKind::Trees: trees(s, f); break;
        case FeatureKind::Fields: fields(s, f); break;
        case FeatureKind::Farm: farm(s, f); break;
        case FeatureKind::Lamps: lamps(s, f); break;
        // Has no paint; its shape comes from widening.
        case FeatureKind::TurningBay: break;
    }
}

RoadMesher::Post RoadMesher::signPost(int s, float along, float side) {
    const SegmentSpec& spec = network_.layout().segments[static_cast<std::size_t>(s)];
    const Polyline& curve = network_.curve(s);
    // The way traffic goes on that side, which is against the curve on the left.
    const GroundPoint travel = curve.directionAt(along) * side;
    // Halfway across the pavement, which counts as at least 1 m wide so that the pole stays off
    // the kerb. A half width of 3.25 and a 2 m pavement give 3.25 + 0.15 + 1 = 4.4 m.
    const float out = network_.halfWidth(s) + widening(s, side, along) + kKerbWidth +
                      std::max(spec.pavement, 1.0f) * 0.5f;
    const GroundPoint foot = curve.pointAt(along) + rightOf(curve.directionAt(along)) * (side * out);
    box(surface("metal", kPole, true), at(foot, kPoleHeight / 2), {0.08f, kPoleHeight, 0.08f}, travel, false);
    return {foot, travel};
}

// A flat polygon with its first corner at `turn`, measured up from the horizontal. It is wound
// towards `facing` alone, so signPlate lays another for the back.
void RoadMesher::plate(SurfaceMesh& mesh, Vec3 centre, GroundPoint facing, float radius, int corners,
                       float turn) {
    const GroundPoint across = rightOf(direction(facing));
    const auto corner = [&](int k) {
        const float a = turn + 2 * kPi * static_cast<float>(k) / static_cast<float>(corners);
        return centre + Vec3{across.x, 0, across.z} * (radius * std::cos(a)) + Vec3{0, radius * std::sin(a), 0};
    };
    for (int k = 0; k < corners; ++k)
        face(mesh, centre, corner(k), corner(k + 1), centre, {facing.x, 0, facing.z}, false);
}

void RoadMesher::glyphs(SurfaceMesh& ink, const Post& post, GroundPoint front,
                        std::span<const std::uint16_t> lit, float width, float scale) {
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // Centres the row on the plate: two digits of width 0.13 stand at -0.0975 and 0.0975 m.
        const float x = (static_cast<float>(i) - (static_cast<float>(lit.size()) - 1) / 2) * width * 1.5f;
        for (std::size_t b = 0; b < kBars.size(); ++b) {
            if (!(lit[i] & (1u << b))) continue;
            const Bar& bar = kBars[b];
            // Read facing the traffic: what stands to the reader's right lies to the driver's.
            const GroundPoint across = rightOf(post.travel) * (x + bar.x * width);
            const Vec3 size = bar.flat ? Vec3{width, 0.025f, 0.02f} : Vec3{0.025f, scale, 0.02f};
            box(ink, at(front - post.travel * 0.012f + across, kPlateY + bar.y * scale), size, post.travel, false);
        }
    }
}

void RoadMesher::speedSign(int s, const FeatureSpec& f) {
    // Both counts as forward here: one sign, not two.
    const Post post = signPost(s, f.at, f.side == Side::Backward ? -1.0f : 1.0f);
    // The face looks at the traffic it limits.
    const GroundPoint front = post.foot - post.travel * 0.06f;
    // The front of each layer lies nearer the driver than the last: the rim's at 0.055 m from the
    // pole's centre, the white's at 0.07, the ink's at 0.082. Equal depths would flicker.
    box(surface("paint", kSignRing, true), at(post.foot - post.travel * 0.04f, kPlateY), {kPlate, kPlate, 0.03f}, post.travel, false);
    box(surface("plain", kSignFace, true), at(front, kPlateY), {kPlate * 0.72f, kPlate * 0.72f, 0.02f}, post.travel, false);
    std::vector<std::uint16_t> lit;
    // The lower bound keeps a minus sign from being turned into an index.
    for (const char digit : std::to_string(std::clamp(f.limit, 0, 999)))
        lit.push_back(kDigitBars[static_cast<std::size_t>(digit - '0')]);
    glyphs(surface("plain", kInk, true), post, front, lit, 0.13f, 0.11f);
}

// A plate on `post` facing its traffic: its face in `colour` (`inner` of its size) within a rim
// of `rim`, its back the pole's grey, a centimetre between layers; returns where its face lies.
GroundPoint RoadMesher::signPlate(const Post& post, int corners, float turn, float radius,
                                  float inner, Colour colour, Colour rim) {
    const GroundPoint towards = post.travel * -1.0f;
    plate(surface("metal", kPole, true), at(post.foot - post.travel * 0.04f, kPlateY), post.travel, radius, corners, turn);
    plate(surface("paint", rim, true), at(post.foot - post.travel * 0.05f, kPlateY), towards, radius, corners, turn);
    const GroundPoint front = post.foot - post.travel * 0.06f;
    plate(surface("paint", colour, true), at(front, kPlateY), towards, radius * inner, corners, turn);
    return front;
}

void RoadMesher::stopSign(int s, float along, float side) {
    const Post post = signPost(s, along, side);
    // An octagon with flat sides top and bottom, its corners out at the plate's width across flats.
    const float radius = kPlate / 2 / std::cos(kPi / 8);
    // Starting at 22.5 degrees leaves an edge, not a corner, at the top. The radius is 0.375 / cos
    // 22.5, about 0.406 m.
    const GroundPoint front = signPlate(post, 8, kPi / 8, radius, 0.9f, kStopRed, kSignFace);
    glyphs(surface("paint", kSignFace, true), post, front, kStopBars, 0.09f, 0.075f);
}

void RoadMesher::giveWaySign(int s, float along, float side) {
    const Post post = signPost(s, along, side);
    // A triangle standing on its point, red round white.
    signPlate(post, 3, -kPi / 2, kPlate * 0.6f, 0.6f, kSignFace, kSignRing);
}

void RoadMesher::houses(int s, const FeatureSpec& f) {
    const Polyline& curve = network_.curve(s);
    constexpr std::array<float, 4> kWidths{11, 9, 13, 10};
    constexpr std::array<float, 4> kHeights{1, 0.8f, 1.15f, 0.9f};
    constexpr float kGap = 3;
    for (const float side : {1.0f, -1.0f}) {
        if (!onSide(f, side)) continue;
        std::size_t k = static_cast<std::size_t>(s) * 3 + (side > 0 ? 0 : 1);
        for (float d = f.at; d + kWidths[k % 4] <= f.at + f.length; ++k) {
            const float width = kWidths[k % 4];
            const float mid = d + width / 2;
            house(roadside(s, mid, side, 3 + kHouseDepth / 2), curve.directionAt(mid),
                  {width, f.height * kHeights[k % 4]}, kHouses[k % kHouses.size()], true, "its houses");
            d += width + kGap;
        }
    }
}

// Whole storeys of wall, with windows each storey fitted between the corners (a barn has
// none), under a flat roof or, on a low house, a pitched one whose ridge runs along the street;
// none where the land cannot hold it (`what` it is, for the author).
void RoadMesher::house(GroundPoint centre, GroundPoint along, HouseSize size, Colour colour,
                       bool windows, std::string_view what) {
    const float storeys = std::max(1.0f, std::round(size.height / kStorey));
    const float eaves = storeys * kStorey;
    const GroundPoint f = along * (size.width / 2);
    const GroundPoint r = rightOf(along) * (kHouseDepth / 2);
    const std::array<GroundPoint, 4> corners{centre - f - r, centre - f + r, centre + f + r,
                                             centre + f - r};
    for (const GroundPoint corner : corners)
        if (!held(corner, 0, what)) return;
    SurfaceMesh& walls = surface(windows ? "facade" : "plain", colour, true);
    for (std::size_t i = 0; i < 4; ++i) {
        const GroundPoint p = corners[i];
        const GroundPoint q = corners[(i + 1) % 4];
        const float bays = std::max(1.0f, std::round(distance(p, q) / kStorey)) * kStorey;
        const std::array<PatternPoint, 4> laid{{{0, 0}, {bays, 0}, {bays, eaves}, {0, eaves}}};
        const GroundPoint out = (p + q) * 0.5f - centre;
        face(walls, at(p, 0), at(q, 0), at(q, eaves), at(p, eaves), {out.x, 0, out.z}, false,
             windows ? &laid : nullptr);
    }
    out_.solidBoxes.push_back({at(centre, eaves / 2), {kHouseDepth, eaves, size.width},
                               std::atan2(along.x, along.z) * 180 / kPi});
    if (storeys > kPitchedUpTo) {
        face(surface("concrete", kFlatRoof, true), at(corners[0], eaves), at(corners[1], eaves),
             at(corners[2], eaves), at(corners[3], eaves), {0, 1, 0}, false);
        return;
    }
    const float ridgeY = eaves + kHouseDepth / 2 * kRoofPitch;
    const GroundPoint ridgeBack = centre - f;
    const GroundPoint ridgeFront = centre + f;
    SurfaceMesh& roof = surface("plain", kPitchedRoof, true);
    for (const float slope : {1.0f, -1.0f}) {
        const GroundPoint low = r * slope;
        face(roof, at(ridgeBack + low, eaves), at(ridgeFront + low, eaves), at(ridgeFront, ridgeY),
             at(ridgeBack, ridgeY), {low.x, kHouseDepth / 2, low.z}, false);
    }
    // The gable ends, as triangles: quads whose last corner is their apex again.
    SurfaceMesh& gables = surface("plain", colour, true);
    for (const float end : {1.0f, -1.0f}) {
        const GroundPoint apex = centre + f * end;
        face(gables, at(apex - r, eaves), at(apex + r, eaves), at(apex, ridgeY), at(apex, ridgeY),
             {f.x * end, 0, f.z * end}, false);
    }
}

// Metres out from the centre line to the outer edge of the pavement (or of the carriageway
// and a kerb's width, where there is none), then `out` more.
GroundPoint RoadMesher::roadside(int s, float along, float side, float out) const {
    const SegmentSpec& spec = network_.layout().segments[static_cast<std::size_t>(s)];
    const Polyline& curve = network_.curve(s);
    // With a half width of 3.25, no bay and a 2 m pavement the edge is at 5.4 m. A negative `out`
    // comes back towards the road, which lamps uses.
    const float edge = network_.halfWidth(s) + widening(s, side, along) + kKerbWidth + spec.pavement;
    return curve.pointAt(along) + rightOf(curve.directionAt(along)) * (side * (edge + out));
}

bool RoadMesher::clearOfRoads(GroundPoint p, float radius) const {
    // The radius of the thing itself comes on top: a farm house passes 9 and so needs 12 m.
    return network_.offRoad(p) >= radius + kClearOfRoads;
}

// Trees in loose clumps, some leafy, some conifers, from 3 to 12 m back from the verge.
void RoadMesher::trees(int s, const FeatureSpec& f) {
    for (const float side : {1.0f, -1.0f}) {
        if (!onSide(f, side)) continue;
        auto seed = static_cast<std::uint32_t>(s * 7919 + (side > 0 ? 0 : 104729) + static_cast<int>(f.at));
        for (float d = f.at; d <= f.at + f.length; d += 5 + 11 * scatter(seed++)) {
            if (scatter(seed++) < 0.2f) continue;
            const GroundPoint foot = roadside(s, d, side, 3 + 9 * scatter(seed++));
            const float height = f.height * (0.7f + 0.6f * scatter(seed++));
            if (!clearOfRoads(foot, height * 0.3f)) continue;
            if (!held(foot, height * 0.32f, "its trees")) continue;
            const bool conifer = scatter(seed++) < 0.3f;
            tree(foot, height, conifer, seed++);
        }
    }
}

void RoadMesher::tree(GroundPoint foot, float height, bool conifer, std::uint32_t seed) {
    const float trunk = height * (conifer ? 0.25f : 0.4f);
    // Not solid, like the lamps: a car that leaves the road in a lesson drives on as before.
    box(surface("bark", kBark, true), at(foot, trunk / 2), {0.35f, trunk, 0.35f}, {0, 1}, false);
    const float radius = height * (conifer ? 0.22f : 0.32f);
    SurfaceMesh& crown = conifer ? surface("leaves", kNeedles, true)
                                 : surface("leaves", kLeaves[seed % kLeaves.size()], true);
    // Leaves: a ring at two fifths of the crown, narrowing to a point above and below; needles:
    // a cone from a ring at its foot.
    const float bottom = conifer ? trunk * 0.6f : trunk * 0.8f;
    // A leafy tree of 10 m has a 4 m trunk, a crown from 3.2 m and its ring at 5.92; a conifer has
    // a 2.5 m trunk and its ring at the crown's foot, 1.5. The crown starts below the top of the
    // trunk, so no gap shows.
    const float ringY = conifer ? bottom : bottom + (height - bottom) * 0.4f;
    const Vec3 top = at(foot, height);
    const Vec3 under = at(foot, bottom);
    // A point inside the crown: from it the centre of a face lies outwards, which is the hint face
    // needs.
    const Vec3 middle = at(foot, (bottom + height) / 2);
    constexpr int kSides = 7;
    const float turn = scatter(seed) * 2 * kPi;
    for (int i = 0; i < kSides; ++i) {
        const auto corner = [&](int k) {
            const float a = turn + 2 * kPi * static_cast<float>(k) / kSides;
            return at(foot + GroundPoint{std::cos(a), std::sin(a)} * radius, ringY);
        };
        const Vec3 a = corner(i), b = corner(i + 1);
        // Triangles as quads whose last corner is their apex again.
        face(crown, a, b, top, top, (a + b + top) * (1.0f / 3) - middle, false);
        face(crown, b, a, under, under, (a + b + under) * (1.0f / 3) - middle, false);
    }
}

// A hedge along the verge, broken where a road or a track comes through, and fields of
// wheat, ploughed earth and pasture behind it.
void RoadMesher::fields(int s, const FeatureSpec& f) {
    constexpr float kStep = 5;
    constexpr float kHedgeHeight = 1.4f;
    constexpr float kHedgeWidth = 1.2f;
    const SegmentSpec& spec = network_.layout().segments[static_cast<std::size_t>(s)];
    const float edge = network_.halfWidth(s) + kKerbWidth + spec.pavement;
    std::vector<float> marks;
    for (float d = f.at; d < f.at + f.length; d += kStep) marks.push_back(d);
    const std::vector<Frame> frames = framesAlong(s, f.at, f.at + f.length, marks);
    for (const float side : {1.0f, -1.0f}) {
        if (!onSide(f, side)) continue;
        SurfaceMesh& hedge = surface("leaves", kHedge, true);
        const float inner = edge + 2;
        const float outer = inner + kHedgeWidth;
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f0 = frames[i];
            const Frame& f1 = frames[i + 1];
            const auto p = [&](const Frame& fr, float o, float y) { return at(fr.point + fr.right * (side * o), y); };
            // Clear of every road but its own, which it keeps 2 m from.
            const GroundPoint middle = (f0.point + f1.point) * 0.5f + f0.right * (side * (inner + outer) / 2);
            if (network_.offRoad(middle) < 2 || !held(middle, kHedgeWidth, "its hedge")) continue;
            const GroundPoint road = f0.right * -side;
            face(hedge, p(f0, inner, 0), p(f1, inner, 0), p(f1, inner, kHedgeHeight), p(f0, inner, kHedgeHeight),
                 {road.x, 0, road.z}, false);
            face(hedge, p(f0, inner, kHedgeHeight), p(f1, inner, kHedgeHeight), p(f1, outer, kHedgeHeight),
                 p(f0, outer, kHedgeHeight), {0, 1, 0}, false);
            face(hedge, p(f0, outer, 0), p(f1, outer, 0), p(f1, outer, kHedgeHeight), p(f0, outer, kHedgeHeight),
                 {-road.x, 0, -road.z}, false);
        }
        auto seed = static_cast<std::uint32_t>(s * 31 + (side > 0 ? 0 : 17));
        for (float d = f.at; d < f.at + f.length;) {
            const float end = std::min(d + 50 + 60 * scatter(seed++), f.at + f.length);
            const FieldLook& look =
                kFields[static_cast<std::size_t>(scatter(seed++) * kFields.size()) % kFields.size()];
            const float depth = 50 + 40 * scatter(seed++);
            field(surface(look.material, look.colour, false), framesAlong(s, d, end, marks), side,
                  outer, outer + depth);
            d = end;
        }
    }
}

// A field from `near` to `far` metres out on `side` of `frames`, ending at the land's wall
// where that comes first; an author is told of one the wall leaves a sliver of.
void RoadMesher::field(SurfaceMesh& mesh, const std::vector<Frame>& frames, float side, float near,
                       float far) {
    const LandBounds& land = network_.layout().land;
    std::vector<float> reach;
    for (const Frame& f : frames) {
        const float room = land.reach(f.point, f.right * side, kWallThick / 2);
        if (room < far && room < near + kFieldLeast)
            cut("its fields would be under " + std::to_string(static_cast<int>(kFieldLeast)) +
                " m deep at the " + land.edgeNear(f.point + f.right * (side * room)));
        reach.push_back(side * std::clamp(room, near, far));
    }
    // Where the wall leaves no field at all, nothing is drawn: a band there has no width.
    bandTo(mesh, frames, side * near, reach, kFieldY);
}

// A farm house facing the road and a barn beside it, well back behind a yard.
void RoadMesher::farm(int s, const FeatureSpec& f) {
    const Polyline& curve = network_.curve(s);
    const float side = f.side == Side::Backward ? -1.0f : 1.0f;
    const GroundPoint along = curve.directionAt(f.at);
    const GroundPoint home = roadside(s, f.at, side, 18);
    if (clearOfRoads(home, kHouseDepth))
        house(home, along, {11, 6.4f}, kHouses[static_cast<std::size_t>(s) % kHouses.size()], true, "its farm house");
    const float barnAt = f.at + 24;
    const GroundPoint barn = roadside(s, barnAt, side, 24);
    if (clearOfRoads(barn, kHouseDepth * 1.5f)) house(barn, curve.directionAt(barnAt), {18, 6.4f}, kBarn, false, "its barn");
}

// Lamps on poles at the kerb, their heads leaning out over the road.
void RoadMesher::lamps(int s, const FeatureSpec& f) {
    constexpr float kSpacing = 30;
    constexpr float kPoleHeight = 6;
    constexpr float kReach = 1.2f;
    constexpr float kLampOffRoad = 0.3f;
    const Polyline& curve = network_.curve(s);
    for (const float side : {1.0f, -1.0f}) {
        if (!onSide(f, side)) continue;
        // Lamps on the two sides stand between each other.
        for (float d = f.at + (side > 0 ? 0 : kSpacing / 2); d <= f.at + f.length; d += kSpacing) {
            if (!lampRoom(s, side, d)) continue;
            const GroundPoint foot = roadside(s, d, side, -network_.layout().segments[static_cast<std::size_t>(s)].pavement + 0.4f);
            // Not in the mouth of a road that joins, nor inside a junction.
            if (network_.offRoad(foot) < kLampOffRoad) continue;
            if (!held(foot, kReach, "its lamps")) continue;
            const GroundPoint towardsRoad = rightOf(curve.directionAt(d)) * -side;
            box(surface("metal", kPole, true), at(foot, kPoleHeight / 2), {0.12f, kPoleHeight, 0.12f}, towardsRoad, false);
            box(surface("metal", kPole, true), at(foot + towardsRoad * (kReach / 2), kPoleHeight),
                {0.08f, 0.08f, kReach}, towardsRoad, false);
            box(surface("lens", kLampHead, true), at(foot + towardsRoad * kReach, kPoleHeight - 0.08f),
                {0.28f, 0.12f, 0.5f}, towardsRoad, false);
        }
    }
}

// Whether a lamp may stand `along` the segment on `side`: clear of the junctions at its ends
// (their stop lines, signs and signal heads), of the pavement where a zebra meets it, and of the
// post of a sign on its side.
bool RoadMesher::lampRoom(int s, float side, float along) const {
    constexpr float kJunctionRoom = 6;
    constexpr float kZebraRoom = 2;
    constexpr float kSignRoom = 3;
    const auto [from, to] = network_.roadSpan(s);
    if (along < from + kJunctionRoom || along > to - kJunctionRoom) return false;
    for (const FeatureSpec& f : network_.layout().segments[static_cast<std::size_t>(s)].features) {
        const float apart = std::abs(along - f.at);
        switch (f.kind) {
            case FeatureKind::Zebra:
                if (apart < std::max(f.length, 2.5f) / 2 + kZebraRoom) return false;
                break;
            case FeatureKind::SpeedSign:
                if ((f.side == Side::Backward) == (side < 0) && apart < kSignRoom) return false;
                break;
            case FeatureKind::StopLine:
            case FeatureKind::GiveWay:
                if (onSide(f, side) && apart < kSignRoom) return false;
                break;
            default: break;
        }
    }
    return true;
}

void RoadMesher::stopLines(int node) {
    const NodeSpec& spec = network_.layout().nodes[static_cast<std::size_t>(node)];
    if (!spec.stopLines && !spec.signals) return;
    SurfaceMesh& paint = surface("paint", kPaint, false);
    for (const int arm : network_.arms(node)) {
        const bool arriving = network_.layout().segments[static_cast<std::size_t>(arm)].to == node;
        const auto [from, to] = network_.roadSpan(arm);
        const float hw = network_.halfWidth(arm);
        // Across the lanes that run into the junction: the right of travel towards it.
        const float d = arriving ? to - 1.5f : from + 1.5f;
        bandAlong(paint, arm, d - 0.2f, d + 0.2f, arriving ? 0 : -hw, arriving ? hw : 0, kPaintY);
        // Where lamps govern the junction they say when to stop, not a sign.
        if (!spec.signals) stopSign(arm, d, arriving ? 1.0f : -1.0f);
    }
}

void RoadMesher::junction(int node) {
    const NodeSpec& spec = network_.layout().nodes[static_cast<std::size_t>(node)];
    const std::vector<int>& arms = network_.arms(node);
    // The cut end of an arm as seen when leaving the node: `heading` points away from it, and left
    // and right follow that.
    struct Mouth {
        GroundPoint left, right, heading;
        bool kerbs;
        float pavement;
    };
    std::vector<Mouth> mouths;
    for (const int arm : arms) {
        const SegmentSpec& segment = network_.layout().segments[static_cast<std::size_t>(arm)];
        const bool leaving = segment.from == node;
        const auto [from, to] = network_.roadSpan(arm);
        const Polyline& curve = network_.curve(arm);
        const float d = leaving ? from : to;
        const GroundPoint heading = curve.directionAt(d) * (leaving ? 1.0f : -1.0f);
        const GroundPoint m = curve.pointAt(d);
        const float hw = network_.halfWidth(arm);
        mouths.push_back({m + leftOf(heading) * hw, m + rightOf(heading) * hw, heading,
                          segment.kerbs, segment.pavement});
    }
    std::vector<GroundPoint> outline;
    // Goes round the node from mouth to mouth, so the arms must be listed in turn, each next one
    // to the right. The remainder closes the outline; a lone arm is its own neighbour.
    for (std::size_t i = 0; i < mouths.size(); ++i) {
        const Mouth& a = mouths[i];
        const Mouth& b = mouths[(i + 1) % mouths.size()];
        outline.push_back(a.left);
        // The corner from this arm's right edge round to the next arm's left edge.
        const float reach = distance(a.right, b.left) * 0.4f;
        std::vector<GroundPoint> corner;
        constexpr int kSteps = 8;
        // Nine points. At t = 0 the curve is on this arm's right edge and at 1 on the next one's
        // left, so asphalt and kerb meet the mouths.
        for (int k = 0; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps;
            const float u = 1 - t;
            corner.push_back(a.right * (u * u * u) + (a.right - a.heading * reach) * (3 * u * u * t) +
                             (b.left + b.heading * reach) * (3 * u * t * t) + b.left * (t * t * t));
        }
        outline.insert(outline.end(), corner.begin(), corner.end());
        // No kerb round a dead end, nor where either neighbour has none to join.
        if (mouths.size() < 2 || !a.kerbs || !b.kerbs) continue;
        // The narrower pavement of the two, so that the corner does not stick out past its
        // neighbour.
        kerbRound(corner, std::min(a.pavement, b.pavement));
    }
    fan(surface("asphalt", kAsphalt, false), spec.position, outline, kRoadY);
}

void RoadMesher::ring(int node, float radius) {
    const GroundPoint centre = network_.layout().nodes[static_cast<std::size_t>(node)].position;
    const std::vector<GroundPoint> outline = circle(centre, radius);
    fan(surface("asphalt", kAsphalt, false), centre, outline, kRoadY);
    // Kerbs round the outside, broken where each arm comes in.
    const std::vector<int>& arms = network_.arms(node);
    std::vector<std::pair<float, float>> openings;
    float pavement = 2;
    for (const int arm : arms) {
        // Half the angle an arm covers at the kerb, with 0.3 m to spare: 3.55 m at a radius of 16
        // is about 12.8 degrees. The cap keeps asin defined for an arm wider than the circle.
        const float half = std::asin(std::min((network_.halfWidth(arm) + 0.3f) / radius, 1.0f));
        openings.emplace_back(bearing(network_.armDirection(node, arm)), half);
        pavement = std::min(pavement, network_.layout().segments[static_cast<std::size_t>(arm)].pavement);
    }
    // The remainder brings the difference of two bearings within half a turn either way, so an
    // opening that lies across the jump from 360 to 0 degrees is still found.
    const auto open = [&](float a) {
        for (const auto& [b, half] : openings)
            if (std::abs(std::remainder(a - b, 2 * kPi)) < half) return true;
        return false;
    };
    std::vector<GroundPoint> run;
    const auto finish = [&] {
        kerbRound(run, pavement);
        run.clear();
    };
    // Start in an opening, so that no kerb run is split across the start.
    float start = openings.empty() ? 0 : openings.front().first;
    constexpr int kFine = 180;
    // Steps of 2 degrees, the last back at the start, so a run that meets no opening closes on
    // itself.
    for (int i = 0; i <= kFine; ++i) {
        const float a = start + 2 * kPi * static_cast<float>(i) / kFine;
        if (open(a)) {
            finish();
            continue;
        }
        run.push_back(centre + GroundPoint{std::cos(a), std::sin(a)} * radius);
    }
    finish();
}

void RoadMesher::island(int node, float radius) {
    // A roundabout of 6 m has 0.5 m left, too little for an island.
    if (radius <= 0.5f) return;
    const GroundPoint centre = network_.layout().nodes[static_cast<std::size_t>(node)].position;
    const std::vector<GroundPoint> outline = circle(centre, radius);
    SurfaceMesh& top = surface("grass", kIsland, false);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const GroundPoint a = outline[i];
        const GroundPoint b = outline[(i + 1) % outline.size()];
        face(top, at(centre, kKerbY), at(a, kKerbY), at(b, kKerbY), at(centre, kKerbY), {0, 1, 0}, true);
        // Points from the centre through the edge, so the rim faces the traffic going round it.
        const GroundPoint out = (a + b) * 0.5f - centre;
        face(surface("concrete", kKerb, false), at(a, 0), at(b, 0), at(b, kKerbY), at(a, kKerbY),
             {out.x, 0, out.z}, true);
    }
}

}  // namespace velorin
