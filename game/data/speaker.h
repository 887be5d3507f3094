#pragma once

#include <cstdint>

#include "game/platform/host.h"

// The PC speaker, as the bite signals and the game's little noises use it. The
// "Operating System" preference picks the route: "95/98" switches the speaker on at a
// frequency until SpeakerOff, "NT" sounds the system beep at that frequency for 100 ms.
// Both routes play on the window's tone generator.
namespace b3 {

// Sounds `hz` on the speaker; 0 Hz does nothing.
void SpeakerTone(Host& host, int hz);
// Switches the speaker off (ends the tone SpeakerTone started on the "95/98" route).
void SpeakerOff(Host& host);

// A burst of `tones` random tones of 80 to 80 + `spread` Hz, then the speaker off.
void SpeakerNoise(Host& host, int tones, int spread);
// A falling sweep: 20 noises of v x 16 tones each, their spread starting at
// (255 - v) x 20 and dropping by 255 - v each time.
void SpeakerSweep(Host& host, uint8_t v);

// How long each tone of a noise lasts on the "95/98" route, where the speaker would
// simply change its frequency as fast as the program could switch it.
inline constexpr int kNoiseToneMs = 1;
// How long the "NT" route's beep lasts.
inline constexpr int kBeepMs = 100;

}  // namespace b3
