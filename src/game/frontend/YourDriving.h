#pragma once

#include <optional>
#include <vector>

#include "game/frontend/mainmenu.h"
#include "game/progress/level_number.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// The main menu's panel of the player's driving: the mistakes of each rule family across
/// all lessons with their trend over the last runs, the lessons with the fewest stars, and a
/// button to retry the lesson where the family broken most is broken most.
class YourDriving : public velorin::BehaviourClass<YourDriving> {
public:
    static const velorin::ClassInfo& describe();

    /// The menu that starts the lesson retried.
    velorin::ComponentRef<mainmenu> menu;
    /// Rows of labels, one a family broken, the family broken most first.
    std::vector<velorin::ObjectRef> rows;
    /// The lessons with the fewest stars.
    velorin::ComponentRef<velorin::Label> fewest;
    /// The retry button, shown while there is a lesson to retry, and its words.
    velorin::ObjectRef retrybutton;
    velorin::ComponentRef<velorin::Label> retrytext;
    /// Level numbers looked at, from 0.
    int levelCount = kLevelCount;

    /// Starts the lesson to retry, as its level button would.
    void retry();

protected:
    void onStart() override;

private:
    void writeRow(int index, const std::string& text);

    std::optional<int> retryLevel_;
};
