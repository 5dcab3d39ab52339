#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/lesson_stage.h"
#include "game/rules/LessonCoach.h"
#include "game/rules/rule_check.h"
#include "game/rules/stop_line_watch.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"
#include "platform/visual/animator.h"

/// The rule checks on the player's vehicle: looks each entered rule marker up by its tag and
/// plays the rule's outcome, counts obstacle hits and ends the lesson.
class player : public velorin::BehaviourClass<player> {
public:
    static const velorin::ClassInfo& describe();
    /// The rule families that the markers under `root` (a lesson's level root) arm, each once,
    /// in the families' order.
    static std::vector<RuleFamily> familiesArmedUnder(const velorin::Object& root);
    /// The families of the lesson that the loaded lesson controller plays; none outside one.
    static std::vector<RuleFamily> lessonFamilies();

    velorin::ObjectRef completapnl;
    velorin::ObjectRef completapn4;
    velorin::ObjectRef gameplybtn;
    velorin::ObjectRef seatbeltgreen;
    velorin::ObjectRef stopimage;
    velorin::ObjectRef failimage;
    velorin::ObjectRef stopcub;
    velorin::ObjectRef completepnl2;
    velorin::ObjectRef ruleimage;
    velorin::ObjectRef Null1;
    velorin::ObjectRef turnimg;
    velorin::ObjectRef uturnimg;
    velorin::ObjectRef Bruturnimg;
    velorin::ObjectRef Null2;
    velorin::ObjectRef usign;
    velorin::ObjectRef usign2;
    velorin::ObjectRef indatcor;
    velorin::ObjectRef crossroad;
    velorin::ObjectRef crossplp;
    velorin::ObjectRef Null5;
    velorin::ObjectRef constructionimg;
    velorin::ObjectRef turnimg1;
    velorin::ObjectRef ruleimage1;
    velorin::ObjectRef seatbelt;
    velorin::ObjectRef completapn3;
    velorin::ObjectRef Failpanel;
    velorin::ObjectRef spdbrk;
    velorin::ObjectRef spedimg;
    velorin::ObjectRef stpplp;
    velorin::ObjectRef cross;
    velorin::ObjectRef redeffect;
    velorin::ObjectRef yelloweffect;
    velorin::ObjectRef greeneffect;
    velorin::ObjectRef traffic22;
    velorin::ObjectRef lightcube;
    velorin::ObjectRef imgsignal;
    velorin::ObjectRef imgsignal2;
    velorin::ObjectRef indatcorright;
    velorin::ObjectRef right1;
    velorin::ObjectRef imgspd;
    velorin::ObjectRef Dimg;
    velorin::ObjectRef right;
    velorin::ObjectRef DL;
    velorin::ObjectRef dp;
    velorin::ObjectRef dp2;
    velorin::ObjectRef dp1;
    velorin::ObjectRef dontimg;
    velorin::ObjectRef redeffect1;
    velorin::ObjectRef yelloweffect1;
    velorin::ObjectRef greeneffect1;
    velorin::ObjectRef lightcube1;
    velorin::ObjectRef right2;
    velorin::ObjectRef dpcube;
    velorin::ObjectRef checkpointl6;
    velorin::ObjectRef arrow6;
    velorin::ObjectRef arrow7;
    velorin::ObjectRef ruleimage3;
    velorin::ObjectRef arrow10;
    velorin::ObjectRef arow;
    std::vector<velorin::ObjectRef> chracter;
    std::vector<velorin::ObjectRef> Finalcharacter;
    std::vector<velorin::ObjectRef> endcam;
    std::vector<velorin::ObjectRef> endcam3;
    std::string newMaterial;
    velorin::ComponentRef<velorin::AudioSource> sound;
    int damage = 0;
    std::vector<velorin::ObjectRef> endposition;
    velorin::ComponentRef<velorin::Label> remainingHitText;
    int SpeedLimit = 0;
    velorin::ComponentRef<velorin::Animator> e1;
    /// Says why each rule check went as it did; a lesson without one is not coached.
    velorin::ComponentRef<LessonCoach> coach;

    // Outcome sequences, started by name from the dispatcher (mode4 as a routine object).
    velorin::Routine dontstopp();
    velorin::Routine dontstopr();
    velorin::Routine dontstop();
    velorin::Routine doublelinefail();
    velorin::Routine deLine();
    velorin::Routine turnright();
    velorin::Routine doubleLine();
    velorin::Routine trafficsignal();
    velorin::Routine trafficsignal1();
    velorin::Routine signalfail();
    velorin::Routine stoppll();
    velorin::Routine speeed();
    velorin::Routine failplp();
    velorin::Routine fail();
    velorin::Routine end();
    velorin::Routine mode4();
    velorin::Routine end2();
    velorin::Routine stopcube();
    velorin::Routine failcube1();
    velorin::Routine NUturnU();
    velorin::Routine UturnU();
    velorin::Routine Uturnstop();
    velorin::Routine UturnU1();
    velorin::Routine notsign();
    velorin::Routine turnLeft();
    velorin::Routine waiting();
    velorin::Routine crossing();
    velorin::Routine SafeArea();
    velorin::Routine end1();
    velorin::Routine failed();

protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerEntered(velorin::Object& other) override;

private:
    struct Row {
        std::string_view tag;
        void (player::*run)(velorin::Object& marker);
        // The family whose rule a marker of the tag arms; none for the ends of a rule (its fail
        // strips and passes, some shared) and for the lesson's end and checkpoints.
        std::optional<RuleFamily> arms = std::nullopt;
    };
    static const Row kRows[];

    // One handler per row of the tag table.
    void enterFinish(velorin::Object& marker);
    void enterEndM4(velorin::Object& marker);
    void enterStop(velorin::Object& marker);
    void enterFail(velorin::Object& marker);
    void enterStoplpp(velorin::Object& marker);
    void enterFailplp(velorin::Object& marker);
    void enterTurn(velorin::Object& marker);
    void enterNotturn(velorin::Object& marker);
    void enterNUturn(velorin::Object& marker);
    void enterUturn(velorin::Object& marker);
    void enterUturnstop(velorin::Object& marker);
    void enterUturn1(velorin::Object& marker);
    void enterWait(velorin::Object& marker);
    void enterCross(velorin::Object& marker);
    void enterCheckpoint(velorin::Object& marker);
    void enterSafe(velorin::Object& marker);
    void enterHit(velorin::Object& marker);
    void enterComplete(velorin::Object& marker);
    void enterLvlcomplete(velorin::Object& marker);
    void enterSpeedlint(velorin::Object& marker);
    void enterSpedfail(velorin::Object& marker);
    void enterSignalcube(velorin::Object& marker);
    void enterFailtraffic(velorin::Object& marker);
    void enterDoubleline(velorin::Object& marker);
    void enterDline(velorin::Object& marker);
    void enterTurnRight(velorin::Object& marker);
    void enterNotturnRight(velorin::Object& marker);
    void enterFaildoubleline(velorin::Object& marker);
    void enterBrakecube(velorin::Object& marker);
    void enterGoodend(velorin::Object& marker);
    void enterBrakecubecube(velorin::Object& marker);
    void enterBrakecubeend(velorin::Object& marker);
    void enterSignalcube1(velorin::Object& marker);
    void enterCptrue(velorin::Object& marker);
    void enterCptrue1(velorin::Object& marker);
    void enterCptrue2(velorin::Object& marker);
    void enterArow(velorin::Object& marker);
    void enterEnter(velorin::Object& marker);

    // Steps shared by the rows and the sequences.
    void show(const velorin::ObjectRef& field) const;
    void hide(const velorin::ObjectRef& field) const;
    void showEntry(const std::vector<velorin::ObjectRef>& field, int index) const;
    void hideEntry(const std::vector<velorin::ObjectRef>& field, int index) const;
    void disarm(velorin::Object& marker) const;
    void setChildShown(velorin::Object& marker, std::size_t index, bool shown) const;
    void hideFirstChildOf(const velorin::ObjectRef& recorded) const;
    void failPattern(velorin::Object& marker, std::string_view passRoutine,
                     std::string_view failRoutine);
    const LessonStage* lessonController() const;
    velorin::Object* vehicleSlot(int slot) const;
    velorin::Object* drivenVehicle() const;
    void halt(velorin::Object* vehicle) const;
    bool lessonFailed() const { return outcome_ == Outcome::Failed; }
    void writeCompletion(velorin::Object& marker, int haltedSlot);
    void clearStripIfSignalled(velorin::Object& marker, bool rightTurn);
    void watchTurn(velorin::Object& marker, bool rightTurn);
    void noticeSignalledTurns();
    RuleCheck speedCheck() const;
    /// The speed check of the armed speed gate, with the limit its strip sets.
    RuleCheck gateCheck() const;
    double armedFor(double armedAt) const;
    void coachFailed(const RuleCheck& check);
    void coachPassed(const RuleCheck& check);
    void finishPattern(velorin::Object& marker) const;
    void musicOff() const;

    // Shapes of sequence that several named routines share.
    velorin::Routine hideAfter(double seconds, const velorin::ObjectRef& target);
    velorin::Routine flash(const velorin::ObjectRef& shownAfterOne,
                           const velorin::ObjectRef& hiddenAfterTwo);
    velorin::Routine ruleFailed(const velorin::ObjectRef& recorded);
    velorin::Routine completion(bool swapFigures, const std::vector<velorin::ObjectRef>& cameras,
                                int camera, double hold, const velorin::ObjectRef& panel);

    // A lesson is decided by its first lesson end or by its last allowed hit; a failed lesson
    // cannot be completed nor a completed one failed, so one panel never shows over the other.
    enum class Outcome { Driving, Completed, Failed };
    Outcome outcome_ = Outcome::Driving;
    StopLineWatch stopLine_;
    // When the pedestrian rules were armed, for how long the driver waited.
    double stoplppArmedAt_ = 0;
    double waitArmedAt_ = 0;
    // Turn gates whose strip is armed: once it clears (the driver signalled), the turn is kept.
    velorin::ObjectRef leftTurn_;
    velorin::ObjectRef rightTurn_;
    // When each gate was entered: an indicator used since then clears its strip.
    double leftTurnArmedAt_ = 0;
    double rightTurnArmedAt_ = 0;
};
