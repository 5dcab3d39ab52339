#pragma once

#include <optional>
#include <string>

struct ImFont;

namespace velorin {

class Store;

/// The line across the top of the window while the player's progress cannot be written: it
/// shows from the first failed write until a write succeeds again.
class StoreNotice {
public:
    /// What the notice says about `store` now; nothing while its writes succeed.
    static std::optional<std::string> text(const Store& store);
    /// Draws the notice over everything else on a window `width` points wide.
    static void paint(const Store& store, float width, ImFont* font);
};

}  // namespace velorin
