/*
 * Checks what each Speaker call plays by reading the lines the script host records: a held tone
 * and its stop on the "95/98" route, a 100 ms beep on the "NT" route, the range and length of
 * noise tones, and the spreads of a sweep. Tones() returns only the lines added since it was last
 * called, so a test can check its calls in steps.
 */
#include "game/core/speaker.h"

#include <gtest/gtest.h>

#include "game/base/random.h"
#include "game/data/preferences.h"
#include "game/platform/script/script_host.h"

namespace b3 {
namespace {

// The tones a speaker call plays, as the headless window notes them.
class SpeakerTest : public ::testing::Test {
 protected:
  // speaker_ is declared after host_, preferences_ and random_, so those members already exist
  // when it binds its references to them.
  SpeakerTest() : host_({}, Options()), speaker_(host_, preferences_, random_) {}
  // Stops any "95/98" tone a test left sounding; the body runs before host_ is destroyed.
  ~SpeakerTest() override { speaker_.Off(); }
  static ScriptHostOptions Options() {
    ScriptHostOptions o;
    o.transcript = "/dev/null";
    return o;
  }
  // Copies the lines after the seen_ mark, then moves the mark to the end so the next call starts
  // after them.
  std::vector<std::string> Tones() {
    std::vector<std::string> t(host_.Transcript().begin() + static_cast<long>(seen_),
                               host_.Transcript().end());
    seen_ = host_.Transcript().size();
    return t;
  }
  ScriptHost host_;
  Preferences preferences_;
  Random random_;
  Speaker speaker_;

 private:
  size_t seen_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(SpeakerTest, The9598RouteHoldsAToneUntilSpeakerOff) {
  preferences_.windowsNT = 0;
  speaker_.Tone(0);
  EXPECT_EQ(Tones(), Lines{});
  speaker_.Tone(440);
  speaker_.Tone(880);  // a new tone replaces the one sounding
  EXPECT_EQ(Tones(), (Lines{"tone 440 on", "tone stop", "tone 880 on"}));
  speaker_.Off();
  // The second Off finds on_ false and records nothing, so only one "tone stop" appears.
  speaker_.Off();
  EXPECT_EQ(Tones(), Lines{"tone stop"});
}

TEST_F(SpeakerTest, TheNtRouteBeepsFor100Ms) {
  preferences_.windowsNT = 1;
  speaker_.Tone(4000);
  // The beep route never sets on_, so Off records no stop here.
  speaker_.Off();  // the beep ends by itself
  speaker_.Tone(0);
  EXPECT_EQ(Tones(), Lines{"tone 4000 100"});
}

// The tone is 40 + int(draw × 100 + 40): 80 Hz for a draw of 0, 180 Hz for a draw of 1.
TEST_F(SpeakerTest, NoiseTonesLieBetween80And80PlusTheSpread) {
  random_.Seed(7);
  speaker_.Noise(200, 100);
  const Lines tones = Tones();
  ASSERT_EQ(tones.size(), 200u);
  int low = 1000, high = 0;
  for (const auto& t : tones) {
    int hz = 0, ms = 0;
    ASSERT_EQ(std::sscanf(t.c_str(), "tone %d %d", &hz, &ms), 2) << t;
    // A 1 ms length holds only on the "95/98" route; on the other route each tone would last
    // kBeepMs.
    EXPECT_EQ(ms, kNoiseToneMs);
    low = std::min(low, hz);
    high = std::max(high, hz);
  }
  EXPECT_GE(low, 80);
  EXPECT_LE(high, 180);
  EXPECT_LT(low, 90);  // the draw covers the range
  EXPECT_GT(high, 170);
}

// Noise first ends the held 440 Hz tone, and a spread of 0 gives 40 + int(0 + 40) = 80 Hz.
TEST_F(SpeakerTest, NoiseEndsAToneThatWasSounding) {
  speaker_.Tone(440);
  speaker_.Noise(1, 0);
  EXPECT_EQ(Tones(), (Lines{"tone 440 on", "tone stop", "tone 80 1"}));
}

TEST_F(SpeakerTest, SweepFallsIn20NoisesOfV16Tones) {
  random_.Seed(3);
  const uint8_t v = 2;  // spreads 5060, 4807, ... 253; 32 tones each
  speaker_.Sweep(v);
  const Lines tones = Tones();
  ASSERT_EQ(tones.size(), 20u * 32u);
  for (int noise = 0; noise < 20; ++noise) {
    // With v = 2 the step is 253: noise 0 has a spread of 253 × 20 = 5060 and noise 19 has 253 × 1
    // = 253; each noise has v × 16 = 32 tones, 640 in all.
    const int spread = (255 - v) * (20 - noise);
    for (int i = 0; i < 32; ++i) {
      int hz = 0;
      std::sscanf(tones[static_cast<size_t>(noise * 32 + i)].c_str(), "tone %d", &hz);
      EXPECT_GE(hz, 80);
      EXPECT_LE(hz, 80 + spread) << "noise " << noise;
    }
  }
}

}  // namespace
}  // namespace b3
