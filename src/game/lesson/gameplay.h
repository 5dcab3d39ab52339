#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/lesson_stage.h"
#include "game/progress/scheme_buttons.h"
#include "game/progress/shared_state.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"
#include "platform/vehicle/control_scheme.h"
#include "platform/vehicle/vehicle_controller.h"

/// The lesson controller: turns the level number into a ready lesson, keeps the lesson's
/// labels fresh, carries the HUD's commands and the lesson's timed introductions.
class gameplay : public velorin::ComponentClass<gameplay, LessonStage>,
                 public SchemeButtons<gameplay> {
public:
    static const velorin::ClassInfo& describe();

    /// The controller of the lesson scene that is loaded; absent at other times.
    static inline velorin::ComponentRef<LessonStage>& GM = shared::lessonController;
    /// Position in the lesson's control-scheme cycle (0, 1, 2); kept across lesson reloads.
    static inline int& Count = shared::schemeCycle;
    /// The lesson number on the lesson label.
    static inline int& i = shared::shownLessonNumber;
    /// When true, the main menu opens on its mode panel.
    static inline bool& homecal = shared::returnToModes;

    velorin::ObjectRef startbtn;
    velorin::ObjectRef bgmusic;
    velorin::ObjectRef pausepnl;
    velorin::ObjectRef seatbeltred;
    velorin::ObjectRef seatbeltgreen;
    velorin::ObjectRef objectpanl;
    velorin::ObjectRef start1;
    velorin::ObjectRef start2;
    velorin::ObjectRef Ruleimage;
    velorin::ObjectRef Null;
    velorin::ObjectRef indatcor;
    velorin::ObjectRef Null4;
    velorin::ObjectRef turnimg;
    velorin::ObjectRef image;
    velorin::ObjectRef carmeter;
    velorin::ObjectRef notificationplp;
    velorin::ObjectRef Waypoints;
    velorin::ObjectRef Waypoints1;
    velorin::ObjectRef usign;
    velorin::ObjectRef crossplp;
    velorin::ObjectRef Null5;
    velorin::ObjectRef checkpoint1;
    velorin::ObjectRef checkpoint2;
    velorin::ObjectRef checkpoint3;
    velorin::ObjectRef checkpoint4;
    velorin::ObjectRef checkpoint7;
    velorin::ObjectRef Null7;
    velorin::ObjectRef building;
    velorin::ObjectRef remaining;
    velorin::ObjectRef boundry;
    velorin::ObjectRef right;
    velorin::ObjectRef indatcorright;
    velorin::ObjectRef Null8;
    velorin::ObjectRef right1;
    velorin::ObjectRef spedimg;
    velorin::ObjectRef checkpoint6;
    velorin::ObjectRef checkpoint8;
    velorin::ObjectRef checkpoint9;
    velorin::ObjectRef redeffect;
    velorin::ObjectRef yelloweffect;
    velorin::ObjectRef greeneffect;
    velorin::ObjectRef imgsignal;
    velorin::ObjectRef imgsignal2;
    velorin::ObjectRef ruleimage;
    velorin::ObjectRef imgspd;
    velorin::ObjectRef dontimg;
    velorin::ObjectRef right2;
    velorin::ObjectRef turnimg1;
    velorin::ObjectRef Layer;
    velorin::ObjectRef Layer1;
    velorin::ObjectRef boundry1;
    velorin::ObjectRef vhpcam;
    velorin::ObjectRef Null6;
    velorin::ObjectRef centerbuilding;
    velorin::ObjectRef parkingarea;
    velorin::ObjectRef Planeground;
    /// Start markers, indexed by level number.
    std::vector<velorin::ObjectRef> startposin;
    /// Level roots, indexed by level number.
    std::vector<velorin::ObjectRef> levels;
    /// Level cameras, indexed by level number (modes 1 and 3 show theirs).
    std::vector<velorin::ObjectRef> levlcam;
    std::vector<velorin::ObjectRef> trafic;
    /// Vehicle slots; the selected vehicle is slot `VehicleSelection::_index`.
    std::vector<velorin::ObjectRef> car;
    std::vector<velorin::ObjectRef> lights;
    velorin::ComponentRef<velorin::Label> coins;
    velorin::ComponentRef<velorin::Label> levelno;
    velorin::ComponentRef<velorin::Label> levltext1;
    velorin::ComponentRef<velorin::Label> levltext;
    velorin::ComponentRef<velorin::Label> reward;
    velorin::ComponentRef<velorin::Label> coin;
    velorin::ComponentRef<velorin::Label> levelText;
    velorin::ComponentRef<velorin::Label> coinews;
    /// Texts for `levltext1` and `levltext`, indexed by level number.
    std::vector<std::string> levlmsg1;
    std::vector<std::string> levlmsg;
    /// The indicator's tick, played every 0.4 s while a turn is being signalled.
    velorin::ComponentRef<velorin::AudioSource> indicatorTick;

    void pause();
    void resume();
    void restart();
    void home();
    void ok();
    void next();
    void nextt();
    void nexttmode();
    void nexttmode4();
    void changecontrol();
    void seatred();
    void seatgreen();
    void indicator();
    void indicatorright();
    void hedlighton();
    void hedlightoff();

    velorin::Routine cam6();
    velorin::Routine cam7();
    velorin::Routine cam8();
    velorin::Routine cam9();
    velorin::Routine cam10();
    velorin::Routine camDM6();
    velorin::Routine camDM7();
    velorin::Routine camDM8();
    velorin::Routine camDM9();
    velorin::Routine cam1();
    velorin::Routine sign();
    velorin::Routine signright();
    velorin::Routine redseatbelt();
    velorin::Routine greenseatbelt();
    velorin::Routine ticking();

    bool signalledWithin(bool rightTurn, double seconds) const override;
    velorin::Object* drivenVehicle() const override;
    velorin::Object* vehicleSlot(int slot) const override;
    velorin::Object* music() const override;
    velorin::Object* levelRoot() const override;

protected:
    void onStart() override;
    void onFrame() override;

private:
    using Member = velorin::ObjectRef gameplay::*;

    void setUpFirstMode(int n);
    void setUpSecondMode();
    void setUpThirdMode();
    void setUpFourthMode();
    void placeSlot(int slot, int n);
    void moveSlotOneTo(const velorin::ObjectRef& marker);
    void setChaseCamera();
    void hideLevelCamera();
    void beginDriving(std::initializer_list<Member> shown, std::initializer_list<int> traffic);
    void writeLevelTexts();
    void writeCoins(const velorin::ComponentRef<velorin::Label>& label, std::string_view name);
    std::string_view levelMessage(const std::vector<std::string>& list, std::string_view name,
                                  int n);
    void hideFirstChild(const velorin::ObjectRef& marker);
    velorin::VehicleController* drivenController() const;
    void setDrivenDrag(float drag);
    void releaseDrag();
    void holdForStart(bool held);
    void tick(double seconds);
    void moveOn(int bound);

    // The selected vehicle's engine-sound limit when the lesson was paused, for resume.
    std::optional<float> volumeBeforePause_;
    // When the indicators were last used, in seconds of game time.
    std::optional<double> leftSignalledAt_;
    std::optional<double> rightSignalledAt_;
    // How long the indicator ticks after the last press: as long as its notice sequence runs.
    double tickSeconds_ = 0;
};
