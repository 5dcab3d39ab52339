/*
 * Appends each level's stored star text to the label of its grid entry, once at start.
 */
#include "game/frontend/LevelStars.h"

#include <string>

#include "game/progress/stars_text.h"
#include "game/progress/store_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/label.h"

const velorin::ClassInfo& LevelStars::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<LevelStars>("LevelStars")
            .field<&LevelStars::entries>("entries", velorin::FieldKind::ObjectList)
            .build();
    return info;
}

void LevelStars::onStart() {
    const velorin::Store& store = engine().store();
    for (int level = 0; level < static_cast<int>(entries.size()); ++level) {
        const std::string stars = starsText(read(store, keys::bestStars(level)));
        // Levels without star text are passed over first, so a missing label is reported only once
        // its level has stars.
        if (stars.empty()) continue;
        velorin::Object* entry = need(entries, level);
        if (!entry) continue;
        // The stars go after the text already there, so a second run on the same label would add
        // them twice.
        if (velorin::Label* label = entry->get<velorin::Label>())
            label->setText(label->text() + "  " + stars);
        else
            reportAuthoringError("entries[" + std::to_string(level) + "] has no label");
    }
}
