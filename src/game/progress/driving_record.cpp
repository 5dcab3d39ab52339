/*
 * Keeps the tally of driving mistakes per rule family and sums it up for display. A decided run
 * goes in through recordLessonRun, which updates a short text list of recent counts and two
 * running totals. readDrivingRecord gathers these into one record per family, from which
 * mostBroken picks one and trendText judges a record's recent list.
 */
#include "game/progress/driving_record.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "game/progress/store_keys.h"

namespace {

std::vector<int> numbers(std::string_view text) {
    std::vector<int> out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        int value = 0;
        // from_chars does not skip leading spaces, hence the skipping after each number. "3 0 x 2"
        // gives 3 and 0, then stops at the x; a negative number is kept as 0.
        const auto [next, error] = std::from_chars(at, end, value);
        // A hand-edited key loses only what cannot be read.
        if (error != std::errc{}) break;
        out.push_back(std::max(0, value));
        at = next;
        while (at < end && *at == ' ') ++at;
    }
    return out;
}

std::string joined(std::span<const int> values) {
    std::string text;
    for (const int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

}  // namespace

void recordLessonRun(velorin::Store& store, int level, std::span<const RuleFamily> mistakes) {
    for (const RuleFamily family : kRuleFamilies) {
        const int count = static_cast<int>(std::count(mistakes.begin(), mistakes.end(), family));
        std::vector<int> recent = numbers(read(store, keys::familyRecent(family)));
        // A run without mistakes is entered too, as 0, before the early continue; otherwise the
        // trend would only see bad runs.
        recent.push_back(count);
        // Drops the oldest counts from the front: 11 entries lose one, and an overlong stored list
        // is cut to 10 at once.
        if (recent.size() > kRecentRuns)
            recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(kRecentRuns));
        write(store, keys::familyRecent(family), joined(recent));
        if (count == 0) continue;
        const StoreKey<int> total = keys::familyMistakes(family);
        write(store, total, read(store, total) + count);
        const StoreKey<int> here = keys::familyMistakesIn(level, family);
        write(store, here, read(store, here) + count);
    }
}

std::vector<FamilyRecord> readDrivingRecord(const velorin::Store& store, int levels) {
    std::vector<FamilyRecord> records;
    for (const RuleFamily family : kRuleFamilies) {
        FamilyRecord record{family, read(store, keys::familyMistakes(family)),
                            numbers(read(store, keys::familyRecent(family))), 0, 0};
        for (int level = 0; level < levels; ++level) {
            const int count = read(store, keys::familyMistakesIn(level, family));
            // The strict comparison keeps the lowest of equal levels: counts 2, 5, 5 give level 1
            // with 5. A worstLevel of 0 means something only when worstCount is above 0.
            if (count > record.worstCount) {
                record.worstLevel = level;
                record.worstCount = count;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<FamilyRecord> mostBroken(std::span<const FamilyRecord> records) {
    const auto most = std::max_element(records.begin(), records.end(),
                                       [](const FamilyRecord& a, const FamilyRecord& b) {
                                           return a.total < b.total;
                                       });
    // The end test must come first, as an empty list has nothing to dereference. A family whose
    // mistakes all lie outside the levels read has no worst lesson to name, so it gives none.
    if (most == records.end() || most->total <= 0 || most->worstCount <= 0) return std::nullopt;
    return *most;
}

std::string trendText(std::span<const int> recent) {
    // With an odd count the middle run belongs to neither half: 2 1 4 0 1 compares 3 with 1 and
    // gives "fewer lately". With fewer than two runs both sums are 0, so the answer is "steady".
    const std::size_t half = recent.size() / 2;
    const int earlier = std::accumulate(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(half), 0);
    const int later = std::accumulate(recent.end() - static_cast<std::ptrdiff_t>(half), recent.end(), 0);
    if (later < earlier) return "fewer lately";
    if (later > earlier) return "more lately";
    return "steady";
}
