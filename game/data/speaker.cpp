#include "game/data/speaker.h"

#include "game/base/random.h"
#include "game/data/preferences.h"

namespace b3 {

namespace {

// True while a "95/98" tone sounds: only that tone waits for SpeakerOff (the beeps and the
// tones of a noise end by themselves).
bool& SpeakerOn() {
  static bool on = false;
  return on;
}

bool BeepRoute() { return GamePreferences().windowsNT == 1; }

// One tone of a noise: on the "95/98" route the speaker only changes its frequency, so the
// tone lasts as long as the next change takes.
void NoiseTone(Host& host, int hz) {
  if (BeepRoute()) {
    host.Tone(hz, kBeepMs);
  } else {
    host.Tone(hz, kNoiseToneMs);
  }
}

}  // namespace

void SpeakerTone(Host& host, int hz) {
  if (hz <= 0) return;
  if (BeepRoute()) {
    host.Tone(hz, kBeepMs);
    return;
  }
  // The speaker holds one frequency at a time: a new tone replaces the one sounding.
  if (SpeakerOn()) host.StopTones();
  host.Tone(hz, kToneUntilStopped);
  SpeakerOn() = true;
}

void SpeakerOff(Host& host) {
  if (!SpeakerOn()) return;
  host.StopTones();
  SpeakerOn() = false;
}

void SpeakerNoise(Host& host, int tones, int spread) {
  if (SpeakerOn()) SpeakerOff(host);
  for (int i = 0; i < tones; ++i) {
    const int hz = 40 + static_cast<int>(GameRandom().Frand() * static_cast<float>(spread) + 40.0f);
    NoiseTone(host, hz);
  }
  SpeakerOff(host);
}

void SpeakerSweep(Host& host, uint8_t v) {
  const int step = 255 - v;
  int spread = step * 20;
  for (int i = 0; i < 20; ++i) {
    SpeakerNoise(host, v * 16, spread);
    spread -= step;
  }
}

}  // namespace b3
