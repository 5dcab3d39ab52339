/*
 * Turns the settings JSON into six checked link addresses and opens them on request. read()
 * fetches the text and parse() validates it, returning either a complete LinkSettings or the first
 * problem found. withLinkSettings() then puts the result on the engine before each scene is built,
 * and open() looks it up there when a button asks for a link.
 */
#include "game/frontend/link_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/common/data_file.h"
#include "platform/engine/behaviour.h"
#include "platform/services/system_services.h"
#include "platform/services/web_address.h"

namespace {

using velorin::Result;

// The order must match enum Link, because key() and address() index by the enum's value:
// Link::Tractor is 3, so it reads "tractor" here and addresses_[3].
constexpr std::array<std::string_view, LinkSettings::kCount> kKeys = {
    "privacypolicy", "rateus", "moregames", "tractor", "busadd", "busadd1"};

constexpr std::string_view kHttps = "https://";

// An address that is not https, or that another link already uses, says which.
std::string addressProblem(const std::string& address,
                           const std::array<std::string, LinkSettings::kCount>& earlier,
                           std::size_t filled) {
    if (const velorin::Status valid = velorin::checkWebAddress(address); !valid)
        return valid.error().message;
    if (!address.starts_with(kHttps)) return "\"" + address + "\" is not an https address";
    // Only the first `filled` entries hold addresses so far. For "moregames", at index 2, this
    // compares with "privacypolicy" and "rateus".
    for (std::size_t i = 0; i < filled; ++i)
        if (earlier[i] == address)
            return "\"" + address + "\" is already the address of links." +
                   std::string(kKeys[i]) + "; each link needs its own";
    return {};
}

}  // namespace

Result<LinkSettings> LinkSettings::read(const std::filesystem::path& file) {
    Result<std::string> text = velorin::readDataFile(file, "the front end's links live here");
    if (!text) return text.error();
    return parse(text.value(), file.string());
}

Result<LinkSettings> LinkSettings::parse(std::string_view text, std::string_view file) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, so
    // that is tested before anything else is read.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return velorin::dataFileProblem(file, {}, "is not valid JSON");
    if (!root.is_object() || !root.contains("links") || !root["links"].is_object())
        return velorin::dataFileProblem(file, "links", "must be an object of the six link addresses");
    const nlohmann::json& links = root["links"];
    // Unknown keys are rejected before missing ones are looked for, so a misspelt "rateUs" is
    // reported by its own name and not as a missing "rateus".
    for (const auto& [key, value] : links.items())
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
            return velorin::dataFileProblem(file, "links." + key, "is not a link the menu knows");
    LinkSettings settings;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string key = "links." + std::string(kKeys[i]);
        const auto found = links.find(kKeys[i]);
        if (found == links.end()) return velorin::dataFileProblem(file, key, "is missing");
        if (!found->is_string()) return velorin::dataFileProblem(file, key, "must be a string address");
        std::string address = found->get<std::string>();
        if (std::string why = addressProblem(address, settings.addresses_, i); !why.empty())
            return velorin::dataFileProblem(file, key, why);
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
    // An empty address means the engine still holds a default LinkSettings, since parse() never
    // succeeds with an address that fails the https test.
    if (address.empty()) {
        caller.reportAuthoringError("no link settings were read, so " + std::string(key(link)) +
                                    " has no address to open");
        return;
    }
    engine.service<velorin::SystemServices>().openUrl(address);
}

velorin::Engine::SceneBuilder withLinkSettings(LinkSettings settings,
                                               velorin::Engine::SceneBuilder builder) {
    // The lambda owns both values, so it can outlive this call. The settings are copied, not
    // moved, on each run because the builder may be called for many scenes.
    return [settings = std::move(settings), builder = std::move(builder)](
               std::string_view name, velorin::Scene& scene) {
        // This must come before the builder runs, so that objects created by it already find the
        // links.
        scene.engine().service<LinkSettings>() = settings;
        return builder(name, scene);
    };
}
