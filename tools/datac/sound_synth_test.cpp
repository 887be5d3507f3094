/*
 * Tests the synthesiser through the recipe parser. Small recipe texts are split into lines, parsed
 * and synthesised, then measured: pitch by counting zero crossings and brightness by a
 * step-to-level ratio. The tests cover pitch and glides, length and peak scaling, filters,
 * repeatability and seeds, seamless loops, the wave header, and parse errors that name their line.
 * A last test runs the real sounds generator over the game's content.
 */
#include "tools/datac/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "game/base/files.h"
#include "tools/datac/generator.h"
#include "tools/datac/sound_recipe.h"

namespace b3::datac {
namespace {

// Keeps each line's 1-based number even though blank lines are dropped, and splits its words on
// whitespace.
std::vector<SourceLine> Lines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    SourceLine l{"test.txt", number, raw, {}};
    std::istringstream words(raw);
    std::string w;
    while (words >> w) l.words.push_back(w);
    if (!l.words.empty()) lines.push_back(l);
  }
  return lines;
}

SoundRecipe Recipe(const std::string& text) {
  const auto recipes = ParseSoundRecipes(Lines(text));
  // If parsing gave nothing, at(0) throws after this expectation has already reported the count.
  EXPECT_EQ(recipes.size(), 1u);
  return recipes.at(0);
}

// Upward zero crossings a second over [from, to) of the samples.
double Pitch(const std::vector<float>& s, size_t from, size_t to) {
  // A clean tone crosses zero upwards once per cycle, so the crossings divided by the span's
  // length in seconds give Hz.
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  return crossings * static_cast<double>(kSoundRate) / static_cast<double>(to - from);
}

// The mean step between neighbouring samples over the mean level: high for hiss and bright
// buzzes, low for a rumble or a pure low tone.
double Brightness(const std::vector<float>& s) {
  double steps = 0.0, level = 0.0;
  for (size_t i = 1; i < s.size(); ++i) {
    steps += std::abs(s[i] - s[i - 1]);
    level += std::abs(s[i]);
  }
  // Dividing by the level cancels overall loudness, so sounds scaled to different peaks can still
  // be compared.
  return steps / level;
}

TEST(SoundSynth, ToneHasItsPitchAndGlides) {
  const auto steady = Synthesise(Recipe("sound a.b3 x\n tone 0 1 1000\nend\n"));
  // "tone 0 1" gives a one-second sound, exactly 22050 samples.
  ASSERT_EQ(steady.size(), static_cast<size_t>(kSoundRate));
  EXPECT_NEAR(Pitch(steady, 0, steady.size()), 1000.0, 3.0);
  const auto glide = Synthesise(Recipe("sound a.b3 x\n tone 0 1 200:800 glide=lin\nend\n"));
  // The linear glide goes from 200 to 260 Hz over the first tenth, averaging 230. Over the last
  // tenth it goes from 740 to 800, averaging 770.
  EXPECT_NEAR(Pitch(glide, 0, kSoundRate / 10), 230.0, 25.0);
  EXPECT_NEAR(Pitch(glide, kSoundRate * 9 / 10, kSoundRate), 770.0, 25.0);
  // A buzz keeps its fundamental but is rich in harmonics.
  const auto buzz = Synthesise(Recipe("sound a.b3 x\n tone 0 1 100 wave=buzz lowpass=400\nend\n"));
  // Even after a lowpass at 400 Hz, a 100 Hz buzz keeps its partials up to that corner, so its
  // steps are larger than a pure sine's.
  EXPECT_GT(Brightness(buzz), Brightness(Synthesise(Recipe("sound a.b3 x\n tone 0 1 100\nend\n"))));
}

TEST(SoundSynth, PeakIsTheVolumeAndTheLengthWhatTheLayersReach) {
  const auto s =
      Synthesise(Recipe("sound a.b3 x volume=0.5\n noise 0.1 0.2 repeat=2:0.3\n tone 0 0.05 440\nend\n"));
  // The noise ends at 0.1 + 0.2 + 2 * 0.3 = 0.9 s, later than the 0.05 s tone.
  EXPECT_EQ(s.size(), static_cast<size_t>(std::round(0.9 * kSoundRate)));
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
  // Nothing is added between the tone's end at 0.05 s and the noise's start at 0.1 s, so this
  // sample is exactly zero.
  EXPECT_EQ(s[static_cast<size_t>(0.07 * kSoundRate)], 0.0f);  // silence between the layers
}

TEST(SoundSynth, FiltersShapeNoise) {
  const auto white = Synthesise(Recipe("sound a.b3 x\n noise 0 0.5 seed=3\nend\n"));
  const auto low = Synthesise(Recipe("sound a.b3 x\n noise 0 0.5 seed=3 lowpass=300\nend\n"));
  const auto high = Synthesise(Recipe("sound a.b3 x\n noise 0 0.5 seed=3 highpass=6000\nend\n"));
  // A 300 Hz lowpass must make the step-to-level ratio at least five times smaller than the same
  // seeded white noise.
  EXPECT_LT(Brightness(low) * 5.0, Brightness(white));
  EXPECT_GT(Brightness(high), Brightness(white));
}

TEST(SoundSynth, ARecipeAlwaysGivesTheSameBytesAndTheSeedMatters) {
  const std::string text =
      "sound a.b3 x\n noise 0 0.3 seed=5 bandpass=900:300\n clicks 0 0.3 40 jitter=0.3 seed=6\nend\n";
  // The same text must give byte-identical files, and changing only seed=5 to seed=7 must change
  // them.
  EXPECT_EQ(EncodeWave(Synthesise(Recipe(text))), EncodeWave(Synthesise(Recipe(text))));
  std::string other = text;
  other.replace(other.find("seed=5"), 6, "seed=7");
  EXPECT_NE(EncodeWave(Synthesise(Recipe(text))), EncodeWave(Synthesise(Recipe(other))));
}

TEST(SoundSynth, LoopsMeetThemselvesWithoutASeam) {
  for (const char* text :
       {"sound a.b3 x length=0.5 loop=0.05\n tone 0 end 443 wave=square lowpass=3000\nend\n",
        "sound a.b3 x length=1 loop=0.2\n noise 0 end lowpass=800 am=3.3:0.7 seed=2\nend\n",
        "sound a.b3 x length=1 loop=0.2\n tone 0 end 52 wave=buzz lowpass=1700 vibrato=3:15\nend\n"}) {
    const auto s = Synthesise(Recipe(text));
    double largestStep = 0.0;
    for (size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, double(std::abs(s[i] - s[i - 1])));
    // The step from the last sample back to the first must be no larger than about the largest
    // step inside the sound.
    EXPECT_LE(std::abs(s.back() - s.front()), largestStep * 1.05) << text;
  }
}

TEST(SoundSynth, WaveFileIsMono16BitPcmAt22050) {
  const std::string wave = EncodeWave({0.0f, 1.0f, -1.0f, 0.5f});
  // A 44-byte header plus four samples of two bytes each.
  ASSERT_EQ(wave.size(), 44u + 8u);
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, wave.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, wave.data() + at, 2);
    return v;
  };
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  // 36 header bytes plus 8 data bytes.
  EXPECT_EQ(u32(4), 44u);
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(wave.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 8u);
  // Offsets 46 and 48 hold the second and third samples, 1.0 and -1.0.
  EXPECT_EQ(static_cast<int16_t>(u16(46)), 32767);
  EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);
}

TEST(SoundSynth, FaultsInARecipeNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"sound a.b3 x\n tone 0 1 440 colour=red\nend\n", "test.txt:2: colour is white or brown"},
      {"sound a.b3 x\n tone 0 1 440 wobble=3\nend\n", "test.txt:2: unknown option wobble"},
      {"sound a.b3 x\n hum 0 1\nend\n", "test.txt:2: unknown layer hum"},
      {"sound a.b3 x\n tone 0 1 20000\nend\n", "test.txt:2: frequency out of range"},
      {"sound a.b3 x\n noise 0 1 lowpass=100 highpass=200 bandpass=300\nend\n",
       "test.txt:2: at most two filters"},
      {"sound a.b3 x loop=0.2\n noise 0 end\nend\n", "test.txt:1: a looping sound needs length="},
      {"sound a.b3 x\n noise 0 1\n", "test.txt:1: no \"end\""},
      {"sound ../a.b3 x\n noise 0 1\nend\n", "test.txt:1: a bare file name"},
      {"sound a.b3 x\nend\n", "test.txt:1: a sound without layers"},
  };
  // Each case must be rejected with a ContentError whose message contains the expected file, line
  // and text.
  for (const auto& [text, message] : cases) {
    try {
      ParseSoundRecipes(Lines(text));
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSynth, TheGamesSoundsCompile) {
  const auto out = std::filesystem::path(B3_BINARY_DIR) / "sound_gen_test";
  // The output directory is cleared before and after, so leftover files are never counted.
  std::filesystem::remove_all(out);
  GeneratorContext context{std::filesystem::path(B3_SOURCE_DIR) / "content", out, out / "generated"};
  const auto& generators = Generators();
  const auto it = std::find_if(generators.begin(), generators.end(),
                               [](const Generator& g) { return std::string(g.name) == "sounds"; });
  ASSERT_NE(it, generators.end());
  // Every regular file this generator writes must begin like a wave file and stay under 300000
  // bytes.
  it->run(context);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const auto bytes = ReadWholeFile(e.path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF") << e.path();
    EXPECT_LT(bytes->size(), 300000u) << e.path() << " is too big";
    ++files;
  }
  // More than 50 sound files and both preview images are expected.
  EXPECT_GT(files, 50);
  EXPECT_TRUE(std::filesystem::exists(out / "generated/previews/sounds.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "generated/previews/ambient.png"));
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace b3::datac
