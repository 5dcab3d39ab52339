/*
 * Builds a report of the player's driving from the store, once at start. The family records are
 * turned into sorted text lines for the rows, help to find the weakest lessons, and yield one
 * lesson to offer for a retry. That lesson stays in `retryLevel_`, where `retry` picks it up and
 * passes it to the menu. Later changes in the store do not show until `onStart` runs again.
 */
#include "game/frontend/YourDriving.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/progress/driving_record.h"
#include "game/progress/level_number.h"
#include "game/progress/scene_fields.h"
#include "game/progress/stars_text.h"
#include "game/progress/store_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

using velorin::FieldKind;

namespace {

// How many of the weakest lessons the panel names.
constexpr std::size_t kFewestShown = 3;

std::string lessonName(int level) {
    return "Lesson " + std::to_string(lessonNumber(level)) + " of mode " +
           std::to_string(levelMode(level));
}

std::string timesText(int count) { return count == 1 ? "once" : std::to_string(count) + " times"; }

// A total of 5 with recent runs 3 and 2 reads "5 times   last runs 3 2", followed by the trend.
// Without recent runs the line ends after the total.
std::string familyLine(const FamilyRecord& record) {
    std::string line = std::string(familyName(record.family)) + ": " + timesText(record.total);
    if (record.recent.empty()) return line;
    std::string runs;
    for (const int count : record.recent) runs += (runs.empty() ? "" : " ") + std::to_string(count);
    return line + "   last runs " + runs + "   " + trendText(record.recent);
}

// The families broken, most first (equals in the families' order), a line each.
std::vector<std::string> familyLines(std::vector<FamilyRecord> records) {
    // The records are taken by value because they are thinned and reordered here, while `onStart`
    // still passes its own list to `fewestText` and `mostBroken`.
    std::erase_if(records, [](const FamilyRecord& record) { return record.total <= 0; });
    std::stable_sort(records.begin(), records.end(),
                     [](const FamilyRecord& a, const FamilyRecord& b) { return a.total > b.total; });
    std::vector<std::string> lines;
    for (const FamilyRecord& record : records) lines.push_back(familyLine(record));
    // The result thus holds at least one line, and the first row has words even without mistakes.
    if (lines.empty()) lines.push_back("No rule broken yet: keep it so!");
    return lines;
}

// Lessons driven and never passed come first, then those with one star, then two.
std::string fewestText(const velorin::Store& store, const std::vector<FamilyRecord>& records,
                       int levels) {
    struct Lesson {
        int stars;
        int level;
    };
    std::vector<Lesson> lessons;
    for (int level = 0; level < levels; ++level) {
        const int stars = read(store, keys::bestStars(level));
        // Stars show that a lesson was driven; with none, a stored mistake of some family does.
        // Lessons with neither are left out, as are those with `kMostStars`.
        const bool driven = stars > 0 || std::any_of(records.begin(), records.end(), [&](const auto& r) {
                                return read(store, keys::familyMistakesIn(level, r.family)) > 0;
                            });
        if (driven && stars < kMostStars) lessons.push_back({stars, level});
    }
    // The sort is stable, so lessons with equal stars stay in level order. If levels 0 to 3 were
    // all driven and have 2, 0, 1 and 0 stars, levels 1, 3 and 2 are named and level 0 is cut off
    // by `kFewestShown`.
    std::stable_sort(lessons.begin(), lessons.end(),
                     [](const Lesson& a, const Lesson& b) { return a.stars < b.stars; });
    if (lessons.empty()) return "Fewest stars: none below three yet";
    std::string text = "Fewest stars:";
    for (std::size_t k = 0; k < lessons.size() && k < kFewestShown; ++k) {
        const std::string stars = starsText(lessons[k].stars);
        text += (k == 0 ? "  " : ",  ") + lessonName(lessons[k].level) + " " +
                (stars.empty() ? "not passed" : stars);
    }
    return text;
}

}  // namespace

const velorin::ClassInfo& YourDriving::describe() {
    using C = YourDriving;
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<C>("YourDriving")
            .component<&C::menu>("menu", true)
            .field<&C::rows>("rows", FieldKind::ObjectList, 1)
            .component<&C::fewest>("fewest", true)
            .field<&C::retrybutton>("retrybutton", FieldKind::Object, 0, true)
            .component<&C::retrytext>("retrytext", true)
            .field<&C::levelCount>("levelCount", FieldKind::Int)
            .operation<&C::retry>("retry")
            .build();
    return info;
}

void YourDriving::onStart() {
    const velorin::Store& store = engine().store();
    const std::vector<FamilyRecord> records = readDrivingRecord(store, levelCount);
    const std::vector<std::string> lines = familyLines(records);
    // Rows beyond the last line are set to empty text, which clears what the scene put there;
    // lines beyond the last row are dropped.
    for (std::size_t k = 0; k < rows.size(); ++k) writeRow(static_cast<int>(k), k < lines.size() ? lines[k] : "");
    setText(*this, fewest, "fewest", fewestText(store, records, levelCount));
    const std::optional<FamilyRecord> most = mostBroken(records);
    setShown(*this, retrybutton, most.has_value());
    // Without a family to retry, `retryLevel_` stays empty and `retry` does nothing.
    if (!most) return;
    retryLevel_ = most->worstLevel;
    setText(*this, retrytext, "retrytext",
            "Retry " + lessonName(most->worstLevel) + ": " +
                std::string(familyName(most->family)) + " broken " + timesText(most->worstCount));
}

void YourDriving::writeRow(int index, const std::string& text) {
    velorin::Object* row = need(rows, index);
    if (!row) return;
    if (velorin::Label* label = row->get<velorin::Label>())
        label->setText(text);
    else
        reportAuthoringError("rows[" + std::to_string(index) + "] has no label");
}

void YourDriving::retry() {
    if (!retryLevel_) return;
    if (mainmenu* lessons = needComponent(*this, menu, "menu")) lessons->levels(*retryLevel_);
}
