/*
 * Builds a scene with two audio sources, one authored as playing and one idle, and checks their
 * play counts, state and volume. Fields are set by name as scene data would set them, while
 * play(), stop() and setVolume() act on the running source. The play count tells a restart from a
 * sound that merely goes on.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <limits>

#include "../ui/authoring.h"
#include "platform/audio/audio.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using testing::setField;

// "music" plays from the scene's start; "sound" waits to be played.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneBuilder([this](std::string_view, Scene& scene) -> Status {
            AudioSource& music = scene.create("music").add<AudioSource>();
            setField(music, "clip", std::string("theme"));
            setField(music, "playing", true);
            setField(music, "loop", true);
            scene.create("sound").add<AudioSource>();
            // Read after the playing field is set but before the scene starts, to show that
            // authoring the flag does not itself count as a play.
            countAtBuild = music.playCount();
            return {};
        });
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    }
    // Both lookups are followed unchecked, so the name must be an object of the loaded scene that
    // has a source.
    AudioSource& source(const char* name) {
        return *engine.scene()->find(name)->get<AudioSource>();
    }

    Engine engine;
    // Starts at a value that the check for 0 would reject, so the check also proves that the
    // builder ran.
    std::uint64_t countAtBuild = 99;
};

TEST_F(AudioSourceTest, APlayingSourceInTheSceneStartsWithTheScene) {
    EXPECT_EQ(countAtBuild, 0u);
    EXPECT_EQ(source("music").playCount(), 1u);
    EXPECT_TRUE(source("music").playing());
    EXPECT_TRUE(source("music").looping());
    EXPECT_EQ(source("music").clip(), "theme");
    EXPECT_EQ(source("sound").playCount(), 0u);
    EXPECT_FALSE(source("sound").playing());
}

TEST_F(AudioSourceTest, EveryPlayRestartsAndCountsAndStopEndsIt) {
    AudioSource& sound = source("sound");
    for (int hit = 1; hit <= 3; ++hit) {
        sound.play();
        EXPECT_EQ(sound.playCount(), static_cast<std::uint64_t>(hit));
        EXPECT_TRUE(sound.playing());
    }
    // Without clip lengths a one-shot clip plays until it is stopped.
    engine.runFrame();
    EXPECT_TRUE(sound.playing());
    sound.stop();
    EXPECT_FALSE(sound.playing());
    EXPECT_EQ(sound.playCount(), 3u);
}

TEST_F(AudioSourceTest, MutedOrHiddenSourcesAreNotHeard) {
    AudioSource& music = source("music");
    EXPECT_TRUE(music.audible());
    setField(music, "mute", true);
    EXPECT_TRUE(music.muted());
    EXPECT_FALSE(music.audible());
    // Unmuted again so that hiding alone must account for the silence that follows.
    setField(music, "mute", false);
    music.object().hide();
    EXPECT_FALSE(music.audible());
    // Being heard and playing are separate: a hidden source falls silent but is not stopped.
    EXPECT_TRUE(music.playing());
}

TEST_F(AudioSourceTest, VolumeIsKeptBetweenZeroAndOne) {
    struct Clamp {
        float given;
        float expected;
    };
    // NaN is neither below 0 nor above 1, so it needs its own row: it must come out as 0.
    const Clamp cases[] = {
        {0.3f, 0.3f}, {1.5f, 1}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    AudioSource& sound = source("sound");
    EXPECT_EQ(sound.volume(), 1.0f);
    for (const Clamp& c : cases) {
        sound.setVolume(c.given);
        EXPECT_EQ(sound.volume(), c.expected) << "set " << c.given;
        // An authored volume does not go through setVolume() here, so the same limits are checked
        // on this way in too.
        setField(sound, "volume", c.given);
        EXPECT_EQ(sound.volume(), c.expected) << "authored " << c.given;
    }
}

TEST(AudioClasses, SceneFilesCanNameTheSource) {
    ClassRegistry registry;
    registerAudioClasses(registry);
    ASSERT_NE(registry.find("audiosource"), nullptr);
    EXPECT_NE(registry.create("audiosource"), nullptr);
}

}  // namespace
}  // namespace velorin
