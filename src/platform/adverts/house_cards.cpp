#include "platform/adverts/house_cards.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/common/data_file.h"

namespace velorin {

Result<HouseCards> HouseCards::read(const std::filesystem::path& file) {
    Result<std::string> text = readDataFile(file, "the house cards shown in the advert places live here");
    if (!text) return text.error();
    return parse(text.value(), file.string());
}

Result<HouseCards> HouseCards::parse(std::string_view text, std::string_view file) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return dataFileProblem(file, {}, "is not valid JSON");
    if (!root.is_object() || !root.contains("cards") || !root["cards"].is_array() ||
        root["cards"].empty())
        return dataFileProblem(file, "cards", "must be a list of at least one card");
    HouseCards cards;
    const nlohmann::json& list = root["cards"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "cards[" + std::to_string(i) + "]";
        const nlohmann::json& card = list[i];
        if (!card.is_object()) return dataFileProblem(file, where, "must be an object with sign, title and text");
        HouseCard parsed;
        for (const auto& [key, field] : {std::pair{"sign", &parsed.sign},
                                         std::pair{"title", &parsed.title},
                                         std::pair{"text", &parsed.text}}) {
            const auto found = card.find(key);
            if (found == card.end() || !found->is_string() || found->get<std::string>().empty())
                return dataFileProblem(file, where + "." + key, "must be a text that is not empty");
            *field = found->get<std::string>();
        }
        cards.cards_.push_back(std::move(parsed));
    }
    return cards;
}

}  // namespace velorin
