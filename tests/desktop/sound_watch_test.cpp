/*
 * Follows one scene through successive looks of a `SoundWatch`, which reports looping sources as
 * state and newly started effects through a list. The looks build on one another: the watch
 * carries what it has seen from one to the next, so their order and the plays between them decide
 * each count.
 */
#include "desktop/sound_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/fixture_scenes.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {
namespace {

using fixtures::setField;

// The music plays from the start, while the coin has a clip but is not playing, so the first look
// finds one loop and no effect.
Status jukebox(std::string_view, Scene& scene) {
    auto& music = scene.create("music").add<AudioSource>();
    setField(music, "clip", std::string("theme"));
    setField(music, "loop", true);
    setField(music, "playing", true);
    setField(music, "volume", 0.5f);
    auto& coin = scene.create("coin").add<AudioSource>();
    setField(coin, "clip", std::string("pickup"));
    return {};
}

TEST(SoundWatch, LoopsSoundWhilePlayingAndEffectsStartOncePerPlay) {
    Engine engine;
    engine.setSceneBuilder(&jukebox);
    ASSERT_TRUE(engine.loadSceneNow("menu").ok());
    SoundWatch watch;
    std::vector<SoundEffect> started;
    SoundState state = watch.look(engine, started);
    ASSERT_EQ(state.loops.size(), 1u);
    EXPECT_EQ(state.loops[0].volume, 0.5f);
    EXPECT_TRUE(started.empty());

    AudioSource& coin = *engine.scene()->find("coin")->get<AudioSource>();
    coin.play();
    (void)watch.look(engine, started);
    ASSERT_EQ(started.size(), 1u);
    // Emptied before the next look, so that what is counted afterwards comes from that look alone.
    started.clear();
    (void)watch.look(engine, started);
    EXPECT_TRUE(started.empty()) << "still playing is not a new play";
    coin.play();
    coin.play();
    (void)watch.look(engine, started);
    EXPECT_EQ(started.size(), 1u) << "two plays in one frame sound once";

    // The listener's volume comes back as `master`, apart from the volume of each loop.
    engine.service<AudioListener>().setVolume(0.25f);
    engine.scene()->find("music")->hide();
    started.clear();
    state = watch.look(engine, started);
    EXPECT_EQ(state.master, 0.25f);
    EXPECT_TRUE(state.loops.empty()) << "a hidden source is silent";
}

}  // namespace
}  // namespace velorin
