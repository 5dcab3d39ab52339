/*
 * Translates the words of scene files into the road layout's enum values. Each lookup keeps its
 * own constant table and hands it to one shared search, which answers with an empty optional for a
 * word it does not find; the caller then picks a default or reports the word through unknownWord.
 * The list of choices in that message comes from the caller, so it does not follow the tables by
 * itself.
 */
#include "platform/roads/road_words.h"

#include <array>
#include <string>
#include <utility>

namespace velorin {

namespace {

// N is deduced from the table, so one search serves tables of different lengths. The comparison is
// exact: "Zebra" does not match "zebra".
template <class T, std::size_t N>
std::optional<T> lookUp(const std::array<std::pair<std::string_view, T>, N>& words,
                        std::string_view word) {
    for (const auto& [name, value] : words)
        if (name == word) return value;
    return std::nullopt;
}

}  // namespace

std::optional<NodeKind> nodeKindNamed(std::string_view word) {
    // The count must equal the number of rows. Too small does not compile; too large leaves blank
    // rows whose empty name would match an empty word.
    static constexpr std::array<std::pair<std::string_view, NodeKind>, 3> kWords{
        {{"junction", NodeKind::Junction},
         {"roundabout", NodeKind::Roundabout},
         {"culdesac", NodeKind::CulDeSac}}};
    return lookUp(kWords, word);
}

std::optional<Curve> curveNamed(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Curve>, 3> kWords{
        {{"straight", Curve::Straight}, {"arc", Curve::Arc}, {"spline", Curve::Spline}}};
    return lookUp(kWords, word);
}

// "none" is a real choice and yields Marking::None, which differs from the empty optional an
// unknown word gives.
std::optional<Marking> markingNamed(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Marking>, 5> kWords{
        {{"dashed", Marking::Dashed},
         {"solid", Marking::Solid},
         {"double", Marking::Double},
         {"edges", Marking::Edges},
         {"none", Marking::None}}};
    return lookUp(kWords, word);
}

std::optional<Side> sideNamed(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Side>, 3> kWords{
        {{"forward", Side::Forward}, {"backward", Side::Backward}, {"both", Side::Both}}};
    return lookUp(kWords, word);
}

std::optional<FeatureKind> featureKindNamed(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, FeatureKind>, 11> kWords{
        {{"stopline", FeatureKind::StopLine},
         {"giveway", FeatureKind::GiveWay},
         {"zebra", FeatureKind::Zebra},
         {"speedsign", FeatureKind::SpeedSign},
         {"parking", FeatureKind::Parking},
         {"turningbay", FeatureKind::TurningBay},
         {"buildings", FeatureKind::Buildings},
         {"trees", FeatureKind::Trees},
         {"fields", FeatureKind::Fields},
         {"farm", FeatureKind::Farm},
         {"lamps", FeatureKind::Lamps}}};
    return lookUp(kWords, word);
}

// Both views are copied into the result, so the message may outlive them.
std::string unknownWord(std::string_view word, std::string_view choices) {
    return "\"" + std::string(word) + "\" is none of " + std::string(choices);
}

}  // namespace velorin
