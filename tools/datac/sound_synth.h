#pragma once

// The synthesiser behind the sound recipes (content/sounds): a sound is a sum of layers,
// each a tone, a noise or a train of clicks with its own envelope and filter, mixed at
// 22050 samples a second, scaled to its peak and written as a mono 16-bit PCM wave file.
// Everything is computed from the recipe alone (noise from seeded generators), so a
// recipe always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace b3::datac {

constexpr int kSoundRate = 22050;

enum class Wave { kSine, kSquare, kSaw, kTriangle, kBuzz };
enum class FilterKind { kNone, kLowPass, kHighPass, kBandPass };
enum class LayerKind { kTone, kNoise, kClicks };

// A filter whose corner moves from `from` to `to` over the layer (the same: a fixed one).
struct FilterSpec {
  FilterKind kind = FilterKind::kNone;
  double from = 0.0, to = 0.0;  // Hz
  double q = 0.707;
};

struct SoundLayer {
  LayerKind kind = LayerKind::kTone;
  double at = 0.0;        // start, seconds
  double length = 0.0;    // seconds; < 0: to the end of the sound
  double amp = 1.0;       // peak level before the sound is scaled
  double attack = 0.005;  // linear rise, seconds
  double release = 0.01;  // linear fall at the end, seconds
  double decay = 0.0;     // exponential fall's time constant, seconds (0: none)

  // Tones: frequency from `freq` to `freqTo` (exponential glide unless `linearGlide`).
  // Clicks: clicks a second from `freq` to `freqTo`; each click rings at `ring` Hz for
  // `ringDecay` seconds.
  double freq = 440.0, freqTo = 440.0;
  bool linearGlide = false;
  Wave wave = Wave::kSine;
  double vibratoRate = 0.0, vibratoCents = 0.0;
  double ring = 3000.0, ringDecay = 0.004;
  double jitter = 0.0;  // clicks: random share of the spacing
  bool brown = false;   // noise: deep (each sample leans on the last) rather than white

  // Amplitude modulation: a sine tremolo of `amRate` Hz and `amDepth` (0-1), or gating
  // into `pulseRate` pulses a second, each `pulseDuty` of the period long.
  double amRate = 0.0, amDepth = 0.0;
  double pulseRate = 0.0, pulseDuty = 0.5;

  FilterSpec filter;
  FilterSpec filter2;  // a second filter after the first (a band made of two)

  // The layer again `repeats` more times, every `every` seconds (± `everyJitter`), each
  // repeat with fresh noise and its pitch moved by up to ± `pitchSpread` cents.
  int repeats = 0;
  double every = 0.0, everyJitter = 0.0, pitchSpread = 0.0;
  uint32_t seed = 1;
};

struct SoundRecipe {
  std::string file;
  std::string role;
  double length = 0.0;  // seconds; 0: as long as the layers reach
  double loop = 0.0;    // > 0: the sound loops; the tail this long is crossfaded into its start
  double volume = 0.8;  // the peak, as a share of full scale
  std::vector<SoundLayer> layers;
};

// The samples of a recipe, -1..1, peak scaled to its volume. A looping sound's frequencies
// and modulation rates are rounded to whole cycles of its length, and its tail is
// crossfaded into its start, so the loop has no seam.
std::vector<float> Synthesise(const SoundRecipe& recipe);

// A mono 16-bit PCM wave file of the samples at kSoundRate.
std::string EncodeWave(const std::vector<float>& samples);

}  // namespace b3::datac
