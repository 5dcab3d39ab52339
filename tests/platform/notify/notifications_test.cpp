/*
 * Checks the path of a notification from sending to delivery, on game time and not on the
 * computer's clock. A test registers a channel, sends a notification with a fire time, and runs
 * frames until the service delivers it. Two observers watch: an event sink that records each send
 * and delivery with its frame number, and a backend that stands in for the desktop. Quitting or
 * ending the engine delivers what is still pending ahead of its time. The last tests cover the
 * game-time clock and the text form of its times.
 */
#include "platform/notify/notifications.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/notify/game_time_clock.h"
#include "platform/services/system_services.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Keeps "phase title fire" of each notify event, and the game time it came at.
class NotifyEvents : public EventSink {
public:
    explicit NotifyEvents(const Engine& engine) : engine_(&engine) {}
    // Events of other kinds are skipped. The fields are joined in the order they come, and each
    // must hold a string_view, since std::get throws for another type. A line reads like "0 send
    // Hey 2030-01-01T09:00:02.000", with the frame number first.
    void record(std::string_view event, std::span<const EventField> fields) override {
        if (event != "notify") return;
        std::string line = std::to_string(engine_->frame());
        for (const EventField& field : fields)
            line += " " + std::string(std::get<std::string_view>(field.value));
        lines.push_back(line);
    }
    std::vector<std::string> lines;

private:
    const Engine* engine_;
};

// Remembers what reached the desktop.
class ShownList : public NotificationBackend {
public:
    // The list belongs to the test, because the backend itself is handed over to the service. It
    // must outlive the engine, which may still show notifications as it ends.
    explicit ShownList(std::vector<std::string>& shown) : shown_(&shown) {}
    Status show(const NotificationChannel& channel, const Notification& notification) override {
        shown_->push_back(channel.id + ": " + notification.title);
        return {};
    }

private:
    std::vector<std::string>* shown_;
};

NotificationChannel channel(std::string id) {
    NotificationChannel made;
    made.id = std::move(id);
    made.name = "Default Channel";
    made.importance = Importance::Default;
    return made;
}

Notification after(const Notifications& notifications, std::string title, int millis) {
    Notification made;
    made.title = std::move(title);
    // The delay counts from the service's own current time, so 0 means due now and 2000 means two
    // seconds of game time ahead.
    made.fireTime = notifications.now() + std::chrono::milliseconds(millis);
    return made;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setEventSink(&events);
        notifications.registerChannel(channel("channel_id"));
    }
    // The members are destroyed in reverse order, events before engine, so the sink is detached
    // here to keep the engine from holding a pointer to a dead object.
    void TearDown() override { engine.setEventSink(nullptr); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame();
    }

    Engine engine;
    NotifyEvents events{engine};
    Notifications& notifications = engine.service<Notifications>();
};

TEST_F(NotificationsTest, ANotificationIsDeliveredOnTheFirstFrameThatReachesItsFireTime) {
    // The same two-second wait at several frame rates lands on the frame at or just past 2 s.
    struct Row {
        int framesPerSecond;
        int deliveryFrame;
    };
    // The delivery frame is twice the rate, since the wait is 2 s: 2 * 144 = 288.
    for (const Row& row : {Row{60, 120}, Row{50, 100}, Row{30, 60}, Row{7, 14}, Row{144, 288}}) {
        // A new engine for each row, hiding the fixture's, so the clock starts at zero and the
        // first identifier is 1 again.
        Engine engine;
        NotifyEvents events(engine);
        engine.setEventSink(&events);
        engine.clock().setFrameTime(kTicksPerSecond / row.framesPerSecond);
        Notifications& notifications = engine.service<Notifications>();
        notifications.registerChannel(channel("channel_id"));
        EXPECT_EQ(notifications.sendNotification(after(notifications, "Hey", 2000), "channel_id"), 1);
        // The five frames beyond the expected one would reveal a second delivery.
        for (int frame = 0; frame < row.deliveryFrame + 5; ++frame) engine.runFrame();
        EXPECT_THAT(events.lines, ElementsAre("0 send Hey 2030-01-01T09:00:02.000",
                                              std::to_string(row.deliveryFrame) +
                                                  " deliver Hey 2030-01-01T09:00:02.000"))
            << row.framesPerSecond << " frames a second";
        engine.setEventSink(nullptr);
    }
}

TEST_F(NotificationsTest, DueNotificationsGoOutEarliestFirstWithIncreasingIdentifiers) {
    EXPECT_EQ(notifications.sendNotification(after(notifications, "late", 500), "channel_id"), 1);
    EXPECT_EQ(notifications.sendNotification(after(notifications, "early", 100), "channel_id"), 2);
    EXPECT_EQ(notifications.sendNotification(after(notifications, "tie", 500), "channel_id"), 3);
    // A single frame of one second passes all three fire times, so the order comes from the
    // service: early at 100 ms, then late and tie, both at 500 ms, in the order they were sent.
    // Identifiers follow the sending order instead.
    engine.clock().setFrameTime(kTicksPerSecond);
    engine.runFrame();
    EXPECT_THAT(events.lines, ElementsAre(HasSubstr("send late"), HasSubstr("send early"),
                                          HasSubstr("send tie"), HasSubstr("deliver early"),
                                          HasSubstr("deliver late"), HasSubstr("deliver tie")));
    EXPECT_EQ(notifications.pendingCount(), 0u);
    EXPECT_EQ(notifications.deliveredCount(), 3u);
}

TEST_F(NotificationsTest, QuittingHandsEverythingPendingOverOnThatFrame) {
    std::vector<std::string> shown;
    notifications.setBackend(std::make_unique<ShownList>(shown));
    (void)notifications.sendNotification(after(notifications, "tomorrow", 86'400'000), "channel_id");
    // The notification is due 86,400,000 ms ahead, which is one day, so three frames must leave it
    // pending.
    runFrames(3);
    EXPECT_THAT(shown, IsEmpty());
    engine.service<SystemServices>().quit();
    engine.runFrame();
    EXPECT_THAT(shown, ElementsAre("channel_id: tomorrow"));
    // Delivered in frame 4, the one after quit(), but still carrying its planned fire time a day
    // later.
    EXPECT_THAT(events.lines.back(), "4 deliver tomorrow 2030-01-02T09:00:00.000");
}

TEST(Notifications, WhatIsStillPendingWhenTheEngineEndsReachesTheDesktop) {
    // Declared outside the block so that it is still there when the engine's end hands over the
    // pending notification.
    std::vector<std::string> shown;
    {
        Engine engine;
        Notifications& notifications = engine.service<Notifications>();
        notifications.setBackend(std::make_unique<ShownList>(shown));
        notifications.registerChannel(channel("channel_id"));
        (void)notifications.sendNotification(after(notifications, "later", 60'000), "channel_id");
        engine.runFrame();
    }
    EXPECT_THAT(shown, ElementsAre("channel_id: later"));
}

TEST_F(NotificationsTest, RegisteringAChannelAgainReplacesIt) {
    NotificationChannel renamed = channel("channel_id");
    renamed.description = "Generic notification";
    notifications.registerChannel(renamed);
    notifications.registerChannel(channel("other"));
    // "channel_id" was already registered in SetUp(), so two channels and not three show that it
    // was replaced. It also keeps its first place in the list.
    ASSERT_EQ(notifications.channels().size(), 2u);
    EXPECT_EQ(notifications.channels()[0].description, "Generic notification");
    EXPECT_EQ(notifications.channels()[1].id, "other");
}

TEST_F(NotificationsTest, AnUnknownChannelSchedulesNothingAndIsReportedOnce) {
    // The result 0 means nothing was scheduled; real identifiers start at 1. Two attempts on the
    // same unknown channel leave one error.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(notifications.sendNotification(after(notifications, "x", 0), "nope"), 0);
    EXPECT_EQ(notifications.pendingCount(), 0u);
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("notifications: no channel \"nope\" is registered to send on"));
}

TEST_F(NotificationsTest, ARepeatingNotificationComesRoundAgain) {
    Notification repeating = after(notifications, "daily", 1000);
    repeating.repeatInterval = std::chrono::milliseconds(1000);
    (void)notifications.sendNotification(repeating, "channel_id");
    // With frames of half a second, the fire times 1 s, 2 s and 3 s fall on frames 2, 4 and 6.
    // Each delivery shows its own fire time, moved on by the interval.
    engine.clock().setFrameTime(kTicksPerSecond / 2);
    runFrames(6);
    EXPECT_THAT(events.lines,
                ElementsAre(HasSubstr("send daily 2030-01-01T09:00:01.000"),
                            "2 deliver daily 2030-01-01T09:00:01.000",
                            "4 deliver daily 2030-01-01T09:00:02.000",
                            "6 deliver daily 2030-01-01T09:00:03.000"));
    // The next round, due at 4 s, is waiting. A repeat replaces the delivered one, so the count
    // stays at one.
    EXPECT_EQ(notifications.pendingCount(), 1u);
}

TEST(GameTimeClock, StartsAtItsStartAndFollowsGameTimeToTheMillisecond) {
    GameClock clock;
    const GameTimeClock wall(clock, GameTimeClock::defaultStart());
    EXPECT_EQ(formatLocalTime(wall.now()), "2030-01-01T09:00:00.000");
    clock.setFrameTime(kTicksPerSecond / 60);
    for (int frame = 0; frame < 61; ++frame) clock.advance(clock.frameTime());
    // 61 frames at 60 a second make 1.01666... s, which prints as .016, so the fraction is cut off
    // and not rounded to .017.
    EXPECT_EQ(formatLocalTime(wall.now()), "2030-01-01T09:00:01.016");
}

TEST(LocalTime, PrintsAsAnIsoLocalTime) {
    using namespace std::chrono;
    struct Row {
        LocalTime time;
        const char* text;
    };
    // The rows cover midnight, the last millisecond of a leap day, and a small fraction that needs
    // leading zeros: 7 ms prints as .007.
    const Row rows[] = {
        {LocalTime(local_days(year(2030) / January / 1)), "2030-01-01T00:00:00.000"},
        {LocalTime(local_days(year(2024) / February / 29) + hours(23) + minutes(59) +
                   seconds(59) + milliseconds(999)),
         "2024-02-29T23:59:59.999"},
        {LocalTime(local_days(year(1999) / December / 31) + hours(12) + milliseconds(7)),
         "1999-12-31T12:00:00.007"},
    };
    for (const Row& row : rows) EXPECT_EQ(formatLocalTime(row.time), row.text);
}

}  // namespace
}  // namespace velorin
