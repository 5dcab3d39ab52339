/*
 * Turns a JSON file into a list of cards, refusing the whole file at its first fault. read fetches
 * the text and hands it to parse, which checks the list, then each card's three texts, then its
 * sign. Cards are returned only when all have passed, so a successful result holds at least one,
 * which at() needs for its modulo.
 */
#include "platform/adverts/house_cards.h"

#include <utility>
#include <variant>

#include "platform/common/data_file.h"
#include "platform/content/json_node.h"
#include "platform/ui/sprite_look.h"

namespace velorin {

namespace {

// What the window can draw beside a card's words, for the author who named something else.
std::string signsDrawn() {
    std::string names;
    for (const std::string_view name : symbolSprites()) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace

Result<HouseCards> HouseCards::read(const std::filesystem::path& file) {
    Result<std::string> text = readDataFile(file, "the house cards shown in the advert places live here");
    if (!text) return text.error();
    return parse(text.value(), file.string());
}

Result<HouseCards> HouseCards::parse(std::string_view text, std::string_view file) {
    const std::variant<JsonNode, JsonSyntaxError> parsed = parseJson(text);
    if (const auto* bad = std::get_if<JsonSyntaxError>(&parsed))
        return dataFileProblem(file, bad->line, {}, "is not valid JSON: " + bad->what);
    const JsonNode& root = std::get<JsonNode>(parsed);
    // A root that is not an object leaves list null, so it gets the same error as a missing
    // "cards", placed at the root's line.
    const JsonNode* list = root.type == JsonNode::Type::Object ? root.find("cards") : nullptr;
    if (!list || list->type != JsonNode::Type::Array || list->items.empty())
        return dataFileProblem(file, list ? list->line : root.line, "cards",
                               "must be a list of at least one card");
    HouseCards cards;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        const std::string where = "cards[" + std::to_string(i) + "]";
        const JsonNode& card = list->items[i];
        if (card.type != JsonNode::Type::Object)
            return dataFileProblem(file, card.line, where, "must be an object with sign, title and text");
        HouseCard read;
        // Pairing each key with the member it fills lets one loop check and copy all three. An
        // empty title in the second card is reported at "cards[1].title".
        for (const auto& [key, field] : {std::pair{"sign", &read.sign},
                                         std::pair{"title", &read.title},
                                         std::pair{"text", &read.text}}) {
            const JsonNode* found = card.find(key);
            if (!found || found->type != JsonNode::Type::String || found->text.empty())
                return dataFileProblem(file, found ? found->line : card.line, where + "." + key,
                                       "must be a text that is not empty");
            *field = found->text;
        }
        // The find in the error below cannot give null, because the loop above has already found
        // "sign" in this card.
        if (!spriteLook(read.sign).symbol())
            return dataFileProblem(file, card.find("sign")->line, where + ".sign",
                                   "\"" + read.sign + "\" is no sign the game draws (" +
                                       signsDrawn() + ")");
        cards.cards_.push_back(std::move(read));
    }
    return cards;
}

}  // namespace velorin
