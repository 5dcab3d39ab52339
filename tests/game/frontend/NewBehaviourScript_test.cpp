/*
 * Checks the reminder a NewBehaviourScript schedules when its scene starts. The same scene is
 * loaded at game time 0 and again at 1.0 s; the notify events then show two sends and two
 * deliveries, while the channel list still holds a single entry.
 */
#include "game/frontend/NewBehaviourScript.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"
#include "platform/notify/notifications.h"

namespace {

using ::testing::ElementsAre;

TEST_F(FrontendTest, EachSceneStartSchedulesOneReminderTwoSecondsAheadOnOneChannel) {
    build = [](std::string_view, velorin::Scene& scene) {
        scene.create("Reminder").add<NewBehaviourScript>();
    };
    ASSERT_TRUE(engine.loadSceneNow("start").ok());
    engine.runFrame();
    runUntil(1.0);
    ASSERT_TRUE(engine.loadSceneNow("start").ok());
    engine.runFrame();
    runUntil(5.0);
    // Each time is the start plus two seconds: a start at 0 s gives 09:00:02 and one at 1.0 s
    // gives 09:00:03. Running on to 5.0 s lets both fall due, and the second send does not replace
    // the first.
    EXPECT_THAT(events.of("notify"),
                ElementsAre("send Hey! Come back! 2030-01-01T09:00:02.000",
                            "send Hey! Come back! 2030-01-01T09:00:03.000",
                            "deliver Hey! Come back! 2030-01-01T09:00:02.000",
                            "deliver Hey! Come back! 2030-01-01T09:00:03.000"));
    const velorin::Notifications& notifications = engine.service<velorin::Notifications>();
    ASSERT_EQ(notifications.channels().size(), 1u);
    const velorin::NotificationChannel& channel = notifications.channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notification");
    EXPECT_EQ(channel.importance, velorin::Importance::Default);
    EXPECT_EQ(channel.lockScreenVisibility, velorin::LockScreenVisibility::Private);
    EXPECT_FALSE(channel.bypassDoNotDisturb || channel.showBadge || channel.lights ||
                 channel.vibration || !channel.vibrationPattern.empty());
}

}  // namespace
