/*
 * Tests the ambient sounds on a scripted host, where a "wait" script lets host time run and fires
 * the host timers. AmbientWindow passes each kAmbientSoundTimer fire to AmbientSounds::OnTimer,
 * ends a timed mute first when one is set, and records each transcript line the fire adds,
 * together with its time. The timer tests check the first delay, the 8-55 s gaps, repeatability
 * for one seed, the looping and muted cases, and Stop. The other tests call ChooseAmbientSound,
 * AmbientSetAt and AmbientPlaceFor directly. The last test checks that each built-in file that can
 * play has a "sound" line in content/sounds.
 */
#include "game/explore/ambient_sounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/platform/script/script.h"
#include "game/platform/script/script_host.h"

namespace b3 {
namespace {

// A window that hands the ambient timer to the ambient sounds and notes when each sound
// played (host milliseconds).
class AmbientWindow : public WindowHandler {
 public:
  AmbientWindow(ScriptHost& host, AmbientSounds& ambient) : host_(host), ambient_(ambient) {}
  void OnPaint(Surface&, const Rect&) override {}
  void OnKeyDown(const KeyEvent&) override {}
  void OnClose() override {}
  // Any other timer id fails the test. The mute ends before the ambient OnTimer runs, so a fire at
  // exactly `muteUntil` can already play.
  void OnTimer(int id) override {
    ASSERT_EQ(id, kAmbientSoundTimer);
    if (muteUntil && host_.Milliseconds() >= muteUntil) place.muted = false;
    const size_t before = host_.Transcript().size();
    ambient_.OnTimer(place, random);
    for (size_t i = before; i < host_.Transcript().size(); ++i)
      played.push_back({host_.Milliseconds(), host_.Transcript()[i]});
    ++ticks;
  }

  AmbientPlace place;
  // A fixed seed, so two runs draw the same sounds at the same times.
  Random random{1234};
  std::vector<std::pair<uint32_t, std::string>> played;
  int ticks = 0;
  uint32_t muteUntil = 0;  // place.muted ends then

 private:
  ScriptHost& host_;
  AmbientSounds& ambient_;
};

// The transcript file goes to /dev/null, but the host still keeps the lines in memory for the
// window to read.
ScriptHostOptions Quiet() {
  ScriptHostOptions o;
  o.transcript = "/dev/null";
  return o;
}

// Runs `script` after starting the ambient sounds; returns the window for its notes.
struct AmbientRun {
  // The members are built in declaration order (host, then ambient, then window), since each needs
  // the one before. They are destroyed in reverse, so ~AmbientSounds calls Stop while the host
  // still exists.
  explicit AmbientRun(const std::string& script)
      : host(ParseScript(script), Quiet()), ambient(host), window(host, ambient) {
    host.Attach(window);
  }
  int Run() {
    // Start runs inside the program, so the timer is set on the running host.
    return host.RunProgram([&] { ambient.Start(); });
  }
  ScriptHost host;
  AmbientSounds ambient;
  AmbientWindow window;
};

// An hour of waiting at a gap of at most 55 s gives at least 65 sounds. The bounds <12 s and >50 s
// show that the random gap really spans its range.
TEST(AmbientSounds, TheFirstComes47SecondsInThenEvery8To55Seconds) {
  AmbientRun run("wait 3600000\n");
  run.window.place.timeOfDay = 7.5f;
  ASSERT_EQ(run.Run(), 0);
  const auto& played = run.window.played;
  ASSERT_GT(played.size(), 60u);
  EXPECT_EQ(played[0].first, kFirstAmbientDelayMs);
  uint32_t shortest = UINT32_MAX, longest = 0;
  for (size_t i = 1; i < played.size(); ++i) {
    const uint32_t gap = played[i].first - played[i - 1].first;
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  EXPECT_GE(shortest, 8000u);
  EXPECT_LE(longest, 55000u);
  EXPECT_LT(shortest, 12000u);  // the draw spans the range
  EXPECT_GT(longest, 50000u);
  // Each fire of the timer is one ambient time: no polling while a sound is not due.
  EXPECT_EQ(run.window.ticks, static_cast<int>(played.size()));
}

// Two runs with seed 1234 at 20:00 must record identical times and lines, and each played sound
// appears in the transcript as a line starting "sound ".
TEST(AmbientSounds, TheSameSeedPlaysTheSameSounds) {
  std::vector<std::pair<uint32_t, std::string>> first;
  for (int i = 0; i < 2; ++i) {
    AmbientRun run("wait 900000\n");
    run.window.place.timeOfDay = 20.0f;
    ASSERT_EQ(run.Run(), 0);
    if (i == 0) {
      first = run.window.played;
    } else {
      EXPECT_EQ(run.window.played, first);
    }
  }
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0].second.rfind("sound ", 0), 0u) << first[0].second;
}

// 600 s at gaps of at most 55 s passes at least 10 due times. `next_` ends past 600000, but by no
// more than one gap.
TEST(AmbientSounds, NothingPlaysWhileALoopingSoundPlaysButTheClockMovesOn) {
  AmbientRun run("wait 600000\n");
  run.window.place.loopingSoundOn = true;
  ASSERT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.window.played.empty());
  EXPECT_GE(run.window.ticks, 10);  // every ambient time passed
  EXPECT_GT(run.ambient.NextTime(), 600000u);
  EXPECT_LE(run.ambient.NextTime(), 600000u + 55000u);
}

// Mute ends at 100000, and polls come every 250 ms while muted, so the first sound falls in
// 100000-100250.
TEST(AmbientSounds, MutedAfterTheCastTheyComeBackSoonAfterTheMuteEnds) {
  AmbientRun run("wait 120000\n");
  run.window.place.muted = true;
  run.window.muteUntil = 100000;
  ASSERT_EQ(run.Run(), 0);
  ASSERT_FALSE(run.window.played.empty());
  EXPECT_GE(run.window.played[0].first, 100000u);
  EXPECT_LE(run.window.played[0].first, 100000u + kAmbientMutedPollMs);
}

// 40 s is under the 47 s first delay, so nothing has played before Stop. The second run stops at
// once, so 200 s pass with no timer fire at all.
TEST(AmbientSounds, StopEndsThem) {
  AmbientRun run("wait 40000\n");
  ASSERT_EQ(run.Run(), 0);
  run.ambient.Stop();
  EXPECT_FALSE(run.ambient.Running());
  AmbientRun later("wait 200000\n");
  ASSERT_EQ(later.host.RunProgram([&] {
    later.ambient.Start();
    later.ambient.Stop();
  }),
            0);
  EXPECT_TRUE(later.window.played.empty());
  EXPECT_EQ(later.window.ticks, 0);
}

// The files of many draws from a set at an hour.
std::set<std::string> Draws(const World* world, int set, float hour, int count = 400) {
  Random random(99);
  std::set<std::string> files;
  for (int i = 0; i < count; ++i) {
    if (auto c = ChooseAmbientSound(BuiltInAmbientSounds(), world, set, hour, random))
      files.insert(c->file + (c->loop ? " loop" : ""));
    else
      files.insert("nothing");
  }
  return files;
}

// Hour 2.5 is read as hour 2. There day birds, cicadas and people are at 0% and night sounds are
// at 90-100%; at 13 it is the other way round. City codes 20-23 have no weight in set 0.
TEST(AmbientSounds, TheHourDecidesWhatSetZeroPlays) {
  const std::set<std::string> night = Draws(nullptr, 0, 2.5f), noon = Draws(nullptr, 0, 13.0f);
  const std::set<std::string> dayOnly = {"ss1.b3", "ss2.b3", "ss3.b3", "ss14.b3", "ss16.b3", "st45.b3"};
  const std::set<std::string> nightOnly = {"ss10.b3", "ss11.b3", "ss12.b3", "ss13.b3 loop"};
  for (const auto& f : dayOnly) {
    EXPECT_EQ(night.count(f), 0u) << f << " at night";
    EXPECT_EQ(noon.count(f), 1u) << f << " at noon";
  }
  for (const auto& f : nightOnly) {
    EXPECT_EQ(night.count(f), 1u) << f << " at night";
    EXPECT_EQ(noon.count(f), 0u) << f << " at noon";
  }
  // Water and wind at any hour; no city noise in the countryside's set.
  for (const auto* set : {&night, &noon}) {
    EXPECT_EQ(set->count("ss0.b3"), 1u);
    EXPECT_EQ(set->count("ss15.b3"), 1u);
    EXPECT_EQ(set->count("ss20.b3"), 0u);
    EXPECT_EQ(set->count("nothing"), 0u);
  }
}

// These sets have only empty entries, whose codes are 0, so whatever entry is drawn, the sound is
// 0.
TEST(AmbientSounds, AnEmptyBuiltInSetPlaysSoundZeroEveryTime) {
  for (int set : {1, 2, 15})
    EXPECT_EQ(Draws(nullptr, set, 12.0f, 50), std::set<std::string>{"ss0.b3"}) << set;
}

// Set 201 reads tables 2 (weights) and 3 (codes). At hour 23 kind 4 counts 100%, so the frogs
// loop; at 12 it counts 0%. "nothing" comes from code 202, whose name IsPlainSoundFileName
// rejects. Codes 203 (slot 16) and 150 name no kind, so they get no weight.
TEST(AmbientSounds, AWorldSetDrawsFromItsWeightTablesAndSounds) {
  World world;
  world.sounds = {{"harbour.wav", 0}, {"frogs.wav", 4}, {"../../secret", 0}, {"late.wav", 16}};
  WeightTable weights, codes;
  weights.weights[0] = 1.0f, codes.weights[0] = 200.0f;  // harbour
  weights.weights[1] = 1.0f, codes.weights[1] = 201.0f;  // frogs: kind 4 loops, only at night
  weights.weights[2] = 1.0f, codes.weights[2] = 23.0f;   // the built-in clock tower
  weights.weights[3] = 5.0f, codes.weights[3] = 202.0f;  // a name that leaves the data folder
  weights.weights[4] = 5.0f, codes.weights[4] = 203.0f;  // kind 16: never drawn
  weights.weights[5] = 5.0f, codes.weights[5] = 150.0f;  // names nothing
  world.weightTables = {WeightTable{}, WeightTable{}, weights, codes};
  EXPECT_EQ(Draws(&world, 201, 23.0f),
            (std::set<std::string>{"frogs.wav loop", "harbour.wav", "nothing", "ss23.b3"}));
  EXPECT_EQ(Draws(&world, 201, 12.0f), (std::set<std::string>{"harbour.wav", "nothing", "ss23.b3"}));
  // Sets the world's tables do not hold, and the sets between, name nothing.
  EXPECT_EQ(Draws(&world, 202, 12.0f, 5), std::set<std::string>{"nothing"});
  EXPECT_EQ(Draws(&world, 100, 12.0f, 5), std::set<std::string>{"nothing"});
  EXPECT_EQ(Draws(nullptr, 200, 12.0f, 5), std::set<std::string>{"nothing"});
}

// The map modes read the area flag (7 or 201) and the hole and after-cast modes read `holeExtraB`.
// Hole 5 does not exist, and rapids, prefish and session-ended always give 0.
TEST(AmbientSounds, TheSetComesFromTheMapAreaOrTheHole) {
  World world;
  world.areas = {MapArea{0, 0, 10, 10, 1, 0, 7}, MapArea{20, 0, 10, 10, 101, 0, 201}};
  world.holes.resize(2);
  world.holes[1].holeExtraB = 9;
  struct Case {
    GameMode mode;
    int x, y, hole, set;
  };
  const Case cases[] = {
      {mode::Map(0), 3, 3, -1, 7},
      {mode::Map(3), 25, 5, -1, 201},
      {mode::Map(99), 14, 3, -1, 7},  // beside area 0: the nearest
      {mode::Hole(1), 25, 5, 1, 9},
      {mode::kAfterCast, 3, 3, 1, 9},
      {mode::kAfterCastModes.At(500), 3, 3, 0, 0},
      {mode::Hole(0), 3, 3, 5, 0},
      {mode::Rapids(0), 25, 5, 1, 0},
      {mode::kPrefish, 3, 3, 1, 0},
      {mode::kSessionEnded, 25, 5, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmbientSetAt(world, c.mode, c.x, c.y, c.hole), c.set)
        << ModeNumber(c.mode) << " " << c.x << "," << c.y;
  EXPECT_EQ(AmbientSetAt(World{}, mode::Map(0), 0, 0, -1), 0);  // no areas at all

  // The place carries its inputs through; it is muted only after a cast with `afterCastSound` off,
  // and never at the hole.
  const AmbientPlace afterCast = AmbientPlaceFor(world, mode::kAfterCast, 3, 3, 1, 6.5f, true, false);
  EXPECT_EQ(afterCast.world, &world);
  EXPECT_EQ(afterCast.set, 9);
  EXPECT_EQ(afterCast.timeOfDay, 6.5f);
  EXPECT_TRUE(afterCast.loopingSoundOn);
  EXPECT_TRUE(afterCast.muted);
  EXPECT_FALSE(AmbientPlaceFor(world, mode::kAfterCast, 3, 3, 1, 6.5f, false, true).muted);
  EXPECT_FALSE(AmbientPlaceFor(world, mode::Hole(1), 3, 3, 1, 6.5f, false, false).muted);  // at the hole
}

// Collects the second word of every "sound" line in the .txt files under content/sounds. Each
// set-0 entry with weight, sound 0 and the city sounds 20-23 must have one.
TEST(AmbientSounds, EveryBuiltInSoundThatCanPlayHasARecipe) {
  std::set<std::string> recipes;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(B3_SOURCE_DIR) / "content/sounds")) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path());
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string first, file;
      if (words >> first >> file && first == "sound") recipes.insert(file);
    }
  }
  const AmbientCatalogue& c = BuiltInAmbientSounds();
  for (size_t k = 0; k < 32; ++k) {
    if (c.sets[0].weights[k] <= 0.0f) continue;
    const std::string file = BuiltInAmbientFile(static_cast<int>(c.sets[0].codes[k]));
    EXPECT_EQ(recipes.count(file), 1u) << file;
  }
  EXPECT_EQ(recipes.count(BuiltInAmbientFile(0)), 1u);  // what the empty sets play
  for (int city : {20, 21, 22, 23}) EXPECT_EQ(recipes.count(BuiltInAmbientFile(city)), 1u) << city;
}

}  // namespace
}  // namespace b3
