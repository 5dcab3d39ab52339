// What a learner sees in the window of one lesson of each mode, driven by the route autopilot:
// the stop line from 60 m, the signalled junction from 50 m with its lit lamp, a walker on the
// zebra and the end camera framing the car. Each frame is taken at the moment the lesson's
// drive brings it, and checked for the colour of what should be there, where the camera's
// projection puts it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "desktop/mat4.h"
#include "desktop/picture.h"
#include "desktop/viewpoint.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/roads/lamp.h"
#include "platform/roads/road_network_root.h"
#include "platform/traffic/pedestrian.h"
#include "platform/ui/button.h"
#include "platform/visual/shape.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60;
// The route scripts' lessons end within this; a view never due by then has failed.
constexpr double kLatest = 240;

enum class Sight { StopLine, StopSign, Signal, Walker, Traffic, EndCamera };

struct View {
    const char* name;
    int levlno;
    // The lesson's route script in tests/scenarios/lessons.
    const char* script;
    Sight sight;
    // The stop marker (of the line, or of the line whose sign is looked for), the signal head,
    // the walkers' group, a traffic car or the driven car.
    const char* subject;
    const char* car;
    // How near the car is when the frame is taken, metres.
    float reach;
};

const View kViews[] = {
    {"mode1_stop_sign", 4, "level04_route.scn", Sight::StopSign, "level4/stop_1", "car/1", 60},
    {"mode1_signal", 6, "level06_route.scn", Sight::Signal, "Town/m1_signals/j2_from_s", "car/1", 50},
    {"mode1_walker", 3, "level03_route.scn", Sight::Walker, "level3/walkers", "car/1", 30},
    {"mode1_end", 4, "level04_route.scn", Sight::EndCamera, "car/1", "car/1", 0},
    {"mode2_signal", 13, "level13_route.scn", Sight::Signal, "Town/signals/b3_from_b4", "car/0", 50},
    {"mode2_walker", 10, "level10_route.scn", Sight::Walker, "level10", "car/0", 30},
    {"mode2_traffic", 13, "level13_route.scn", Sight::Traffic, "trafic/10/car_main", "car/0", 60},
    {"mode2_stop_sign", 11, "level11_route.scn", Sight::StopSign, "level11/stop_1", "car/0", 60},
    {"mode2_end", 13, "level13_route.scn", Sight::EndCamera, "car/0", "car/0", 0},
    {"mode3_stop_line", 22, "level22_route.scn", Sight::StopLine, "level22/stop_1", "car/3", 60},
    {"mode3_signal", 23, "level23_route.scn", Sight::Signal, "Town/m3_signals/from_n1", "car/3", 50},
    {"mode3_walker", 21, "level21_route.scn", Sight::Walker, "level21/crossplp_1", "car/3", 30},
    {"mode3_traffic", 20, "level20_route.scn", Sight::Traffic, "level20/oncoming_1", "car/3", 80},
    {"mode3_end", 23, "level23_route.scn", Sight::EndCamera, "car/3", "car/3", 0},
    {"mode4_stop_line", 31, "level31_route.scn", Sight::StopLine, "level31/stop_1", "car/2", 35},
    {"mode4_stop_sign", 31, "level31_route.scn", Sight::StopSign, "level31/stop_1", "car/2", 60},
    {"mode4_traffic", 31, "level31_route.scn", Sight::Traffic, "level31/traffic/carpark_car", "car/2", 40},
    {"mode4_end", 31, "level31_route.scn", Sight::EndCamera, "car/2", "car/2", 0},
};

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True from the frame a car driving up to `point` comes within `reach` metres of it; a car
// standing there (in an introduction, say) is not yet driving up to it.
class DrivingUp {
public:
    DrivingUp(const Object& car, float reach) : car_(&car), reach_(reach) {}
    bool operator()(Vec3 point) {
        const float now = flatDistance(car_->worldPosition(), point);
        const bool closing = now < last_ - 0.05f;
        last_ = now;
        return closing && now <= reach_;
    }

private:
    const Object* car_;
    float reach_;
    float last_ = 1e9f;
};

// The painted line lies 3 m past its stop marker, the way the marker faces.
Vec3 stopLineOf(const Object& marker) {
    return marker.worldPosition() + rotate(marker.worldRotation(), {0, 0, 3});
}

// The town paints its stop signs' faces in this red, an octagon of eight quads each.
constexpr Colour kStopRed{0xc0, 0x1c, 0x24};
constexpr std::size_t kOctagonCorners = 8 * 4;

// The middle of the face of the town's stop sign nearest `point`, if the town has one.
std::optional<Vec3> stopSignNear(const Scene& scene, Vec3 point) {
    const RoadNetworkRoot* town = findRoadNetwork(scene);
    if (!town) return std::nullopt;
    std::optional<Vec3> nearest;
    for (const SurfaceMesh& mesh : town->surfaces()) {
        if (mesh.colour != kStopRed) continue;
        for (std::size_t i = 0; i + kOctagonCorners <= mesh.positions.size(); i += kOctagonCorners) {
            Vec3 middle{};
            for (std::size_t k = i; k < i + kOctagonCorners; ++k)
                middle = middle + mesh.positions[k] * (1.0f / kOctagonCorners);
            if (!nearest || flatDistance(middle, point) < flatDistance(*nearest, point)) nearest = middle;
        }
    }
    return nearest;
}

// Where a point of the world falls in the picture, in pixels from the top left; nothing when
// it is behind the eye or beyond the far plane.
std::optional<std::pair<int, int>> pixelOf(const Viewpoint& view, Vec3 point) {
    const Mat4 projection = perspective(view.fov, static_cast<float>(kWidth) / kHeight, 0.1f, 600) *
                            viewFrom(view.eye, view.rotation);
    const Vec3 ndc = transformPoint(projection, point);
    if (ndc.z < -1 || ndc.z > 1) return std::nullopt;
    return std::pair{static_cast<int>((ndc.x + 1) / 2 * kWidth), static_cast<int>((1 - ndc.y) / 2 * kHeight)};
}

bool within(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A pixel of a painted surface in sun or shade: its share of each channel is the paint's
// (within `tolerance`), whatever its brightness; far off, the haze takes some of it away.
bool paintedAs(Colour pixel, Colour paint, float tolerance = 0.06f) {
    const float sum = static_cast<float>(pixel.r + pixel.g + pixel.b);
    const float paintSum = static_cast<float>(paint.r + paint.g + paint.b);
    if (sum < 60 || paintSum < 1) return false;
    const auto share = [](int channel, float total) { return static_cast<float>(channel) / total; };
    return std::abs(share(pixel.r, sum) - share(paint.r, paintSum)) < tolerance &&
           std::abs(share(pixel.g, sum) - share(paint.g, paintSum)) < tolerance &&
           std::abs(share(pixel.b, sum) - share(paint.b, paintSum)) < tolerance;
}

// Pixels of the picture within `reachX`, `reachY` of `centre` that pass `test`.
template <class Test>
int countNear(const Picture& picture, std::pair<int, int> centre, int reachX, int reachY, Test test) {
    int count = 0;
    for (int y = centre.second - reachY; y <= centre.second + reachY; ++y)
        for (int x = centre.first - reachX; x <= centre.first + reachX; ++x)
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && test(picture.at(x, y)))
                ++count;
    return count;
}

Colour colourOf(const Object& object) {
    const Shape* shape = object.get<Shape>();
    const Result<Colour> colour = shape ? shape->colour() : Result<Colour>(Error{"no shape"});
    return colour ? colour.value() : Colour{};
}

// The first walker under `group` that is on its crossing now.
const Object* walkerCrossing(const Object& group) {
    for (const Object* child : group.children()) {
        const Pedestrian* walker = child->get<Pedestrian>();
        if (walker && walker->crossing()) return child;
    }
    return nullptr;
}

// The lit lamp of a signal head, if one is lit.
const Object* litLamp(const Object& head) {
    for (const Object* child : head.children())
        if (const Lamp* lamp = child->get<Lamp>(); lamp && lamp->lit()) return child;
    return nullptr;
}

class LessonViews : public ::testing::TestWithParam<View> {
protected:
    void SetUp() override {
        registerGameClasses();
        Result<Engine::SceneBuilder> builder = openContent(contentRoot(std::nullopt));
        ASSERT_TRUE(builder.ok()) << builder.error().message;
        Result<std::unique_ptr<test::WindowedGame>> opened = test::WindowedGame::open({kWidth, kHeight});
        ASSERT_TRUE(opened.ok()) << "the test display did not start: " << opened.error().message;
        game_ = std::move(opened.value());
        game_->engine().setSceneBuilder(std::move(builder.value()));
        std::ifstream in(std::string("tests/scenarios/lessons/") + GetParam().script, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Result<Script> parsed = parseScript(text, GetParam().script, gameStatics());
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        script_ = std::move(parsed.value());
        runner_.emplace(game_->engine(), ScenarioGame{&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
        runner_->begin(script_);
        // The script's first lines load the lesson.
        const Status loaded = runner_->playTo(0);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        ASSERT_NE(game_->engine().scene(), nullptr);
    }

    // Driving has begun: the lesson card has shown (after a first-mode introduction, at once
    // in the others), and the learner, having read it, has pressed its OK.
    bool driving() {
        if (began_) return true;
        const Object* panel = game_->engine().scene()->find("HUD/objectpanl");
        Object* ok = game_->engine().scene()->find("HUD/objectpanl/ok");
        if (!panel || !panel->active() || !ok) return false;
        Button::pressAll(*ok);
        began_ = true;
        return true;
    }

    Object* object(const std::string& path) {
        Object* found = game_->engine().scene()->find(path);
        EXPECT_NE(found, nullptr) << path << " is in the lesson";
        return found;
    }

    // Plays the lesson headless, frame by frame, until `due` holds; then draws the next frame,
    // keeps it beside the other test output and returns it with the view it was drawn from.
    template <class Due>
    std::optional<std::pair<Picture, Viewpoint>> shotWhen(Due due) {
        double t = game_->engine().clock().seconds();
        while (!due()) {
            t += kFrame;
            const Status played = runner_->playTo(t);
            EXPECT_TRUE(played.ok()) << played.error().message;
            if (!played.ok() || t > kLatest) return std::nullopt;
        }
        Picture picture = game_->framePicture();
        const std::filesystem::path saved =
            std::filesystem::temp_directory_path() / (std::string("velorin-view-") + GetParam().name + ".png");
        EXPECT_TRUE(picture.savePng(saved).ok());
        RecordProperty("frame", saved.string());
        return std::pair{std::move(picture), viewpointOf(*game_->engine().scene())};
    }

    std::unique_ptr<test::WindowedGame> game_;
    Script script_;
    std::optional<ScenarioRunner> runner_;
    bool began_ = false;
};

TEST_P(LessonViews, ShowsWhatTheLearnerMustSee) {
    const View& view = GetParam();
    Object* const carFound = object(view.car);
    Object* const subjectFound = object(view.subject);
    ASSERT_TRUE(carFound && subjectFound);
    Object& car = *carFound;
    Object& subject = *subjectFound;
    switch (view.sight) {
        case Sight::StopLine: {
            const Vec3 line = stopLineOf(subject);
            DrivingUp near(car, view.reach);
            const auto shot = shotWhen([&] { return near(line) && driving(); });
            ASSERT_TRUE(shot);
            const auto at = pixelOf(shot->second, line);
            ASSERT_TRUE(at) << "the line is in front of the camera";
            // White paint across the middle of the lane, brighter than any pavement or kerb.
            EXPECT_GE(countNear(shot->first, *at, 12, 8, [](Colour c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 4)
                << "the stop line's paint where it lies, about " << at->first << ", " << at->second;
            break;
        }
        case Sight::StopSign: {
            const std::optional<Vec3> sign = stopSignNear(*game_->engine().scene(), stopLineOf(subject));
            ASSERT_TRUE(sign);
            ASSERT_LT(flatDistance(*sign, stopLineOf(subject)), 6) << "the line has its sign beside it";
            DrivingUp near(car, view.reach);
            const auto shot = shotWhen([&] { return near(*sign) && driving(); });
            ASSERT_TRUE(shot);
            const auto at = pixelOf(shot->second, *sign);
            ASSERT_TRUE(at);
            EXPECT_GE(countNear(shot->first, *at, 4, 4, [&](Colour c) { return paintedAs(c, kStopRed, 0.15f); }), 6)
                << "the sign's plate where it stands, about " << at->first << ", " << at->second;
            break;
        }
        case Sight::Signal: {
            DrivingUp near(car, view.reach);
            const auto shot = shotWhen([&] { return near(subject.worldPosition()) && driving(); });
            ASSERT_TRUE(shot);
            const Object* lamp = litLamp(subject);
            ASSERT_NE(lamp, nullptr) << "the head shows an aspect";
            const auto at = pixelOf(shot->second, lamp->worldPosition());
            ASSERT_TRUE(at);
            const Colour glow = colourOf(*lamp);
            EXPECT_GE(countNear(shot->first, *at, 4, 4, [&](Colour c) { return within(c, glow, 70); }), 2)
                << lamp->path() << " glows where it stands, about " << at->first << ", " << at->second;
            break;
        }
        case Sight::Walker: {
            // Two seconds onto the crossing a walker is over the stripes, not at the kerb.
            const Object* walker = nullptr;
            double since = -1;
            const auto shot = shotWhen([&] {
                walker = walkerCrossing(subject);
                const double now = game_->engine().clock().seconds();
                since = walker ? (since < 0 ? now : since) : -1;
                return walker && driving() && now - since >= 2 &&
                       flatDistance(car.worldPosition(), walker->worldPosition()) <= view.reach;
            });
            ASSERT_TRUE(shot && walker);
            const auto at = pixelOf(shot->second, walker->worldPosition());
            ASSERT_TRUE(at);
            const Colour clothes = colourOf(*walker);
            EXPECT_GE(countNear(shot->first, *at, 8, 14, [&](Colour c) { return paintedAs(c, clothes); }), 6)
                << walker->path() << " on the zebra, about " << at->first << ", " << at->second;
            break;
        }
        case Sight::Traffic: {
            // A traffic car on the move in sight, and again a second and a half on, further along.
            const Object* body = object(std::string(view.subject) + "/model/body");
            ASSERT_NE(body, nullptr);
            const Colour paint = colourOf(*body);
            Vec3 last = subject.worldPosition();
            const auto first = shotWhen([&] {
                const Vec3 now = subject.worldPosition();
                const bool moving = flatDistance(now, last) > 0.05f;
                last = now;
                return moving && driving() && flatDistance(car.worldPosition(), now) <= view.reach;
            });
            ASSERT_TRUE(first);
            const Vec3 from = subject.worldPosition();
            const auto firstAt = pixelOf(first->second, from);
            ASSERT_TRUE(firstAt);
            EXPECT_GE(countNear(first->first, *firstAt, 30, 20, [&](Colour c) { return paintedAs(c, paint); }), 15)
                << view.subject << " in sight, about " << firstAt->first << ", " << firstAt->second;
            const double then = game_->engine().clock().seconds() + 1.5;
            const auto second = shotWhen([&] { return game_->engine().clock().seconds() >= then; });
            ASSERT_TRUE(second);
            EXPECT_GT(flatDistance(subject.worldPosition(), from), 2) << "it drives on";
            const auto secondAt = pixelOf(second->second, subject.worldPosition());
            ASSERT_TRUE(secondAt);
            EXPECT_GE(countNear(second->first, *secondAt, 30, 20, [&](Colour c) { return paintedAs(c, paint); }), 15)
                << view.subject << " further on, about " << secondAt->first << ", " << secondAt->second;
            break;
        }
        case Sight::EndCamera: {
            // The end camera is shown a second after the lesson's completion key is written.
            const std::string key = "Level" + std::to_string(view.levlno);
            double endsAt = -1;
            const auto shot = shotWhen([&] {
                const double now = game_->engine().clock().seconds();
                if (endsAt < 0 && game_->engine().store().getInt(key) == 1) endsAt = now;
                return endsAt >= 0 && now >= endsAt + 2;
            });
            ASSERT_TRUE(shot);
            const auto at = pixelOf(shot->second, car.worldPosition());
            ASSERT_TRUE(at) << "the end camera looks at the car";
            EXPECT_GT(at->first, kWidth / 4);
            EXPECT_LT(at->first, kWidth * 3 / 4);
            EXPECT_GT(at->second, kHeight / 5);
            EXPECT_LT(at->second, kHeight * 4 / 5);
            const Object* body = object(std::string(view.car) + "/model/body");
            ASSERT_NE(body, nullptr);
            const Colour paint = colourOf(*body);
            EXPECT_GE(countNear(shot->first, *at, 40, 30, [&](Colour c) { return paintedAs(c, paint); }), 40)
                << "the car's paint where the camera frames it, about " << at->first << ", " << at->second;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneLessonOfEachMode, LessonViews, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
