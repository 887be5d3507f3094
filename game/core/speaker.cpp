#include "game/core/speaker.h"

namespace b3 {

// One tone of a noise: on the "95/98" route the speaker only changes its frequency, so the
// tone lasts as long as the next change takes.
void Speaker::NoiseTone(int hz) { host_.Tone(hz, BeepRoute() ? kBeepMs : kNoiseToneMs); }

void Speaker::Tone(int hz) {
  if (hz <= 0) return;
  if (BeepRoute()) {
    host_.Tone(hz, kBeepMs);
    return;
  }
  // The speaker holds one frequency at a time: a new tone replaces the one sounding.
  if (on_) host_.StopTones();
  host_.Tone(hz, kToneUntilStopped);
  on_ = true;
}

void Speaker::Off() {
  if (!on_) return;
  host_.StopTones();
  on_ = false;
}

void Speaker::Noise(int tones, int spread) {
  if (on_) Off();
  for (int i = 0; i < tones; ++i) {
    const int hz = 40 + static_cast<int>(random_.Frand() * static_cast<float>(spread) + 40.0f);
    NoiseTone(hz);
  }
  Off();
}

void Speaker::Sweep(uint8_t v) {
  const int step = 255 - v;
  int spread = step * 20;
  for (int i = 0; i < 20; ++i) {
    Noise(v * 16, spread);
    spread -= step;
  }
}

}  // namespace b3
