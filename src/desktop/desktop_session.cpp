#include "desktop/desktop_session.h"

#include <algorithm>

#include <imgui.h>

#include "desktop/advert_painter.h"
#include "desktop/dashboard.h"
#include "desktop/gl.h"
#include "desktop/speaker.h"
#include "desktop/hud_keys.h"
#include "desktop/store_notice.h"
#include "desktop/ui_layout.h"
#include "desktop/viewpoint.h"
#include "game/frontend/ControlSettings.h"
#include "game/progress/rule_family.h"
#include "game/progress/store_keys.h"
#include "game/rules/player.h"
#include "platform/adverts/adverts.h"
#include "platform/audio/voice.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/visual/camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/services/replay_request.h"

namespace velorin {

namespace {

constexpr ImGuiWindowFlags kInterfaceWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoScrollWithMouse;

ControlSettings* waitingSettings(const Object& object) {
    if (!object.active()) return nullptr;
    if (auto* settings = object.get<ControlSettings>(); settings && settings->waiting())
        return settings;
    for (const Object* child : object.children())
        if (ControlSettings* found = waitingSettings(*child)) return found;
    return nullptr;
}

ControlSettings* waitingSettings(Engine& engine) {
    if (Scene* scene = engine.scene())
        for (const Object* root : scene->roots())
            if (ControlSettings* found = waitingSettings(*root)) return found;
    return nullptr;
}

}  // namespace

Result<std::unique_ptr<DesktopSession>> DesktopSession::create(Engine& engine,
                                                               GameWindow& window,
                                                               std::ostream& err) {
    Result<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
    if (!renderer) return renderer.error();
    Result<std::unique_ptr<ImGuiLayer>> imgui = ImGuiLayer::create(window, err);
    if (!imgui) return imgui.error();
    return std::unique_ptr<DesktopSession>(new DesktopSession(
        engine, window, err, std::move(renderer.value()), std::move(imgui.value())));
}

DesktopSession::DesktopSession(Engine& engine, GameWindow& window, std::ostream& err,
                               std::unique_ptr<SceneRenderer> renderer,
                               std::unique_ptr<ImGuiLayer> imgui)
    : engine_(&engine),
      window_(&window),
      err_(&err),
      renderer_(std::move(renderer)),
      imgui_(std::move(imgui)),
      audio_(err) {
#ifdef VELORIN_HAVE_SPEECH
    // The voice holds the speaker for as long as this session lends it; it speaks into the
    // session's own sound, which outlives it.
    auto speaker = std::make_shared<Speaker>(audio_);
    engine.service<Voice>().setSpeaker([speaker](std::string_view text) { speaker->say(text); });
#endif
}

DesktopSession::~DesktopSession() { engine_->service<Voice>().setSpeaker({}); }

bool DesktopSession::handleEvents() {
    if (painter_.apply() > 0) audio_.click(*engine_);
    bindings_ = ControlBindings::load(engine_->store());
    controls_.setBindings(bindings_);
    controls_.setAssist(read(engine_->store(), keys::kSteeringAssist) == 1);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (rebinding(event)) continue;
        // The replay's own keys are its alone: space pressing whatever the interface has in
        // focus as well would play and jump at once.
        const bool replayKey = replay_ && replay_->handle(event);
        if (!replayKey) imgui_->handle(event);
        // The keys stay followed while a replay is watched, so none is left held after it.
        controls_.handle(event);
        if (!replay_) giveCommand(event);
        if (event.type == SDL_QUIT) open = false;
    }
    if (!replay_) controls_.feed(*engine_, imgui_->wantsText());
    return open;
}

// The game stands on its end panel meanwhile; a replay that cannot be played is told.
void DesktopSession::openReplayWhenAsked() {
    if (!engine_->service<ReplayRequest>().take() || replay_ || !replaySource_) return;
    Result<std::unique_ptr<ReplayPlayer>> player = replaySource_();
    if (!player) {
        *err_ << "velorin: the replay cannot be played: " << player.error().message << "\n";
        return;
    }
    if (!player.value()->ghostProblem().empty())
        *err_ << "velorin: the replay has no ghost: " << player.value()->ghostProblem() << "\n";
    replay_ = std::make_unique<ReplayView>(std::move(player.value()));
}

// While the settings wait for a key or a button, the next one pressed is theirs alone, so that
// it neither drives nor moves through the interface.
bool DesktopSession::rebinding(const SDL_Event& event) {
    ControlSettings* settings = waitingSettings(*engine_);
    if (!settings) return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
            settings->cancel();
        else
            settings->takekey(event.key.keysym.scancode);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        settings->takebutton(event.cbutton.button);
    } else {
        return false;
    }
    audio_.click(*engine_);
    return true;
}

// A command key or button acts once per press, and only while there is a car to drive and
// nothing is typed.
void DesktopSession::giveCommand(const SDL_Event& event) {
    std::optional<Command> command;
    if (event.type == SDL_KEYDOWN && !event.key.repeat && !imgui_->wantsText())
        command = bindings_.commandOfKey(event.key.keysym.scancode);
    else if (event.type == SDL_CONTROLLERBUTTONDOWN)
        command = bindings_.commandOfButton(event.cbutton.button);
    Scene* scene = engine_->scene();
    if (!command || !scene || !DrivingControls::driving(*engine_)) return;
    if (*command == Command::Camera) {
        Store& store = engine_->store();
        write(store, keys::kDriverView, read(store, keys::kDriverView) == 1 ? 0 : 1);
        audio_.click(*engine_);
    } else if (HudKeys::press(*scene, *command)) {
        audio_.click(*engine_);
    }
}

// The view the player chose holds for every lesson until changed; the camera takes it from the
// next frame on, scripted runs included.
void DesktopSession::followDriverView() {
    Scene* scene = engine_->scene();
    if (ChaseCamera* chase = scene ? activeChaseCamera(*scene) : nullptr)
        chase->setDriverSeat(DrivingControls::driving(*engine_) &&
                             read(engine_->store(), keys::kDriverView) == 1);
}

void DesktopSession::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void DesktopSession::present() {
    draw();
    show();
}

// The interface is laid out on the window in points, as ImGui sees it; a panel over the whole
// window spares drawing the scene behind it.
void DesktopSession::draw() {
    followDriverView();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_->handle(), &width, &height);
    openReplayWhenAsked();
    if (replay_) {
        drawReplay(static_cast<float>(width), static_cast<float>(height));
        audio_.follow(*engine_);
        return;
    }
    std::vector<UiItem> items;
    Scene* scene = engine_->scene();
    if (scene)
        items = UiLayout::place(*scene, static_cast<float>(width), static_cast<float>(height),
                                interfaceSize());
    if (InterfacePainter::coversWindow(items, static_cast<float>(width), static_cast<float>(height)))
        renderer_->fill(window_->drawableSize(), InterfacePainter::kWindowPanel);
    else
        renderer_->draw(scene, window_->drawableSize());
    drawInterface(items);
    audio_.follow(*engine_);
}

// The player's interface size is for the lesson, where the HUD and its notices are read at a
// glance while driving; the menus are laid out for the window as they are.
float DesktopSession::interfaceSize() {
    if (!DrivingControls::driving(*engine_)) return 1;
    return static_cast<float>(ControlSettings::interfaceScale(engine_->store())) / 100;
}

void DesktopSession::drawInterface(std::span<const UiItem> items) {
    imgui_->setNavigation(!DrivingControls::driving(*engine_));
    imgui_->beginFrame();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##interface", nullptr, kInterfaceWindow);
    // Keys and gamepads move through the interface as soon as it shows.
    if (ImGui::IsWindowAppearing()) ImGui::SetWindowFocus();
    paintDashboard(size);
    controls_.paint(*engine_, items, imgui_->font());
    painter_.paint(items, imgui_->font());
    ImGui::End();
    ImGui::PopStyleVar();
    // In a lesson the cards teach what it teaches.
    std::vector<std::string> topics;
    for (const RuleFamily family : player::lessonFamilies()) topics.emplace_back(familyWord(family));
    adverts_.paint(engine_->service<Adverts>(), engine_->clock().seconds(), size.x, size.y,
                   imgui_->font(), topics);
    StoreNotice::paint(engine_->store(), size.x, imgui_->font());
    imgui_->endFrame();
}

void DesktopSession::paintDashboard(ImVec2 size) {
    Scene* scene = engine_->scene();
    const ChaseCamera* chase = scene ? activeChaseCamera(*scene) : nullptr;
    if (!chase || !chase->driverSeat()) return;
    // A level or end camera shows the car from outside: no dashboard then.
    if (const Camera* camera = Camera::current(*scene); camera && &camera->object() != &chase->object())
        return;
    const Object* car = chase->currentTarget();
    const VehicleController* controller = car ? car->get<VehicleController>() : nullptr;
    if (controller) Dashboard::paint(*car, controller->speedKmh(), size.x, size.y, imgui_->font());
}

void DesktopSession::drawReplay(float width, float height) {
    replay_->advance(ticksToSeconds(engine_->clock().lastRealDuration()));
    replay_->drawViews(*renderer_, window_->drawableSize(), width, height);
    imgui_->setNavigation(true);
    imgui_->beginFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##replay", nullptr, kInterfaceWindow);
    const bool open = replay_->paint(imgui_->font(), width, height);
    ImGui::End();
    ImGui::PopStyleVar();
    StoreNotice::paint(engine_->store(), width, imgui_->font());
    imgui_->endFrame();
    if (!open) replay_.reset();
}

Picture DesktopSession::capture() const {
    const WindowSize size = window_->drawableSize();
    Picture picture{size.width, size.height, {}};
    const std::size_t row = static_cast<std::size_t>(size.width) * 3;
    std::vector<std::uint8_t> upsideDown(row * size.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL counts rows from the bottom.
    picture.rgb.resize(upsideDown.size());
    for (int y = 0; y < size.height; ++y)
        std::copy_n(upsideDown.begin() + static_cast<std::ptrdiff_t>(row * (size.height - 1 - y)),
                    row, picture.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return picture;
}

void DesktopSession::show() { window_->swap(); }

void DesktopSession::reportNewErrors() {
    const auto& errors = engine_->authoringErrors();
    for (; errorsTold_ < errors.size(); ++errorsTold_)
        *err_ << "velorin: " << errors[errorsTold_] << "\n";
}

}  // namespace velorin
