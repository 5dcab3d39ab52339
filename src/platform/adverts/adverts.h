#pragma once

#include <string_view>

namespace velorin {

class Engine;

/// The game's one advert instance (`engine.service<Adverts>()`). It shows no real adverts and
/// uses no network: it keeps which slots are showing, for a front end to draw as it chooses,
/// and records each call. Every call is accepted at any time and returns nothing.
class Adverts {
public:
    /// Adverts recording their calls on `engine`; nothing is shown at first.
    explicit Adverts(Engine& engine) : engine_(&engine) {}

    /// Shows the standard banner in the top-left corner.
    void showTopLeftBanner();
    /// Shows the standard banner in the top-right corner.
    void showTopRightBanner();
    /// Shows the medium-rectangle banner in the bottom-left corner.
    void showBottomLeftRectangle();
    /// Requests a full-screen advert; it shows until dismissInterstitial().
    void showInterstitial();
    /// Hides every banner in the bottom-left corner, the rectangle included.
    void hideBottomLeftBanners();
    /// Hides the top-left banner.
    void hideTopLeftBanner();

    /// The player closed the full-screen advert (the desktop's close button).
    void dismissInterstitial() { interstitialShowing_ = false; }

    /// True while the top-left banner is shown.
    bool topLeftShown() const { return topLeft_; }
    /// True while the top-right banner is shown.
    bool topRightShown() const { return topRight_; }
    /// True while the bottom-left rectangle is shown.
    bool bottomLeftRectangleShown() const { return bottomLeftRectangle_; }
    /// True from a showInterstitial() until it is dismissed.
    bool interstitialShowing() const { return interstitialShowing_; }
    /// Number of interstitials requested since the engine started.
    int interstitialsRequested() const { return interstitialsRequested_; }

private:
    void record(std::string_view call);

    Engine* engine_;
    bool topLeft_ = false;
    bool topRight_ = false;
    bool bottomLeftRectangle_ = false;
    bool interstitialShowing_ = false;
    int interstitialsRequested_ = 0;
};

}  // namespace velorin
