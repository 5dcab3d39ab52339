/*
 * Turns the JSON text of the house cards into a checked list and picks cards from it by a running
 * number. Reading a file hands its text to the parser, which checks each card's three texts, then
 * its sign, then its topics. The first problem ends the load with an error naming the file, the
 * line and the place in the JSON, so a caller gets either a full list or no list. Picking keeps no
 * state: the caller's number alone decides which card comes back.
 */
#include "platform/adverts/house_cards.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "platform/common/data_file.h"
#include "platform/content/json_node.h"
#include "platform/ui/sprite_look.h"

namespace velorin {

namespace {

// The separator goes in before a word once the list holds text, so "a" and "b" give "a, b" and no
// words give an empty string.
std::string listed(std::span<const std::string_view> words) {
    std::string list;
    for (const std::string_view word : words) {
        if (!list.empty()) list += ", ";
        list += word;
    }
    return list;
}

// What the window can draw beside a card's words, for the author who named something else.
std::string signsDrawn() { return listed(symbolSprites()); }

// The topics a card teaches: words the game knows, when it says which.
Result<std::vector<std::string>> teachings(const JsonNode& card, std::string_view file,
                                           const std::string& where,
                                           std::span<const std::string_view> topics) {
    std::vector<std::string> taught;
    const JsonNode* list = card.find("teaches");
    // A card without the key is valid and teaches nothing in particular, which differs from a key
    // holding something other than a list.
    if (!list) return taught;
    if (list->type != JsonNode::Type::Array)
        return dataFileProblem(file, list->line, where + ".teaches", "must be a list of topics");
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        const JsonNode& topic = list->items[i];
        const std::string at = where + ".teaches[" + std::to_string(i) + "]";
        if (topic.type != JsonNode::Type::String || topic.text.empty())
            return dataFileProblem(file, topic.line, at, "must be a text that is not empty");
        // An empty `topics` switches this check off, and any non-empty word is then accepted.
        if (!topics.empty() && std::find(topics.begin(), topics.end(), topic.text) == topics.end())
            return dataFileProblem(file, topic.line, at,
                                   "\"" + topic.text + "\" is no topic the game has (" + listed(topics) + ")");
        taught.push_back(topic.text);
    }
    return taught;
}

}  // namespace

Result<HouseCards> HouseCards::read(const std::filesystem::path& file,
                                    std::span<const std::string_view> topics) {
    Result<std::string> text = readDataFile(file, "the house cards shown in the advert places live here");
    if (!text) return text.error();
    return parse(text.value(), file.string(), topics);
}

Result<HouseCards> HouseCards::parse(std::string_view text, std::string_view file,
                                     std::span<const std::string_view> topics) {
    const std::variant<JsonNode, JsonSyntaxError> parsed = parseJson(text);
    if (const auto* bad = std::get_if<JsonSyntaxError>(&parsed))
        return dataFileProblem(file, bad->line, {}, "is not valid JSON: " + bad->what);
    // `root`, and the node pointers taken from it below, point into `parsed`, which must stay
    // alive until the cards are built.
    const JsonNode& root = std::get<JsonNode>(parsed);
    // A root that is not an object is treated like a missing list. An empty list is refused too,
    // because at() takes its number modulo the list's size.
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
        for (const auto& [key, field] : {std::pair{"sign", &read.sign},
                                         std::pair{"title", &read.title},
                                         std::pair{"text", &read.text}}) {
            // A missing text is reported at the card's line, a wrong one at its own.
            const JsonNode* found = card.find(key);
            if (!found || found->type != JsonNode::Type::String || found->text.empty())
                return dataFileProblem(file, found ? found->line : card.line, where + "." + key,
                                       "must be a text that is not empty");
            *field = found->text;
        }
        // The loop above has proved that "sign" exists, so the lookup for its line cannot give
        // null.
        if (!spriteLook(read.sign).symbol())
            return dataFileProblem(file, card.find("sign")->line, where + ".sign",
                                   "\"" + read.sign + "\" is no sign the game draws (" +
                                       signsDrawn() + ")");
        Result<std::vector<std::string>> taught = teachings(card, file, where, topics);
        if (!taught) return taught.error();
        read.teaches = std::move(taught).value();
        cards.cards_.push_back(std::move(read));
    }
    return cards;
}

const HouseCard& HouseCards::about(std::span<const std::string> topics, std::size_t n) const {
    const auto teaches = [&](const HouseCard& card) {
        return std::any_of(card.teaches.begin(), card.teaches.end(), [&](const std::string& t) {
            return std::find(topics.begin(), topics.end(), t) != topics.end();
        });
    };
    // Counts cards, not topics, so a card matching several topics still gets one turn.
    const auto matching = static_cast<std::size_t>(std::count_if(cards_.begin(), cards_.end(), teaches));
    if (matching == 0) return at(n);
    // With matches at positions 1 and 4 and n = 5, skip is 5 % 2 = 1: card 1 uses it up and card 4
    // is returned. The zero test must come before this modulo.
    std::size_t skip = n % matching;
    for (const HouseCard& card : cards_)
        if (teaches(card) && skip-- == 0) return card;
    // Not reached in practice, since skip starts below the number of matching cards.
    return at(n);
}

}  // namespace velorin
