/*
 * Checks how AudioSystem ties two sliders to two players and keeps their values in the engine's
 * store between scene loads. Button picks the active slider, a frame then copies its value to the
 * matching player and the store, and the next start reads it back. Each start rebuilds the scene
 * with fixed values, so a different value after loading can only have come from the store.
 */
#include "game/frontend/AudioSystem.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"

namespace {

using velorin::AudioSource;
using velorin::Object;
using velorin::Scene;
using velorin::Slider;

// A settings panel whose sliders and players start at the scene's own values.
class AudioSystemTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        build = [](std::string_view, Scene& scene) {
            Object& root = scene.create("Audio");
            AudioSystem& audio = root.add<AudioSystem>();
            audio.Music = &scene.create("Music", &root).add<Slider>();
            audio.Sound = &scene.create("Sound", &root).add<Slider>();
            audio.MusicClip = &scene.create("MusicClip", &root).add<AudioSource>();
            audio.SoundClip = &scene.create("SoundClip", &root).add<AudioSource>();
            audio.Music->setValue(0.8f);
            audio.Sound->setValue(0.6f);
            audio.MusicClip->setVolume(0.9f);
            audio.SoundClip->setVolume(0.7f);
        };
    }
    // Found anew on each call, because start replaces the scene and references into the old one
    // must not be used afterwards.
    AudioSystem& audio() { return *engine.scene()->find("Audio")->get<AudioSystem>(); }
    void start() {
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
        // Loading alone is not enough: the tests look at the values after one frame has run.
        engine.runFrame();
    }
};

TEST_F(AudioSystemTest, WithNothingStoredTheScenesValuesStand) {
    start();
    EXPECT_FLOAT_EQ(audio().Music->value(), 0.8f);
    EXPECT_FLOAT_EQ(audio().Sound->value(), 0.6f);
    EXPECT_EQ(audio().S, 0);
    EXPECT_TRUE(events.of("store").empty()) << "no slider is active yet";
}

TEST_F(AudioSystemTest, TheActiveSliderIsStoredAppliedAndRestoredAtTheNextStart) {
    struct Row {
        int button;
        const char* slider;
        const char* valueKey;
        const char* storedKey;
    };
    // Each volume has two keys: one holds the value, the other is set to 1 to mark that a value
    // was stored.
    for (const Row& row : {Row{1, "Audio/Music", "Music", "Music00"},
                           Row{2, "Audio/Sound", "Sound", "Sound00"}}) {
        // A key read as 0 is a key never written: each row starts as a new install.
        for (const char* key : {"Music", "Music00", "Sound", "Sound00"})
            engine.store().setFloat(key, 0);
        start();
        audio().Button(row.button);
        engine.scene()->find(row.slider)->get<Slider>()->setValue(0.25f);
        engine.runFrame();
        const bool music = row.button == 1;
        AudioSource& moved = *(music ? audio().MusicClip : audio().SoundClip).get();
        AudioSource& other = *(music ? audio().SoundClip : audio().MusicClip).get();
        EXPECT_FLOAT_EQ(moved.volume(), 0.25f) << row.slider;
        // Only the active slider's player follows; the other keeps the scene's 0.7 or 0.9.
        EXPECT_FLOAT_EQ(other.volume(), music ? 0.7f : 0.9f) << row.slider;
        EXPECT_FLOAT_EQ(audio().volumessss, 0.25f);
        EXPECT_FLOAT_EQ(engine.store().getFloat(row.valueKey), 0.25f);
        EXPECT_FLOAT_EQ(engine.store().getFloat(row.storedKey), 1.0f);

        // Loads the scene again over the same store. The players are fetched again below, since
        // the earlier references belong to the scene just replaced.
        start();
        EXPECT_FLOAT_EQ(engine.scene()->find(row.slider)->get<Slider>()->value(), 0.25f);
        // The player plays at the stored volume from the start, as the slider shows it.
        const AudioSource& player = *(music ? audio().MusicClip : audio().SoundClip).get();
        EXPECT_FLOAT_EQ(player.volume(), 0.25f) << row.slider;
        const AudioSource& untouched = *(music ? audio().SoundClip : audio().MusicClip).get();
        EXPECT_FLOAT_EQ(untouched.volume(), music ? 0.7f : 0.9f) << "never stored";
    }
}

TEST_F(AudioSystemTest, AStoredVolumeIsHeardFromTheStartAfterARestart) {
    // Written straight to the store, without moving a slider, so this covers reading alone. Music
    // has both value and mark and is restored; Sound has neither and keeps the scene's 0.6 and
    // 0.7.
    engine.store().setFloat("Music", 0.3f);
    engine.store().setFloat("Music00", 1.0f);
    start();
    EXPECT_FLOAT_EQ(audio().Music->value(), 0.3f);
    EXPECT_FLOAT_EQ(audio().MusicClip->volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().SoundClip->volume(), 0.7f) << "Sound00 is missing";
    EXPECT_FLOAT_EQ(audio().Sound->value(), 0.6f) << "Sound00 is missing";
}

TEST_F(AudioSystemTest, AnyOtherButtonValueMakesNoSliderActive) {
    start();
    audio().Button(3);
    audio().Music->setValue(0.1f);
    // The frame gives the moved slider its chance to be copied; with none active, 0.1 reaches
    // neither the store nor the player.
    engine.runFrame();
    EXPECT_TRUE(events.of("store").empty());
    EXPECT_FLOAT_EQ(audio().MusicClip->volume(), 0.9f);
}

}  // namespace
