/*
 * Plays back a recorded lesson and lays its controls over two 3D views of the same scene. Time
 * lives in the player: advance, the keys, the buttons and the timeline all move it through seekTo,
 * and the drawing reads it back. drawViews renders the scene and stores the chase viewpoint, which
 * paint then uses to project the ghost, so in a frame drawViews has to come before paint. Both
 * take their rectangles from layout, in window points, which keeps the rendered views and the
 * painted overlay in register. Closing clears open_, which paint reports to its caller.
 */
#include "desktop/replay_view.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "desktop/mat4.h"
#include "desktop/scene_renderer.h"
#include "desktop/theme.h"
#include "platform/engine/object.h"

namespace velorin {

namespace {

// In window points. layout cuts these strips off the views and paint fills the same strips with
// panels, so both must go on using the same constants.
constexpr float kTopBar = 52;
constexpr float kControls = 128;
constexpr float kMargin = 16;
constexpr ImU32 kGhostFill = IM_COL32(150, 230, 255, 80);
constexpr ImU32 kGhostEdge = IM_COL32(210, 245, 255, 200);
constexpr ImU32 kMark = IM_COL32(235, 64, 52, 255);
constexpr ImU32 kTrack = IM_COL32(255, 255, 255, 60);
constexpr ImU32 kPlayed = IM_COL32(34, 112, 204, 255);
// A car's box about its body: half its width and length, its ground and roof.
constexpr float kHalfWidth = 0.9f, kHalfLength = 2.2f, kGround = -0.85f, kRoof = 0.6f;
// How high above the car the top-down view looks down from, metres.
constexpr float kAbove = 70;

ImVec2 corner(float x, float y) { return {x, y}; }

// Rounds to whole tenths before splitting, so a carry reaches the minutes: 59.96 s becomes 600
// tenths and reads 1:00.0, not 0:60.0. Negative times read 0:00.0.
std::string clockText(double seconds) {
    const int tenths = static_cast<int>(std::max(0.0, seconds) * 10 + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// Andrew's monotone chain: the outline of the projected corners.
std::vector<ImVec2> hull(std::vector<ImVec2> points) {
    // The chain needs the points from left to right, ties broken by y. There must be at least one
    // point, as the second pass starts from size() - 1; paintGhost passes eight.
    std::sort(points.begin(), points.end(),
              [](ImVec2 a, ImVec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn clockwise on the screen, where y grows downwards. Points that
    // turn the other way or lie on a straight line are popped, which leaves the clockwise winding
    // ImGui expects of filled shapes.
    const auto turn = [](ImVec2 o, ImVec2 a, ImVec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<ImVec2> out(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The way back starts at the last point but one, since the last already ends the first chain.
    // `lower` stops the popping from eating into that first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The way back ends on the point the outline began with, so that repeat is dropped.
    out.resize(k > 1 ? k - 1 : k);
    return out;
}

// AddText places text by its top left corner, so half the measured size is taken off the centre. A
// wrap width of 0 keeps the text on one line.
void centredText(ImDrawList& draw, ImFont* font, float size, ImVec2 centre, const std::string& text,
                 ImU32 colour = theme::kText) {
    const ImVec2 extent = font->CalcTextSizeA(size, 10000, 0, text.c_str());
    draw.AddText(font, size, {centre.x - extent.x / 2, centre.y - extent.y / 2}, colour, text.c_str());
}

}  // namespace

// Takes over the player, which must not be null: the methods use it without a check.
ReplayView::ReplayView(std::unique_ptr<ReplayPlayer> player) : player_(std::move(player)) {}

// Real time is scaled by the chosen speed: a 0.02 s frame at 4x moves the lesson 0.08 s. Reaching
// the end stops play, and the next press of the Play button then starts from 0.
void ReplayView::advance(double seconds) {
    if (!playing_) return;
    const double target = player_->time() + seconds * kSpeeds[speed_];
    if (target >= player_->duration()) playing_ = false;
    (void)player_->seekTo(target);
}

// Leaves playing_ alone, so a jump during play goes on playing. Ordinary playback calls seekTo
// directly and so never overwrites the measured time.
void ReplayView::seek(double seconds) {
    const auto began = std::chrono::steady_clock::now();
    (void)player_->seekTo(seconds);
    lastSeekMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

bool ReplayView::handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Scancode key = event.key.keysym.scancode;
    const bool ours = key == SDL_SCANCODE_SPACE || key == SDL_SCANCODE_LEFT || key == SDL_SCANCODE_RIGHT ||
                      key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_G ||
                      (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_4);
    // The release of a replay key is claimed too, though it does nothing, so that whoever handles
    // other events does not see half a key press.
    if (!ours || event.type == SDL_KEYUP) return ours;
    switch (key) {
        case SDL_SCANCODE_SPACE: playing_ = !playing_; break;
        case SDL_SCANCODE_LEFT: seek(player_->time() - 5); break;
        case SDL_SCANCODE_RIGHT: seek(player_->time() + 5); break;
        case SDL_SCANCODE_ESCAPE: open_ = false; break;
        case SDL_SCANCODE_G: ghostShown_ = !ghostShown_; break;
        // Just 1 to 4 get here, as `ours` let nothing else through. Their scancodes are
        // consecutive, so key 3 gives index 2, which is 2x; the range tested above must match the
        // length of kSpeeds.
        default: speed_ = static_cast<std::size_t>(key - SDL_SCANCODE_1); break;
    }
    return true;
}

// On a 1280 by 720 window the views are 720 - 52 - 128 = 540 high, the chase view 819 wide and the
// top-down view takes the other 461. The timeline starts at 604 and the buttons at 650. The height
// never falls below 1, so the ghost's aspect ratio does not divide by zero.
ReplayView::Layout ReplayView::layout(float width, float height) {
    const float viewsHeight = std::max(1.0f, height - kTopBar - kControls);
    const float chaseWidth = std::round(width * 0.64f);
    return {{0, kTopBar, chaseWidth, viewsHeight},
            {chaseWidth, kTopBar, width - chaseWidth, viewsHeight},
            {kMargin, height - kControls + 12, width - 2 * kMargin, 34},
            {kMargin, height - kControls + 58, width - 2 * kMargin, 58}};
}

// Follows the car's position but not its heading, so the map does not turn with it. At 45 degrees
// from 70 m up, about 2 x 70 x tan 22.5 = 58 m fit from top to bottom at the car's height. Without
// a car it looks at the origin.
Viewpoint ReplayView::topDown() const {
    const Object* car = player_->car();
    const Vec3 at = car ? car->worldPosition() : Vec3{};
    // Looking straight down with the world's +z up the screen.
    return {{at.x, at.y + kAbove, at.z}, axisAngle({1, 0, 0}, 90), 45};
}

void ReplayView::drawViews(SceneRenderer& renderer, WindowSize size, float width, float height) {
    // drawView clears no more than its own area, so the strips around the views are cleared here,
    // as is the whole window when there is no scene.
    renderer.fill(size, SceneRenderer::kSky);
    Scene* scene = player_->scene();
    if (!scene || width <= 0 || height <= 0) return;
    const Layout areas = layout(width, height);
    // Layout is in points and the renderer wants pixels. With 1440 pixels for 720 points sy is 2,
    // so the chase view, ending at 592 points, has its lower edge at 1440 - 1184 = 256 pixels from
    // the bottom.
    const float sx = static_cast<float>(size.width) / width;
    const float sy = static_cast<float>(size.height) / height;
    // OpenGL counts pixels from the bottom left.
    const auto pixels = [&](const Area& area) {
        return ViewArea{static_cast<int>(area.x * sx),
                        static_cast<int>(static_cast<float>(size.height) - (area.y + area.height) * sy),
                        static_cast<int>(area.width * sx), static_cast<int>(area.height * sy)};
    };
    // Kept for paintGhost, which must project with the very viewpoint this picture was drawn from.
    chaseView_ = viewpointOf(*scene);
    renderer.drawView(scene, size, pixels(areas.chase), chaseView_);
    renderer.drawView(scene, size, pixels(areas.above), topDown());
}

// Draws the ghost as a flat silhouette: the eight corners of its box are projected into the view
// and their outline filled. It lies over the finished picture, so nothing in the scene hides it.
void ReplayView::paintGhost(ImDrawList& draw, const Area& area, const Viewpoint& view) const {
    const CarPose* ghost = player_->ghostAt(player_->time());
    if (!ghost) return;
    // Field of view, aspect and the 0.1 to 600 m range match what SceneRenderer draws with; if
    // they differ, the ghost slides off the street.
    const Mat4 project = perspective(view.fov, area.width / area.height, 0.1f, 600) *
                         viewFrom(view.eye, view.rotation);
    const Vec3 ahead = rotate(view.rotation, {0, 0, 1});
    std::vector<ImVec2> points;
    for (const float x : {-kHalfWidth, kHalfWidth})
        for (const float y : {kGround, kRoof})
            for (const float z : {-kHalfLength, kHalfLength}) {
                const Vec3 at = ghost->at + rotate(ghost->rotation, {x, y, z});
                const Vec3 towards = at - view.eye;
                // A ghost behind the eye is not drawn at all rather than turned inside out.
                if (towards.x * ahead.x + towards.y * ahead.y + towards.z * ahead.z < 0.5f) return;
                const Vec3 ndc = transformPoint(project, at);
                // Maps -1 to 1 onto the area, with y turned over because ImGui counts downwards:
                // (0, 1) lands in the middle of the top edge.
                points.push_back({area.x + (ndc.x + 1) / 2 * area.width,
                                  area.y + (1 - ndc.y) / 2 * area.height});
            }
    const std::vector<ImVec2> outline = hull(points);
    // Without the clip, a ghost near the edge of one view would spill over the other view or the
    // controls.
    draw.PushClipRect(corner(area.x, area.y), corner(area.x + area.width, area.y + area.height), true);
    draw.AddConvexPolyFilled(outline.data(), static_cast<int>(outline.size()), kGhostFill);
    draw.AddPolyline(outline.data(), static_cast<int>(outline.size()), kGhostEdge, ImDrawFlags_Closed, 2);
    draw.PopClipRect();
}

// ImGui supplies the click, hover and focus behaviour and the look is drawn by hand. The item
// queries refer to the last item submitted, so they must directly follow InvisibleButton. Held
// outranks hovered, which outranks chosen.
bool ReplayView::button(ImDrawList& draw, ImFont* font, const char* id, ImVec2 at, ImVec2 size,
                        const std::string& text, bool chosen) {
    ImGui::SetCursorScreenPos(at);
    const bool pressed = ImGui::InvisibleButton(id, size);
    const ImU32 fill = ImGui::IsItemActive()    ? theme::kButtonHeld
                       : ImGui::IsItemHovered() ? theme::kButtonHovered
                       : chosen                 ? theme::kGoldDeep
                                                : theme::kButton;
    draw.AddRectFilled(at, {at.x + size.x, at.y + size.y}, fill, 8);
    centredText(draw, font, 22, {at.x + size.x / 2, at.y + size.y / 2}, text);
    return pressed;
}

// The mistake just made, as its line said why, for as long as that line stood in the lesson.
void ReplayView::paintReason(ImDrawList& draw, ImFont* font, const Area& area) const {
    const double now = player_->time();
    const auto& marks = player_->mistakes();
    // Searched from the back so that, with marks in time order, the newest wins: for mistakes at
    // 10 s and 12 s, 13 s shows the second.
    const auto made = std::find_if(marks.rbegin(), marks.rend(), [now](const TimelineMark& mark) {
        return mark.t <= now && now < mark.t + kReasonSeconds;
    });
    if (made == marks.rend()) return;
    const std::string line = clockText(made->t) + "  " + made->reason;
    // Measured with the same wrap width that AddText gets below, or the box would not fit the
    // text.
    const ImVec2 extent = font->CalcTextSizeA(22, area.width - 40, area.width - 40, line.c_str());
    const ImVec2 at{area.x + (area.width - extent.x) / 2, area.y + 16};
    draw.AddRectFilled({at.x - 12, at.y - 8}, {at.x + extent.x + 12, at.y + extent.y + 8}, theme::kBadge, 8);
    draw.AddRect({at.x - 12, at.y - 8}, {at.x + extent.x + 12, at.y + extent.y + 8}, kMark, 8, 0, 2);
    draw.AddText(font, 22, at, theme::kText, line.c_str(), nullptr, area.width - 40);
}

void ReplayView::paintTimeline(ImDrawList& draw, ImFont* font, const Area& area) {
    // A lesson of no length would otherwise divide by zero in xOf.
    const double length = std::max(player_->duration(), 1e-3);
    const auto xOf = [&](double t) { return area.x + static_cast<float>(t / length) * area.width; };
    const float mid = area.y + area.height / 2;
    draw.AddRectFilled({area.x, mid - 4}, {area.x + area.width, mid + 4}, kTrack, 4);
    draw.AddRectFilled({area.x, mid - 4}, {xOf(player_->time()), mid + 4}, kPlayed, 4);
    // The marks go before the track's own button: of two under the pointer the first takes
    // the click, and a mark's jump lands before its mistake rather than on the pointer.
    const std::vector<TimelineMark>& marks = player_->mistakes();
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const float x = xOf(marks[k].t);
        ImGui::SetCursorScreenPos({x - 9, area.y});
        // The marks share one label, so the index is what tells their buttons apart.
        ImGui::PushID(static_cast<int>(k));
        if (ImGui::InvisibleButton("mark", {18, area.height})) seek(marks[k].t - kLeadIn);
        const bool hovered = ImGui::IsItemHovered();
        ImGui::PopID();
        draw.AddTriangleFilled({x - 8, area.y}, {x + 8, area.y}, {x, mid}, kMark);
        draw.AddLine({x, mid}, {x, area.y + area.height}, kMark, 3);
        if (hovered) {
            const std::string line = clockText(marks[k].t) + "  " + marks[k].reason;
            const ImVec2 extent = font->CalcTextSizeA(20, 10000, 0, line.c_str());
            // Keeps the label within the timeline's ends when a mark lies close to one.
            const float left = std::clamp(x - extent.x / 2, area.x, area.x + area.width - extent.x);
            draw.AddRectFilled({left - 8, area.y - 40}, {left + extent.x + 8, area.y - 6}, theme::kBadge, 6);
            draw.AddText(font, 20, {left, area.y - 34}, theme::kText, line.c_str());
        }
    }
    ImGui::SetCursorScreenPos({area.x, area.y});
    // Fires when the mouse button is released over the track, so a drag causes one jump rather
    // than one per frame.
    if (ImGui::InvisibleButton("timeline", {area.width, area.height}))
        seek((ImGui::GetIO().MousePos.x - area.x) / area.width * length);
    const float head = xOf(player_->time());
    draw.AddCircleFilled({head, mid}, 9, theme::kText);
}

void ReplayView::paintButtons(ImDrawList& draw, ImFont* font, const Area& area) {
    const float y = area.y;
    const ImVec2 size{110, area.height};
    float x = area.x;
    if (button(draw, font, "back5", {x, y}, size, "-5 s", false)) seek(player_->time() - 5);
    x += size.x + 10;
    if (button(draw, font, "play", {x, y}, {140, area.height}, playing_ ? "Pause" : "Play", false)) {
        // Play at the end starts again from the start.
        if (!playing_ && player_->time() >= player_->duration()) seek(0);
        // Flipped after the check above, which needs the old value to know that this press means
        // Play.
        playing_ = !playing_;
    }
    // The keyboard and the pad come to the replay on Play, not on the first timeline mark.
    ImGui::SetItemDefaultFocus();
    x += 150;
    if (button(draw, font, "on5", {x, y}, size, "+5 s", false)) seek(player_->time() + 5);
    x += size.x + 30;
    for (std::size_t k = 0; k < std::size(kSpeeds); ++k) {
        char label[16];
        std::snprintf(label, sizeof label, "%gx", static_cast<double>(kSpeeds[k]));
        ImGui::PushID(static_cast<int>(k));
        // The highlight uses the speed from before the click, so a new choice lights up on the
        // next frame.
        if (button(draw, font, "speed", {x, y}, {80, area.height}, label, k == speed_)) speed_ = k;
        ImGui::PopID();
        x += 90;
    }
    const std::string time = clockText(player_->time()) + " / " + clockText(player_->duration());
    draw.AddText(font, 24, {x + 20, y + area.height / 2 - 14}, theme::kText, time.c_str());
    const float closeWidth = 200;
    if (button(draw, font, "close", {area.x + area.width - closeWidth, y}, {closeWidth, area.height},
               "Back to lesson", false))
        open_ = false;
}

// Needs a current ImGui window, and draws in screen coordinates from (0, 0).
bool ReplayView::paint(ImFont* font, float width, float height) {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const Layout areas = layout(width, height);
    draw.AddRectFilled({0, 0}, {width, kTopBar}, theme::kPanel);
    draw.AddRectFilled({0, height - kControls}, {width, height}, theme::kPanel);
    draw.AddLine({areas.above.x, areas.above.y}, {areas.above.x, areas.above.y + areas.above.height},
                 theme::kText, 2);
    draw.AddText(font, 26, {kMargin, 12}, theme::kText, "Replay");
    const bool hasGhost = !player_->ghost().empty();
    const char* ghost = hasGhost ? "The ghost drives the lesson keeping every rule"
                                 : "No ghost for this lesson: it has no route for the autopilot";
    draw.AddText(font, 20, {130, 16}, theme::kText, ghost);
    const float toggleWidth = 170;
    // The toggle comes before the ghost is painted, so it takes effect in the same frame.
    if (hasGhost && button(draw, font, "ghost", {width - toggleWidth - kMargin, 7}, {toggleWidth, kTopBar - 14},
                           ghostShown_ ? "Hide ghost" : "Show ghost", false))
        ghostShown_ = !ghostShown_;
    draw.AddText(font, 20, {areas.above.x + 12, areas.above.y + 8}, theme::kText, "From above");
    paintReason(draw, font, areas.chase);
    // Painted before the timeline and buttons, whose clicks can seek, so a jump made in this frame
    // does not move the ghost away from the views already drawn.
    if (ghostShown_) {
        paintGhost(draw, areas.chase, chaseView_);
        paintGhost(draw, areas.above, topDown());
    }
    paintTimeline(draw, font, areas.timeline);
    paintButtons(draw, font, areas.buttons);
    return open_;
}

}  // namespace velorin
