#include "desktop/desktop_session.h"

#include <algorithm>

#include "desktop/gl.h"
#include "platform/engine/engine.h"

namespace velorin {

Result<std::unique_ptr<DesktopSession>> DesktopSession::create(Engine& engine,
                                                               GameWindow& window,
                                                               std::ostream& err) {
    Result<std::unique_ptr<SceneRenderer>> renderer = SceneRenderer::create();
    if (!renderer) return renderer.error();
    return std::unique_ptr<DesktopSession>(
        new DesktopSession(engine, window, err, std::move(renderer.value())));
}

DesktopSession::DesktopSession(Engine& engine, GameWindow& window, std::ostream& err,
                               std::unique_ptr<SceneRenderer> renderer)
    : engine_(&engine), window_(&window), err_(&err), renderer_(std::move(renderer)) {}

DesktopSession::~DesktopSession() = default;

bool DesktopSession::handleEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
    }
    return open;
}

void DesktopSession::present() {
    draw();
    show();
}

void DesktopSession::draw() { renderer_->draw(engine_->scene(), window_->drawableSize()); }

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
