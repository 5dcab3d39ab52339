#include "desktop/speaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "desktop/speech_sink.h"

namespace velorin {
namespace {

// What reaches the mixer, from the speech engine's thread.
class HeardSpeech final : public SpeechSink {
public:
    void speech(std::span<const std::int16_t> samples, int sampleRate) override {
        const std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), samples.begin(), samples.end());
        rate_ = sampleRate;
    }
    void hush() override {
        const std::lock_guard lock(mutex_);
        ++hushes_;
    }
    double seconds() const { return rate_ > 0 ? static_cast<double>(samples_.size()) / rate_ : 0; }
    double loudness() const {
        double sum = 0;
        for (const std::int16_t s : samples_) sum += static_cast<double>(s) * s;
        return samples_.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples_.size())) / 32768;
    }
    int hushes() const { return hushes_; }

private:
    std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    int rate_ = 0;
    int hushes_ = 0;
};

// The words are handed to the game's own sound rather than played past it, so the sound
// volume applies to them; each new text first cuts off the one before.
TEST(Speaker, ReadsATextIntoTheGamesOwnSound) {
    HeardSpeech heard;
    {
        Speaker speaker(heard);
        speaker.say("Red light: you crossed the stop line on red");
        speaker.finish();
    }
    EXPECT_GT(heard.seconds(), 1.0) << "a sentence takes more than a second to say";
    EXPECT_LT(heard.seconds(), 10.0);
    EXPECT_GT(heard.loudness(), 0.01);
    EXPECT_EQ(heard.hushes(), 1);
}

}  // namespace
}  // namespace velorin
