/*
 * Sets the master volume on the engine's listener and checks the stored value, the events it sends
 * and its life across scene loads.
 */
#include "platform/audio/audio_listener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "../ui/authoring.h"

namespace velorin {
namespace {

using ::testing::ElementsAre;

TEST(AudioListener, EveryVolumeSetIsTracedClampedEvenWhenUnchanged) {
    Engine engine;
    testing::EventRecorder trace;
    engine.setEventSink(&trace);
    AudioListener& listener = engine.service<AudioListener>();
    EXPECT_EQ(listener.volume(), 1.0f);
    for (float v : {0.0f, 1.0f, 1.0f, 0.5f, 2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        listener.setVolume(v);
    // Seven sets give seven lines, with the repeated 1 traced twice. The traced number is the
    // clamped one: 2 becomes 1, -1 becomes 0, and NaN also becomes 0.
    EXPECT_THAT(trace.keyedOf("volume"), ElementsAre("volume value=0", "volume value=1",
                                                "volume value=1", "volume value=0.5",
                                                "volume value=1", "volume value=0",
                                                "volume value=0"));
    EXPECT_EQ(listener.volume(), 0.0f);
}

TEST(AudioListener, TheVolumeOutlivesTheScene) {
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene&) -> Status { return {}; });
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    engine.service<AudioListener>().setVolume(0);
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    // Loading another scene must not bring back the starting volume of 1.
    EXPECT_EQ(engine.service<AudioListener>().volume(), 0.0f);
}

}  // namespace
}  // namespace velorin
