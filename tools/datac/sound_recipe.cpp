/*
 * Turns recipe text into SoundRecipe values. ParseSoundRecipes walks the content lines as blocks:
 * a "sound FILE ROLE key=value..." head, then one layer line each until "end". ParseLayer reads a
 * layer's kind, start, length and frequency, then hands each key=value word to ApplyOption.
 * ApplyOption checks ranges through ParseNumber, Numbers and InRange. Every error is reported
 * through Fail on the line that caused it.
 */
#include "tools/datac/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datac/art_shapes.h"

namespace b3::datac {

namespace {

// The whole text must be used and the value finite. "2.5" gives 2.5, but "2.5s" (3 of 4 characters
// used), "inf" and "" are rejected. std::stod's invalid_argument and out_of_range both derive from
// logic_error, so both end here.
double ParseNumber(const SourceLine& l, const std::string& text) {
  try {
    size_t used = 0;
    const double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (const std::logic_error&) {
  }
  l.Fail("not a number: " + text);
}

// Both bounds are inclusive.
double InRange(const SourceLine& l, const std::string& what, double v, double min, double max) {
  if (v < min || v > max) l.Fail(what + " out of range");
  return v;
}

// "A" or "A:B" (B defaults to A); at most `parts` numbers.
std::vector<double> Numbers(const SourceLine& l, const std::string& text, size_t parts) {
  // "200:50" gives {200, 50} and "200" gives {200}. An empty piece, as in "1::2", fails in
  // ParseNumber. The count is checked only after every piece has parsed.
  std::vector<double> out;
  size_t start = 0;
  while (true) {
    const size_t colon = text.find(':', start);
    out.push_back(
        ParseNumber(l, text.substr(start, colon == std::string::npos ? std::string::npos : colon - start)));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (out.size() > parts) l.Fail("too many values: " + text);
  return out;
}

double Hz(const SourceLine& l, double v) { return InRange(l, "frequency", v, 1.0, 11000.0); }

void SetFilter(const SourceLine& l, SoundLayer& layer, FilterKind kind, const std::string& value) {
  const std::vector<double> hz = Numbers(l, value, 2);
  // A single value gives equal start and end, because hz.back() is hz[0].
  FilterSpec spec{kind, Hz(l, hz[0]), Hz(l, hz.back()), 0.707};
  // The first filter goes into filter and the second into filter2; a third is refused. Both take
  // the q already held by filter, so a "q=" written before the filter still reaches it.
  if (layer.filter.kind == FilterKind::kNone) {
    spec.q = layer.filter.q;
    layer.filter = spec;
  } else if (layer.filter2.kind == FilterKind::kNone) {
    spec.q = layer.filter.q;
    layer.filter2 = spec;
  } else {
    l.Fail("at most two filters a layer");
  }
}

Wave ParseWave(const SourceLine& l, const std::string& name) {
  if (name == "sine") return Wave::kSine;
  if (name == "square") return Wave::kSquare;
  if (name == "saw") return Wave::kSaw;
  if (name == "triangle") return Wave::kTriangle;
  if (name == "buzz") return Wave::kBuzz;
  l.Fail("unknown wave " + name);
}

void ApplyOption(const SourceLine& l, SoundLayer& layer, const std::string& key, const std::string& value) {
  // Errors name the option key, so a bad "amp" reports "amp out of range".
  auto number = [&](double min, double max) { return InRange(l, key, ParseNumber(l, value), min, max); };
  if (key == "amp") {
    layer.amp = number(0.0, 10.0);
  } else if (key == "attack") {
    layer.attack = number(0.0, 60.0);
  } else if (key == "release") {
    layer.release = number(0.0, 60.0);
  } else if (key == "decay") {
    layer.decay = number(0.0, 60.0);
  } else if (key == "wave") {
    layer.wave = ParseWave(l, value);
  } else if (key == "glide") {
    if (value != "lin" && value != "exp") l.Fail("glide is lin or exp");
    layer.linearGlide = value == "lin";
  } else if (key == "vibrato" || key == "am" || key == "pulses") {
    // These three options share the RATE:VALUE form and its 0..2000 rate range. Only the second
    // number's meaning and range differ.
    const std::vector<double> v = Numbers(l, value, 2);
    if (v.size() != 2) l.Fail(key + " needs RATE:VALUE");
    const double rate = InRange(l, key + " rate", v[0], 0.0, 2000.0);
    if (key == "vibrato") {
      layer.vibratoRate = rate;
      layer.vibratoCents = InRange(l, "cents", v[1], 0.0, 2400.0);
    } else if (key == "am") {
      layer.amRate = rate;
      layer.amDepth = InRange(l, "depth", v[1], 0.0, 1.0);
    } else {
      layer.pulseRate = rate;
      layer.pulseDuty = InRange(l, "duty", v[1], 0.01, 1.0);
    }
  } else if (key == "lowpass") {
    SetFilter(l, layer, FilterKind::kLowPass, value);
  } else if (key == "highpass") {
    SetFilter(l, layer, FilterKind::kHighPass, value);
  } else if (key == "bandpass") {
    SetFilter(l, layer, FilterKind::kBandPass, value);
  } else if (key == "q") {
    // Sets both filters at once, so it also covers filters added later on the line.
    layer.filter.q = layer.filter2.q = number(0.1, 50.0);
  } else if (key == "ring") {
    layer.ring = Hz(l, ParseNumber(l, value));
  } else if (key == "ringdecay") {
    layer.ringDecay = number(0.0001, 1.0);
  } else if (key == "jitter") {
    layer.jitter = number(0.0, 0.9);
  } else if (key == "colour") {
    if (value != "white" && value != "brown") l.Fail("colour is white or brown");
    layer.brown = value == "brown";
  } else if (key == "repeat") {
    // The form is N:EVERY with an optional third jitter value. The count is truncated by the cast,
    // so 3.7 gives 3 repeats.
    const std::vector<double> v = Numbers(l, value, 3);
    if (v.size() < 2) l.Fail("repeat needs N:EVERY");
    layer.repeats = static_cast<int>(InRange(l, "repeat count", v[0], 0.0, 500.0));
    layer.every = InRange(l, "repeat spacing", v[1], 0.0, 60.0);
    layer.everyJitter = v.size() > 2 ? InRange(l, "repeat jitter", v[2], 0.0, 60.0) : 0.0;
  } else if (key == "spread") {
    layer.pitchSpread = number(0.0, 2400.0);
  } else if (key == "seed") {
    // The range is the full uint32_t span; fractions are truncated.
    layer.seed = static_cast<uint32_t>(number(0.0, 4294967295.0));
  } else {
    l.Fail("unknown option " + key);
  }
}

SoundLayer ParseLayer(const SourceLine& l) {
  SoundLayer layer;
  const std::string& kind = l.Word(0);
  // next is the index of the first option word. Tone and clicks take their frequency at word 3, so
  // their options start at 4.
  size_t next = 3;
  if (kind == "tone" || kind == "clicks") {
    layer.kind = kind == "tone" ? LayerKind::kTone : LayerKind::kClicks;
    const std::vector<double> hz = Numbers(l, l.Word(3), 2);
    layer.freq = Hz(l, hz[0]);
    layer.freqTo = Hz(l, hz.back());
    next = 4;
  } else if (kind == "noise") {
    layer.kind = LayerKind::kNoise;
  } else {
    l.Fail("unknown layer " + kind + " (tone, noise or clicks)");
  }
  layer.at = InRange(l, "start", l.Number(1), 0.0, 60.0);
  // "end" as the length is stored as -1.
  layer.length = l.Word(2) == "end" ? -1.0 : InRange(l, "length", l.Number(2), 0.0, 60.0);
  for (size_t i = next; i < l.words.size(); ++i) {
    const std::string& w = l.words[i];
    const size_t eq = w.find('=');
    // A word like "=5" is refused, but "amp=" passes with an empty value, which ParseNumber then
    // rejects.
    if (eq == std::string::npos || eq == 0) l.Fail("expected key=value: " + w);
    ApplyOption(l, layer, w.substr(0, eq), w.substr(eq + 1));
  }
  return layer;
}

}  // namespace

std::vector<SoundRecipe> ParseSoundRecipes(const std::vector<SourceLine>& lines) {
  std::vector<SoundRecipe> recipes;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.Word(0) != "sound") head.Fail("expected \"sound\"");
    SoundRecipe recipe;
    recipe.file = head.Word(1);
    recipe.role = head.Word(2);
    if (recipe.file.find_first_of("/\\") != std::string::npos) head.Fail("a bare file name, please");
    for (size_t k = 3; k < head.words.size(); ++k) {
      const std::string& w = head.words[k];
      const size_t eq = w.find('=');
      // A setting without '=' gets an empty value, which ParseNumber rejects.
      const std::string key = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
      if (key == "length") {
        recipe.length = InRange(head, key, ParseNumber(head, value), 0.01, 60.0);
      } else if (key == "loop") {
        recipe.loop = InRange(head, key, ParseNumber(head, value), 0.01, 10.0);
      } else if (key == "volume") {
        recipe.volume = InRange(head, key, ParseNumber(head, value), 0.01, 1.0);
      } else {
        head.Fail("unknown setting " + w);
      }
    }
    // A loop needs a positive length and must fit in it: length=2 with loop=3 fails.
    if (recipe.loop > 0.0 && recipe.length <= 0.0) head.Fail("a looping sound needs length=");
    if (recipe.loop > recipe.length && recipe.length > 0.0) head.Fail("loop= longer than the sound");
    // Starts on the line after the head. When the loop stops on "end", the outer loop's ++i steps
    // past it to the next head.
    for (++i; i < lines.size() && lines[i].Word(0) != "end"; ++i)
      recipe.layers.push_back(ParseLayer(lines[i]));
    // The lines ran out before any "end".
    if (i == lines.size()) head.Fail("no \"end\" for this sound");
    if (recipe.layers.empty()) head.Fail("a sound without layers");
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

std::vector<SoundRecipe> ReadSoundRecipes(const std::filesystem::path& path) {
  return ParseSoundRecipes(ContentLines(path));
}

}  // namespace b3::datac
