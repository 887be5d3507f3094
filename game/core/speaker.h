#pragma once

#include <cstdint>

#include "game/base/random.h"
#include "game/data/preferences.h"
#include "game/platform/host.h"

// The PC speaker, as the bite signals and the game's little noises use it. The
// "Operating System" preference picks the route: "95/98" switches the speaker on at a
// frequency until Off, "NT" sounds the system beep at that frequency for 100 ms. Both
// routes play on the window's tone generator.
namespace b3 {

// How long each tone of a noise lasts on the "95/98" route, where the speaker would
// simply change its frequency as fast as the program could switch it.
inline constexpr int kNoiseToneMs = 1;
// How long the "NT" route's beep lasts.
inline constexpr int kBeepMs = 100;

// The game window's one speaker: it reads the route from the settings at each call and
// draws its noises from the game's random sequence.
class Speaker {
 public:
  Speaker(Host& host, const Preferences& preferences, Random& random)
      : host_(host), preferences_(preferences), random_(random) {}

  // Sounds `hz` on the speaker; 0 Hz does nothing.
  void Tone(int hz);
  // Switches the speaker off (ends the tone Tone started on the "95/98" route).
  void Off();
  // A burst of `tones` random tones of 80 to 80 + `spread` Hz, then the speaker off.
  void Noise(int tones, int spread);
  // A falling sweep: 20 noises of v x 16 tones each, their spread starting at
  // (255 - v) x 20 and dropping by 255 - v each time.
  void Sweep(uint8_t v);

 private:
  bool BeepRoute() const { return preferences_.windowsNT == 1; }
  void NoiseTone(int hz);

  Host& host_;
  const Preferences& preferences_;
  Random& random_;
  // True while a "95/98" tone sounds: only that tone waits for Off (the beeps and the
  // tones of a noise end by themselves).
  bool on_ = false;
};

}  // namespace b3
