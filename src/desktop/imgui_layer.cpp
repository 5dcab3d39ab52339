/*
 * Sets up Dear ImGui on a window, feeds it events and brackets each interface frame. The methods
 * share ImGui's current context rather than a handle of their own, so create must have succeeded
 * before they run. In a frame, widgets are submitted between beginFrame and endFrame, and endFrame
 * draws them with OpenGL.
 */
#include "desktop/imgui_layer.h"

#include <filesystem>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "desktop/game_window.h"

namespace velorin {

namespace {
// Latin text and the stars of the lesson report and the level grid.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0};
}  // namespace

Result<std::unique_ptr<ImGuiLayer>> ImGuiLayer::create(const GameWindow& window,
                                                       std::ostream& err) {
    IMGUI_CHECKVERSION();
    // Owned from here on, so an early error return below runs the destructor, which undoes only
    // what was started.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the interface is the scene's; nothing of ImGui's is kept
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    // The atlas keeps the pointer to kGlyphs until it is built, so that array needs static
    // lifetime.
    if (std::filesystem::exists(kFontFile))
        layer->font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels, nullptr, kGlyphs);
    // Reached with a null font both when the file is missing and when loading it failed.
    if (!layer->font_) {
        err << "velorin: cannot load the font " << kFontFile
            << " (install fonts-dejavu-core); using the built-in font\n";
        ImFontConfig config;
        config.SizePixels = kFontPixels;
        layer->font_ = io.Fonts->AddFontDefault(&config);
    }
    layer->sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.context());
    if (!layer->sdlBackend_) return Error{"the interface cannot attach to the window"};
    layer->glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->glBackend_) return Error{"the interface cannot draw with this OpenGL driver"};
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    // The backends go before the context, because they keep their state in it.
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::handle(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    // Supplies the window size, elapsed time and pointer state that ImGui::NewFrame reads, so it
    // must come first.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// ImGui refreshes this flag in NewFrame, so events handled since then are not reflected yet.
bool ImGuiLayer::wantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

bool ImGuiLayer::wantsText() const { return ImGui::GetIO().WantTextInput; }

void ImGuiLayer::setNavigation(bool on) {
    constexpr ImGuiConfigFlags kNavigation =
        ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    // Only the two navigation bits change; other configuration flags stay as they are.
    ImGuiIO& io = ImGui::GetIO();
    if (on)
        io.ConfigFlags |= kNavigation;
    else
        io.ConfigFlags &= ~kNavigation;
}

}  // namespace velorin
