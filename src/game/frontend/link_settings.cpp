#include "game/frontend/link_settings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/services/system_services.h"
#include "platform/services/web_address.h"

namespace {

using velorin::Error;
using velorin::Result;

constexpr std::array<std::string_view, LinkSettings::kCount> kKeys = {
    "privacypolicy", "rateus", "moregames", "tractor", "busadd", "busadd1"};

constexpr std::string_view kHttps = "https://";

Error problem(std::string_view file, std::string_view key, std::string_view what) {
    std::string message(file);
    message += ": ";
    if (!key.empty()) {
        message += key;
        message += ": ";
    }
    message += what;
    return Error{std::move(message)};
}

// An address that is not https, or that another link already uses, says which.
std::string addressProblem(const std::string& address,
                           const std::array<std::string, LinkSettings::kCount>& earlier,
                           std::size_t filled) {
    if (const velorin::Status valid = velorin::checkWebAddress(address); !valid)
        return valid.error().message;
    if (!address.starts_with(kHttps)) return "\"" + address + "\" is not an https address";
    for (std::size_t i = 0; i < filled; ++i)
        if (earlier[i] == address)
            return "\"" + address + "\" is already the address of links." +
                   std::string(kKeys[i]) + "; each link needs its own";
    return {};
}

}  // namespace

Result<LinkSettings> LinkSettings::read(const std::filesystem::path& file) {
    // A FIFO in its place would keep the game waiting for a writer before its first frame.
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        return problem(file.string(), {}, "is not a regular file; the front end's links live here");
    std::ifstream in(file, std::ios::binary);
    if (!in) return problem(file.string(), {}, "cannot be read; the front end's links live here");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, file.string());
}

Result<LinkSettings> LinkSettings::parse(std::string_view text, std::string_view file) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return problem(file, {}, "is not valid JSON");
    if (!root.is_object() || !root.contains("links") || !root["links"].is_object())
        return problem(file, "links", "must be an object of the six link addresses");
    const nlohmann::json& links = root["links"];
    for (const auto& [key, value] : links.items())
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
            return problem(file, "links." + key, "is not a link the menu knows");
    LinkSettings settings;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string key = "links." + std::string(kKeys[i]);
        const auto found = links.find(kKeys[i]);
        if (found == links.end()) return problem(file, key, "is missing");
        if (!found->is_string()) return problem(file, key, "must be a string address");
        std::string address = found->get<std::string>();
        if (std::string why = addressProblem(address, settings.addresses_, i); !why.empty())
            return problem(file, key, why);
        settings.addresses_[i] = std::move(address);
    }
    return settings;
}

std::string_view LinkSettings::key(Link link) { return kKeys[static_cast<std::size_t>(link)]; }

const std::string& LinkSettings::address(Link link) const {
    return addresses_[static_cast<std::size_t>(link)];
}

void LinkSettings::open(const velorin::Behaviour& caller, Link link) {
    velorin::Engine& engine = caller.engine();
    const std::string& address = engine.service<LinkSettings>().address(link);
    if (address.empty()) {
        caller.reportAuthoringError("no link settings were read, so " + std::string(key(link)) +
                                    " has no address to open");
        return;
    }
    engine.service<velorin::SystemServices>().openUrl(address);
}

velorin::Engine::SceneBuilder withLinkSettings(LinkSettings settings,
                                               velorin::Engine::SceneBuilder builder) {
    return [settings = std::move(settings), builder = std::move(builder)](
               std::string_view name, velorin::Scene& scene) {
        scene.engine().service<LinkSettings>() = settings;
        return builder(name, scene);
    };
}
