#pragma once

#include <vector>

#include "app/shared_statics.h"
#include "game/progress/lesson_stage.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// The statics of a second game played beside the window's (a replay, a ghost's drive), kept
/// apart: the statics live once in the process, and each game must find its own.
class SharedStateSwap {
public:
    /// The second game's statics start as the present ones.
    SharedStateSwap();

    /// Runs `play` with the second game's statics in place, then puts the first's back.
    template <class Play>
    auto with(Play&& play) {
        const Scope scope(*this);
        return play();
    }

private:
    struct Values {
        std::vector<StaticValue> statics;
        ComponentRef<LessonStage> lessonController;
    };
    static Values present();
    static void put(const Values& values);

    class Scope {
    public:
        explicit Scope(SharedStateSwap& swap);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        SharedStateSwap* swap_;
        Values first_;
    };

    Values second_;
};

}  // namespace velorin
