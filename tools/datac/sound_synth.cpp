/*
 * Turns a sound recipe into samples. Each layer, and each of its repeats, is rendered into its own
 * buffer as a tone, noise or clicks, passed through up to two swept filters and its envelope, then
 * added into one mix at its start time. A looping sound first has its steady rates rounded to
 * whole cycles of its length. It is rendered with an extra tail that is crossfaded over the start
 * and then cut off. The mix is scaled so its largest magnitude equals the recipe's volume, and
 * EncodeWave packs such samples into a 16-bit mono wave file.
 */
#include "tools/datac/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "game/base/byte_io.h"
#include "game/base/random.h"

namespace b3::datac {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundRate;
constexpr int kMaxHarmonics = 80;

// Rounds to the nearest sample and treats negative times as zero; at 22050 a second, 0.5 s is
// 11025 samples.
size_t Samples(double seconds) { return static_cast<size_t>(std::max(0.0, std::round(seconds * kRate))); }

// -1..1 from the game's generator.
double Signed(Random& random) { return random.Frand() * 2.0 - 1.0; }

// A two-pole filter (the audio cookbook's forms), its corner moved every few samples.
class Biquad {
 public:
  // Recomputes the coefficients for a new corner without touching the four history values, so a
  // sweep changes the filter without resetting its state. The corner is held between 20 Hz and 45%
  // of the rate (9922.5 Hz), and q is taken as at least 0.1.
  void Set(FilterKind kind, double hz, double q) {
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case FilterKind::kLowPass:
        b0 = b2 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        break;
      case FilterKind::kHighPass:
        b0 = b2 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        break;
      case FilterKind::kBandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
      case FilterKind::kNone: b0 = 1.0 + alpha; break;
    }
    const double a0 = 1.0 + alpha;
    // Every coefficient is divided by a0, so Step can treat a0 as 1.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
  }
  // Direct form: x1_/x2_ and y1_/y2_ are the last two inputs and outputs, shifted along after each
  // sample.
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// From `from` to `to` at share t of the way, on a log scale when both are positive.
double Glide(double from, double to, double t, bool linear) {
  // Zero or negative ends fall back to a straight line, since the log ratio would be undefined.
  // Example: 200 to 800 halfway is 500 linearly and 200 * 4^0.5 = 400 on the log scale.
  if (linear || from <= 0.0 || to <= 0.0) return from + (to - from) * t;
  return from * std::pow(to / from, t);
}

void ApplyFilter(std::vector<double>& v, const FilterSpec& f) {
  if (f.kind == FilterKind::kNone) return;
  Biquad biquad;
  const double n = static_cast<double>(std::max<size_t>(1, v.size()));
  for (size_t i = 0; i < v.size(); ++i) {
    // The corner is re-set only every 16 samples and always glides on the log scale, so it reaches
    // `to` only near the last sample.
    if (i % 16 == 0) biquad.Set(f.kind, Glide(f.from, f.to, static_cast<double>(i) / n, false), f.q);
    v[i] = biquad.Step(v[i]);
  }
}

// One sample of a band-limited wave at phase `phase` (radians) with `harmonics` partials.
double WaveSample(Wave wave, double phase, int harmonics) {
  // With a single partial every wave shape reduces to a plain sine.
  if (wave == Wave::kSine || harmonics <= 1) return std::sin(phase);
  // sin(k x) by the recurrence s(k) = 2 cos(x) s(k - 1) - s(k - 2); cos(k x) alike.
  const double c2 = 2.0 * std::cos(phase);
  double sPrev = 0.0, s = std::sin(phase), cPrev = 1.0, c = std::cos(phase);
  double sum = 0.0;
  for (int k = 1; k <= harmonics; ++k) {
    switch (wave) {
      case Wave::kSaw: sum += s / k; break;
      case Wave::kSquare:
        if (k % 2) sum += s / k;
        break;
      case Wave::kTriangle:
        // Odd partials alternate in sign, each over k squared: k = 1 adds, k = 3 subtracts, k = 5
        // adds.
        if (k % 2) sum += ((k / 2) % 2 ? -s : s) / (static_cast<double>(k) * k);
        break;
      case Wave::kBuzz: sum += c; break;
      case Wave::kSine: break;
    }
    // Steps both recurrences on to k + 1, so each further partial costs a few multiplies instead
    // of a sin and a cos call.
    const double sNext = c2 * s - sPrev, cNext = c2 * c - cPrev;
    sPrev = s, s = sNext, cPrev = c, c = cNext;
  }
  switch (wave) {
    case Wave::kSaw: return sum * (2.0 / kPi);
    case Wave::kSquare: return sum * (4.0 / kPi);
    case Wave::kTriangle: return sum * (8.0 / (kPi * kPi));
    // A buzz is a sum of equal cosines, all 1 at phase 0; dividing by their count keeps that peak
    // at 1.
    case Wave::kBuzz: return sum / harmonics;
    case Wave::kSine: break;
  }
  return sum;
}

void RenderTone(std::vector<double>& v, const SoundLayer& l, double pitch) {
  double phase = 0.0;
  const double n = static_cast<double>(std::max<size_t>(1, v.size()));
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch factor multiplies the glided frequency, so a repeat's spread shifts the whole
    // glide.
    double f = Glide(l.freq, l.freqTo, static_cast<double>(i) / n, l.linearGlide) * pitch;
    if (l.vibratoRate > 0.0)
      f *= std::pow(2.0, l.vibratoCents * std::sin(2.0 * kPi * l.vibratoRate * t) / 1200.0);
    f = std::max(f, 1.0);
    // Only partials below 45% of the rate are summed. At 1000 Hz that is 9 partials; at 100 Hz it
    // is 99, capped to 80.
    const int harmonics = std::clamp(static_cast<int>(kRate * 0.45 / f), 1, kMaxHarmonics);
    v[i] = WaveSample(l.wave, phase, harmonics);
    // The phase advances by the frequency just used, so glides and vibrato change pitch without a
    // jump. It is wrapped to one turn so it keeps its precision over long sounds.
    phase = std::fmod(phase + 2.0 * kPi * f / kRate, 2.0 * kPi);
  }
}

void RenderNoise(std::vector<double>& v, const SoundLayer& l, Random& random) {
  double deep = 0.0;
  for (double& x : v) {
    if (l.brown) {
      // A leaky running sum of white noise: each sample keeps 97% of the last, which removes most
      // high frequencies, and the factor 5 restores some of the lost level.
      deep = 0.97 * deep + 0.03 * Signed(random);
      x = deep * 5.0;
    } else {
      x = Signed(random);
    }
  }
}

// Clicks: each a damped ring with a little noise, spaced by the rate (with jitter).
void RenderClicks(std::vector<double>& v, const SoundLayer& l, double pitch, Random& random) {
  const double n = static_cast<double>(std::max<size_t>(1, v.size()));
  // Six decay times plus one sample. With the default 0.004 s decay that is round(529.2) + 1 = 530
  // samples, by which point the ring is near zero.
  const size_t ringLength = Samples(l.ringDecay * 6.0) + 1;
  double next = 0.0;
  while (next < static_cast<double>(v.size())) {
    const size_t start = static_cast<size_t>(next);
    const double strength = 0.75 + 0.25 * random.Frand(), ringPhase = random.Frand() * 2.0 * kPi;
    for (size_t k = 0; k < ringLength && start + k < v.size(); ++k) {
      const double t = static_cast<double>(k) / kRate;
      const double body = std::exp(-t / std::max(l.ringDecay, 1e-4));
      // Clicks are added rather than written, so a ring that outlasts the next click's start
      // overlaps it. The noise term fades faster than the sine because it is weighted by body
      // twice.
      v[start + k] +=
          strength * body *
          (0.8 * std::sin(2.0 * kPi * l.ring * pitch * t + ringPhase) + 0.3 * body * Signed(random));
    }
    // The spacing is the number of samples between clicks at the glided rate, floored at half a
    // click a second. At 40 a second it is 551.25 samples; jitter 0.3 puts it anywhere from about
    // 386 to 717.
    const double rate = std::max(0.5, Glide(l.freq, l.freqTo, next / n, l.linearGlide) * pitch);
    next += kRate / rate * (1.0 + l.jitter * Signed(random));
  }
}

// Attack, release, decay, tremolo and pulses.
void ApplyEnvelope(std::vector<double>& v, const SoundLayer& l) {
  const double length = static_cast<double>(v.size()) / kRate;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double g = 1.0;
    if (l.attack > 0.0 && t < l.attack) g *= t / l.attack;
    // The release covers the last `release` seconds of this buffer and reaches zero at its end.
    if (l.release > 0.0 && length - t < l.release) g *= std::max(0.0, (length - t) / l.release);
    if (l.decay > 0.0) g *= std::exp(-t / l.decay);
    if (l.amRate > 0.0) g *= 1.0 - l.amDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * l.amRate * t));
    if (l.pulseRate > 0.0) {
      const double p = std::fmod(t * l.pulseRate, 1.0);
      // Each period opens with a half-sine bump lasting pulseDuty of it and is silent for the
      // rest. With duty 0.5 the first half rises and falls and the second half is muted.
      g *= p < l.pulseDuty ? std::sin(kPi * p / l.pulseDuty) : 0.0;
    }
    // amp is applied after every shape factor, so it sets the layer's peak.
    v[i] *= g * l.amp;
  }
}

// Whole cycles of the loop's length, so a looping sound's tones meet themselves.
double WholeCycles(double hz, double loopLength) {
  if (hz <= 0.0 || loopLength <= 0.0) return hz;
  // Rounds to a whole number of cycles over the length, at least one. Example: 443 Hz over 0.5 s
  // is 221.5 cycles, rounded to 222, giving 444 Hz.
  return std::max(1.0, std::round(hz * loopLength)) / loopLength;
}

SoundLayer ForLoop(SoundLayer l, double loopLength) {
  // Only steady tones are adjusted; a glide has no single frequency to round.
  if (l.kind == LayerKind::kTone && l.freq == l.freqTo) l.freq = l.freqTo = WholeCycles(l.freq, loopLength);
  l.vibratoRate = WholeCycles(l.vibratoRate, loopLength);
  l.amRate = WholeCycles(l.amRate, loopLength);
  l.pulseRate = WholeCycles(l.pulseRate, loopLength);
  return l;
}

double LayerEnd(const SoundLayer& l) {
  // A negative length (to the end) adds nothing here. The repeat term allows for the latest a
  // jittered repeat could start. Example: at 0.1, length 0.2 and two repeats every 0.3 give 0.9 s.
  return l.at + std::max(0.0, l.length) + l.repeats * (l.every + l.everyJitter);
}

}  // namespace

std::vector<float> Synthesise(const SoundRecipe& recipe) {
  double length = recipe.length;
  if (length <= 0.0)
    for (const SoundLayer& l : recipe.layers) length = std::max(length, LayerEnd(l));
  const size_t loopSamples = recipe.loop > 0.0 ? Samples(recipe.loop) : 0;
  // A loop adds loopSamples past the length; that tail is later folded onto the start.
  const size_t total = Samples(length) + loopSamples;
  std::vector<double> mix(total, 0.0);

  for (const SoundLayer& recipeLayer : recipe.layers) {
    // The rounding uses the sound's length, not the loop's, since the whole body is what repeats.
    const SoundLayer l = recipe.loop > 0.0 ? ForLoop(recipeLayer, length) : recipeLayer;
    // One generator per layer, drawn in a fixed order across its repeats. Repeat r's jitter and
    // pitch come after repeat r-1's noise, so repeats differ from each other yet every run gives
    // the same result.
    Random random(l.seed);
    for (int r = 0; r <= l.repeats; ++r) {
      const double start = l.at + r * l.every + (r > 0 ? l.everyJitter * Signed(random) : 0.0);
      const double pitch = r > 0 ? std::pow(2.0, l.pitchSpread * Signed(random) / 1200.0) : 1.0;
      const size_t first = Samples(std::max(0.0, start));
      // A repeat starting at or past the end is dropped; one starting before zero is moved to
      // zero.
      if (first >= total) continue;
      // A to-the-end layer also covers the loop tail, so it carries on into the crossfade.
      const size_t count = l.length < 0.0 ? total - first : std::min(Samples(l.length), total - first);
      std::vector<double> v(count, 0.0);
      switch (l.kind) {
        case LayerKind::kTone: RenderTone(v, l, pitch); break;
        case LayerKind::kNoise: RenderNoise(v, l, random); break;
        case LayerKind::kClicks: RenderClicks(v, l, pitch, random); break;
      }
      // The filters run before the envelope, so the fades are applied to the filtered sound.
      ApplyFilter(v, l.filter);
      ApplyFilter(v, l.filter2);
      ApplyEnvelope(v, l);
      for (size_t i = 0; i < count; ++i) mix[first + i] += v[i];
    }
  }

  // The loop: the tail past the length fades out over the start as the start fades in.
  const size_t body = total - loopSamples;
  // At i = 0 the start is replaced wholly by the tail's first sample, which directly follows the
  // body's last sample, so the end runs on into the start. By i = loopSamples the original start
  // is back at full weight.
  for (size_t i = 0; i < loopSamples && i < body; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(loopSamples);
    mix[i] = mix[i] * t + mix[body + i] * (1.0 - t);
  }
  mix.resize(body);

  double peak = 0.0;
  for (double x : mix) peak = std::max(peak, std::abs(x));
  // A silent mix scales to zero instead of dividing by zero.
  const double scale = peak > 0.0 ? recipe.volume / peak : 0.0;
  std::vector<float> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
  return out;
}

std::string EncodeWave(const std::vector<float>& samples) {
  // Two bytes a sample. The RIFF size counts the 36 header bytes that follow it plus the data.
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  ByteWriter w;
  w.Raw("RIFF", 4);
  w.U32(36 + dataBytes);
  w.Raw("WAVE", 4);
  w.Raw("fmt ", 4);
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(kSoundRate);
  // The byte rate is the sample rate times two bytes a frame; the block alignment written next is
  // that frame size.
  w.U32(kSoundRate * 2);
  w.U16(2);
  w.U16(16);
  w.Raw("data", 4);
  w.U32(dataBytes);
  for (float s : samples) {
    // Samples are clamped, then scaled by 32767, so 1.0 and -1.0 give 32767 and -32767, and 0.5
    // gives 16383.5, which lround rounds away from zero to 16384.
    const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
    w.I16(static_cast<int16_t>(std::lround(v)));
  }
  return std::string(w.Bytes().begin(), w.Bytes().end());
}

}  // namespace b3::datac
