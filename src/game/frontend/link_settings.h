#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/common/result.h"
#include "platform/engine/engine.h"

namespace velorin {
class Behaviour;
}

/// The outgoing links of the front end, one per link button.
enum class Link { PrivacyPolicy, RateUs, MoreGames, Tractor, BusAdd, BusAdd1 };

/// The six addresses of the front end's links, read once from content/settings.json. The
/// engine holds one copy (`engine.service<LinkSettings>()`), empty until the content is opened.
class LinkSettings {
public:
    /// Number of links.
    static constexpr std::size_t kCount = 6;

    /// Reads and checks `file`: an object "links" with one absolute https address per link,
    /// six distinct ones; the error names the file and the key at fault.
    static velorin::Result<LinkSettings> read(const std::filesystem::path& file);
    /// Checks settings text as read from `file` (named in errors only).
    static velorin::Result<LinkSettings> parse(std::string_view text, std::string_view file);

    /// The key of `link` in the settings file, which is also the menu operation that opens it.
    static std::string_view key(Link link);
    /// The address of `link`; empty when no settings were read.
    const std::string& address(Link link) const;

    /// Opens `link` for `caller` through the system services; without settings it reports an
    /// authoring error once and opens nothing.
    static void open(const velorin::Behaviour& caller, Link link);

private:
    std::array<std::string, kCount> addresses_;
};

/// Wraps a scene builder so that every scene it builds finds `settings` on its engine.
velorin::Engine::SceneBuilder withLinkSettings(LinkSettings settings,
                                               velorin::Engine::SceneBuilder builder);
