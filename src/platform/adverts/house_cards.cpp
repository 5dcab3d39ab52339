#include "platform/adverts/house_cards.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

namespace velorin {

namespace {

Error problem(std::string_view file, const std::string& where, std::string_view what) {
    std::string message(file);
    message += ": ";
    if (!where.empty()) message += where + ": ";
    message += what;
    return Error{std::move(message)};
}

}  // namespace

Result<HouseCards> HouseCards::read(const std::filesystem::path& file) {
    // A FIFO in its place would keep the game, or `check`, waiting for a writer for ever.
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        return problem(file.string(), {}, "is not a regular file; the house cards shown in the advert places live here");
    std::ifstream in(file, std::ios::binary);
    if (!in) return problem(file.string(), {}, "cannot be read; the house cards shown in the advert places live here");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, file.string());
}

Result<HouseCards> HouseCards::parse(std::string_view text, std::string_view file) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return problem(file, {}, "is not valid JSON");
    if (!root.is_object() || !root.contains("cards") || !root["cards"].is_array() ||
        root["cards"].empty())
        return problem(file, "cards", "must be a list of at least one card");
    HouseCards cards;
    const nlohmann::json& list = root["cards"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "cards[" + std::to_string(i) + "]";
        const nlohmann::json& card = list[i];
        if (!card.is_object()) return problem(file, where, "must be an object with sign, title and text");
        HouseCard parsed;
        for (const auto& [key, field] : {std::pair{"sign", &parsed.sign},
                                         std::pair{"title", &parsed.title},
                                         std::pair{"text", &parsed.text}}) {
            const auto found = card.find(key);
            if (found == card.end() || !found->is_string() || found->get<std::string>().empty())
                return problem(file, where + "." + key, "must be a text that is not empty");
            *field = found->get<std::string>();
        }
        cards.cards_.push_back(std::move(parsed));
    }
    return cards;
}

}  // namespace velorin
