/*
 * Turns the outcome of rule checks into feedback and lasting records. During the lesson,
 * ruleFailed and rulePassed show a line and play a sound, and failures also collect in mistakes_.
 * A routine takes the line down after a few seconds. lessonDecided then closes the lesson once,
 * drawing the report, the stars and the stored record from that same list.
 */
#include "game/rules/LessonCoach.h"

#include "game/progress/driving_record.h"
#include "game/progress/scene_fields.h"
#include "game/progress/shared_state.h"
#include "game/progress/store_keys.h"
#include "platform/audio/voice.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/services/replay_request.h"

using velorin::FieldKind;
using velorin::Object;
using velorin::Routine;

// The routine's name here must match the text given to startRoutine and stopRoutine below.
const velorin::ClassInfo& LessonCoach::describe() {
    using C = LessonCoach;
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<C>("LessonCoach")
            .component<&C::reasonLine>("reasonLine", true)
            .component<&C::failSound>("failSound", true)
            .component<&C::passSound>("passSound", true)
            .field<&C::reports>("reports", FieldKind::ObjectList)
            .field<&C::stars>("stars", FieldKind::ObjectList)
            .operation<&C::replay>("replay")
            .routine<&C::clearLine>("clearLine")
            .build();
    return info;
}

void LessonCoach::onStart() { startedAt_ = engine().clock().seconds(); }

void LessonCoach::ruleFailed(const RuleCheck& check) {
    const std::string reason = failReason(check);
    // The time is stored relative to onStart: a lesson started at 30 s with a mistake at 42.5 s
    // records 12.5.
    mistakes_.push_back({engine().clock().seconds() - startedAt_, check.family, reason});
    showLine(reason);
    play(failSound, "failSound");
}

void LessonCoach::rulePassed(const RuleCheck& check) {
    showLine(passReason(check));
    play(passSound, "passSound");
}

void LessonCoach::lessonDecided(bool completed) {
    if (decided_) return;
    decided_ = true;
    // The end panel takes over from the line.
    stopRoutine("clearLine");
    if (velorin::Label* label = reasonLine.get()) label->object().hide();
    const int earned = starsFor(mistakes_, !completed);
    writeAll(reports, "reports", reportText(mistakes_));
    writeAll(stars, "stars", completed ? starsText(earned) : "No stars: the lesson was lost");
    velorin::Store& store = engine().store();
    const StoreKey<int> key = keys::bestStars(shared::levelNumber);
    // A missing key reads as 0, so a result of 0 stars is never written, and 2 stars leave a
    // stored 3 as it is.
    if (earned > read(store, key)) write(store, key, earned);
    std::vector<RuleFamily> families;
    // One entry per mistake, so a family broken twice appears twice in the run's record; a lost
    // lesson is recorded as well.
    for (const Mistake& mistake : mistakes_) families.push_back(mistake.family);
    recordLessonRun(store, shared::levelNumber, families);
}

void LessonCoach::replay() { engine().service<velorin::ReplayRequest>().ask(); }

void LessonCoach::showLine(const std::string& text) {
    setText(*this, reasonLine, "reasonLine", text);
    // Read aloud too, for a player who keeps their eyes on the road.
    if (read(engine().store(), keys::kSpeakReasons) == 1) engine().service<velorin::Voice>().say(text);
    if (velorin::Label* label = reasonLine.get()) label->object().show();
    // A new line replaces the one that is up, and stays its own full time.
    stopRoutine("clearLine");
    startRoutine("clearLine");
}

// Lines shown at 10 s and 12 s share one routine: showLine stops the first wait, so the text goes
// at 16 s and not at 14 s. The label is looked up again after the wait.
Routine LessonCoach::clearLine() {
    co_await velorin::wait(kLineSeconds);
    if (velorin::Label* label = reasonLine.get()) label->object().hide();
}

void LessonCoach::play(const velorin::ComponentRef<velorin::AudioSource>& source,
                       const char* name) {
    if (velorin::AudioSource* sound = needComponent(*this, source, name)) sound->play();
}

void LessonCoach::writeAll(const std::vector<velorin::ObjectRef>& labels, const char* name,
                           const std::string& text) {
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // An empty entry, or one without a label, is passed over and the remaining panels still
        // get their text.
        Object* holder = need(labels, static_cast<int>(k));
        if (!holder) continue;
        if (velorin::Label* label = holder->get<velorin::Label>())
            label->setText(text);
        else
            reportAuthoringError(std::string(name) + " entry " + holder->path() +
                                 " has no label");
    }
}
