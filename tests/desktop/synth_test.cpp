#include "desktop/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace velorin {
namespace {

constexpr int kRate = 48000;

std::vector<float> listen(Synth& synth, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    synth.render(samples);
    return samples;
}

float loudness(const std::vector<float>& s) {
    double sum = 0;
    for (const float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Rising crossings of zero per second: the pitch of a simple tone.
double crossingsPerSecond(const std::vector<float>& s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / (static_cast<double>(s.size()) / kRate);
}

// A tone of `hz` made at `rate` a second, as the speech engine hands its words over.
std::vector<float> toneAt(int rate, double hz, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(6.283185307 * hz * static_cast<double>(i) / rate));
    return samples;
}

// Speech made at the speech engine's own rate is heard as long and at the pitch it was made,
// at the player's sound volume, under the listener volume (a pause silences it), and a new
// text's hush drops what was not heard yet.
TEST(Synth, SpeechPlaysAtItsOwnRateAndTheSoundVolume) {
    const struct {
        float speechVolume, master;
    } cases[] = {{1, 1}, {0.25f, 1}, {1, 0}, {0, 1}};
    const std::vector<float> words = toneAt(22050, 300, 0.5);
    float loudest = 0;
    for (const auto& c : cases) {
        Synth synth(kRate);
        synth.set({.master = c.master, .speechVolume = c.speechVolume});
        synth.speak(std::span<const float>(words).first(words.size() / 2), 22050);
        synth.speak(std::span<const float>(words).subspan(words.size() / 2), 22050);
        const std::vector<float> heard = listen(synth, 0.45);
        const float level = loudness(heard);
        SCOPED_TRACE(::testing::Message() << c.speechVolume << " " << c.master);
        if (c.speechVolume * c.master == 0) {
            EXPECT_EQ(level, 0);
            continue;
        }
        EXPECT_NEAR(crossingsPerSecond(heard), 300, 6);
        EXPECT_NEAR(level, 0.354f * c.speechVolume, 0.02f);
        loudest = std::max(loudest, level);
        (void)listen(synth, 0.1);
        EXPECT_EQ(loudness(listen(synth, 0.1)), 0) << "the words have ended";
    }
    EXPECT_GT(loudest, 0.3f);

    Synth cut(kRate);
    cut.speak(words, 22050);
    (void)listen(cut, 0.1);
    cut.hush();
    EXPECT_EQ(loudness(listen(cut, 0.2)), 0);
}

TEST(Synth, TheEngineGetsLouderWithItsVolumeAndHigherWithSpeed) {
    // Half a second for the engine to glide to its note, then half a second heard.
    Synth idle(kRate);
    idle.set({.engineVolume = 0.5f});
    (void)listen(idle, 0.5);
    const std::vector<float> slow = listen(idle, 0.5);
    Synth fast(kRate);
    fast.set({.engineVolume = 1, .engineSpeedKmh = 100});
    (void)listen(fast, 0.5);
    const std::vector<float> quick = listen(fast, 0.5);
    EXPECT_GT(loudness(quick), loudness(slow) * 1.5f);
    EXPECT_GT(crossingsPerSecond(quick), crossingsPerSecond(slow) * 2);
}

TEST(Synth, TheListenerVolumeScalesEverythingAndZeroIsSilence) {
    for (const float master : {0.0f, 0.5f, 1.0f}) {
        Synth synth(kRate);
        synth.set({.master = master, .engineVolume = 1, .loops = {{7, 1}}});
        synth.play({3, 1});
        const float level = loudness(listen(synth, 0.2));
        if (master == 0) {
            EXPECT_EQ(level, 0);
        } else {
            EXPECT_GT(level, 0.02f * master);
        }
    }
}

TEST(Synth, AnEffectRingsBrieflyAndEveryValueStaysInRange) {
    Synth synth(kRate);
    synth.set({.master = 2, .engineVolume = 5, .loops = {{1, 9}, {2, 9}, {3, 9}}});
    for (int i = 0; i < 20; ++i) synth.play({static_cast<std::uint32_t>(i), 9});
    for (const float v : listen(synth, 0.2)) ASSERT_TRUE(v >= -1 && v <= 1) << v;

    Synth quiet(kRate);
    quiet.play({5, 1});
    EXPECT_GT(loudness(listen(quiet, 0.1)), 0.01f);
    (void)listen(quiet, Synth::kEffectSeconds);
    EXPECT_EQ(loudness(listen(quiet, 0.1)), 0) << "the effect has ended";
}

TEST(Synth, AClickIsOverLongBeforeAChime) {
    for (const bool click : {false, true}) {
        Synth synth(kRate);
        synth.play({.tone = 3, .volume = 1, .click = click});
        const float start = loudness(listen(synth, Synth::kClickSeconds));
        const float after = loudness(listen(synth, Synth::kEffectSeconds / 2));
        EXPECT_GT(start, 0.01f) << click;
        if (click)
            EXPECT_LT(after, 1e-4f);
        else
            EXPECT_GT(after, 0.01f);
    }
}

TEST(Synth, MusicPlaysAWholeTuneBeforeItBeginsAgain) {
    Synth synth(kRate);
    synth.set({.loops = {{12345, 1}}});
    const double tune = Synth::kNoteSeconds * Synth::kTuneNotes;
    const std::vector<float> first = listen(synth, tune);
    const std::vector<float> again = listen(synth, tune);
    // Eight notes at a time, the stretch the music once looped after: none repeats the one
    // before it.
    const std::size_t stretch = static_cast<std::size_t>(8 * Synth::kNoteSeconds * kRate);
    for (std::size_t later = stretch; later + stretch <= first.size(); later += stretch) {
        double apart = 0;
        for (std::size_t i = 0; i < stretch; ++i) apart += std::abs(first[later - stretch + i] - first[later + i]);
        EXPECT_GT(apart / stretch, 1e-3) << "the stretch at " << later / kRate << " s repeats the one before";
    }
    double apart = 0;
    for (std::size_t i = 0; i < first.size(); ++i) apart += std::abs(first[i] - again[i]);
    EXPECT_LT(apart / first.size(), 1e-3) << "the tune begins again the same";
    EXPECT_GT(loudness(first), 0.01f);
}

}  // namespace
}  // namespace velorin
