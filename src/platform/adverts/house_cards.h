#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace velorin {

/// One of the game's own cards, shown where an advert would be: a driving tip or a road sign
/// explained, with the sprite of the sign it is about.
struct HouseCard {
    std::string sign;
    std::string title;
    std::string text;
    /// What it teaches, in the words of the game's topics (the rule families' words); a card
    /// that names none is a tip for any time.
    std::vector<std::string> teaches;
};

/// The file in a content folder that holds the house cards.
inline constexpr std::string_view kHouseCardsFile = "house_cards.json";

/// The house cards of content/house_cards.json.
class HouseCards {
public:
    /// Reads the cards of `file`; the error names the file and the card at fault. With
    /// `topics`, a card may teach only those.
    static Result<HouseCards> read(const std::filesystem::path& file,
                                   std::span<const std::string_view> topics = {});
    /// Parses the cards of `text`, naming `file` in an error.
    static Result<HouseCards> parse(std::string_view text, std::string_view file,
                                    std::span<const std::string_view> topics = {});

    /// The cards in the file's order; never empty once read.
    const std::vector<HouseCard>& cards() const { return cards_; }
    /// Card `n`, counting round the list.
    const HouseCard& at(std::size_t n) const { return cards_[n % cards_.size()]; }
    /// Card `n`, counting round those that teach any of `topics`; with none of them taught (or
    /// no topics), round the whole list.
    const HouseCard& about(std::span<const std::string> topics, std::size_t n) const;

private:
    std::vector<HouseCard> cards_;
};

}  // namespace velorin
