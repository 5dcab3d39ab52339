#pragma once

#include <string>
#include <vector>

#include "game/rules/lesson_report.h"
#include "game/rules/rule_check.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"

/// Tells the driver why: shows the reason line of every rule check with its sound, keeps the
/// lesson's mistakes, and when the lesson is decided writes its report and stars on the end
/// panels, stores the lesson's best stars and adds the run to the driving record.
class LessonCoach : public velorin::BehaviourClass<LessonCoach> {
public:
    static const velorin::ClassInfo& describe();

    /// How long a reason line stays up, in seconds.
    static constexpr double kLineSeconds = 4;

    /// The line under the fail and pass notices; its object is shown while a line is up.
    velorin::ComponentRef<velorin::Label> reasonLine;
    velorin::ComponentRef<velorin::AudioSource> failSound;
    velorin::ComponentRef<velorin::AudioSource> passSound;
    /// Labels of the end panels that list the mistakes, and that show the stars.
    std::vector<velorin::ObjectRef> reports;
    std::vector<velorin::ObjectRef> stars;

    /// A rule was broken: its reason line and the fail sound, and a mistake for the report.
    void ruleFailed(const RuleCheck& check);
    /// A rule was kept: its short line and the pass sound.
    void rulePassed(const RuleCheck& check);
    /// The lesson is over, completed or failed: the report, the stars and the best stars.
    /// Only the first call counts.
    void lessonDecided(bool completed);
    /// Asks to watch the lesson just driven again (the end panels' Replay).
    void replay();

    /// The mistakes so far, oldest first.
    const std::vector<Mistake>& mistakes() const { return mistakes_; }
    /// Game time at the lesson's start, from which the mistakes' times count.
    double startedAt() const { return startedAt_; }

    velorin::Routine clearLine();

protected:
    void onStart() override;

private:
    void showLine(const std::string& text);
    void play(const velorin::ComponentRef<velorin::AudioSource>& source, const char* name);
    void writeAll(const std::vector<velorin::ObjectRef>& labels, const char* name,
                  const std::string& text);

    double startedAt_ = 0;
    bool decided_ = false;
    std::vector<Mistake> mistakes_;
};
