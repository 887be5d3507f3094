/*
 * Keeps the built-in ambient tables and draws a sound from them on a timer. MakeBuiltInCatalogue
 * builds, once, the hourly percentages of each kind, the kind of each built-in code and the
 * weights of set 0. AmbientSetAt picks a set from the map area or the hole under the player.
 * ChooseAmbientSound scales each entry of that set by its kind's percentage at the current hour
 * and draws one: codes 0-127 are built-in files, and codes 200 and up are the world's own sounds.
 * AmbientSounds keeps one host timer and its due time `next_`, and plays at most one sound each
 * time that time is reached.
 */
#include "game/explore/ambient_sounds.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/base/game_modes.h"
#include "game/data/sound_table.h"

namespace b3 {

namespace {

// The kinds of ambient sound (content/sounds/README.md shows the same table).
enum AmbientKindNumber : uint8_t {
  // These numbers index `AmbientCatalogue::kinds` and are the values stored in `soundKind`; a
  // world sound gives its kind through its `slot`.
  kAnyTime = 0,      // water, wind
  kDayBirds = 1,     // songbirds, crows, ducks, gulls, geese
  kDawnDusk = 2,     // the loon
  kNight = 3,        // owl, bullfrog, peepers
  kNightLoop = 4,    // crickets, looping until the next ambient sound
  kAfternoon = 5,    // cicadas in the heat
  kPeopleByDay = 6,  // boats, aeroplanes, a dog, another angler casting
  kCity = 7,         // traffic, horns, a siren, the clock tower
  kFishActive = 8,   // a fish jumping: mostly at dawn and dusk
};

using Hours = std::array<float, 24>;

// Each table holds 24 percentages indexed by whole hour, and each multiplies an entry's weight in
// the draw. For example, day birds count 50% at hour 5 and 100% at hour 6.
constexpr Hours kDayBirdHours = {0,  0,  0,  0,  10, 50, 100, 100, 100, 90, 70, 60,
                                 50, 50, 50, 60, 70, 90, 100, 70,  30,  5,  0,  0};
constexpr Hours kDawnDuskHours = {60, 40, 30, 40, 80, 100, 100, 60,  30,  20,  10, 10,
                                  10, 10, 10, 10, 20, 30,  60,  100, 100, 100, 80, 70};
constexpr Hours kNightHours = {100, 100, 100, 100, 80, 40, 10, 0,  0,  0,   0,   0,
                               0,   0,   0,   0,   0,  0,  5,  20, 60, 100, 100, 100};
constexpr Hours kNightLoopHours = {100, 100, 90, 80, 50, 20, 0,  0,  0,   0,   0,   0,
                                   0,   0,   0,  0,  0,  10, 30, 60, 100, 100, 100, 100};
constexpr Hours kAfternoonHours = {0,   0,   0,   0,   0,   0,  0,  0,  0, 0, 20, 50,
                                   100, 100, 100, 100, 100, 70, 40, 10, 0, 0, 0,  0};
constexpr Hours kPeopleHours = {0,   0,   0,   0,   0,   10,  40, 80, 100, 100, 100, 100,
                                100, 100, 100, 100, 100, 100, 80, 50, 20,  10,  0,   0};
constexpr Hours kCityHours = {20, 10, 10, 10, 20,  40,  80,  100, 100, 80, 70, 70,
                              80, 70, 70, 80, 100, 100, 100, 80,  60,  50, 40, 30};
constexpr Hours kFishHours = {40, 30, 30, 40, 70, 100, 100, 80,  50,  40, 30, 30,
                              30, 30, 30, 40, 50, 70,  90,  100, 100, 80, 60, 50};

// `code` indexes `soundKind` and must be below 128; a zero `weightInSet0` only records the sound's
// kind.
struct BuiltInSound {
  int code;
  uint8_t kind;
  float weightInSet0;  // 0: not in set 0
};

// The built-in ambient sounds (content/sounds/ambient.txt) and how often set 0 plays them.
constexpr BuiltInSound kBuiltInSounds[] = {
    {0, kAnyTime, 3.0f},       // water lapping
    {1, kDayBirds, 3.0f},      // songbird
    {2, kDayBirds, 2.0f},      // chickadee
    {3, kDayBirds, 2.0f},      // cardinal
    {4, kDayBirds, 1.5f},      // crow
    {5, kDayBirds, 2.0f},      // red-winged blackbird
    {6, kDayBirds, 1.0f},      // woodpecker
    {7, kDayBirds, 1.5f},      // ducks
    {8, kDayBirds, 1.0f},      // gulls
    {9, kDawnDusk, 1.5f},      // loon
    {10, kNight, 2.0f},        // owl
    {11, kNight, 2.5f},        // bullfrog
    {12, kNight, 2.5f},        // spring peepers
    {13, kNightLoop, 2.0f},    // crickets
    {14, kAfternoon, 1.0f},    // cicadas
    {15, kAnyTime, 2.0f},      // wind
    {16, kPeopleByDay, 1.5f},  // a distant outboard
    {17, kPeopleByDay, 0.5f},  // an aeroplane
    {18, kPeopleByDay, 0.5f},  // a dog
    {20, kCity, 0.0f},         // traffic
    {21, kCity, 0.0f},         // a car horn
    {22, kCity, 0.0f},         // a siren
    {23, kCity, 0.0f},         // the clock tower
    {24, kDayBirds, 1.0f},     // geese
    {35, kFishActive, 1.5f},   // a fish splashes
    {36, kPeopleByDay, 1.0f},  // someone casts
};

// All kinds start at 100 every hour, so kAnyTime and any kind not overridden here play at any
// hour; only kNightLoop is made to loop. Codes missing from kBuiltInSounds keep kind 0. Set 0
// fills from entry 0 in table order with the 22 sounds of positive weight, and the rest of its 32
// entries stay empty.
AmbientCatalogue MakeBuiltInCatalogue() {
  AmbientCatalogue c;
  for (AmbientKind& k : c.kinds) k.hourly.fill(100.0f);
  c.kinds[kDayBirds].hourly = kDayBirdHours;
  c.kinds[kDawnDusk].hourly = kDawnDuskHours;
  c.kinds[kNight].hourly = kNightHours;
  c.kinds[kNightLoop] = {true, kNightLoopHours};
  c.kinds[kAfternoon].hourly = kAfternoonHours;
  c.kinds[kPeopleByDay].hourly = kPeopleHours;
  c.kinds[kCity].hourly = kCityHours;
  c.kinds[kFishActive].hourly = kFishHours;
  size_t entry = 0;
  for (const BuiltInSound& s : kBuiltInSounds) {
    c.soundKind[static_cast<size_t>(s.code)] = s.kind;
    if (s.weightInSet0 > 0.0f && entry < c.sets[0].weights.size()) {
      c.sets[0].weights[entry] = s.weightInSet0;
      c.sets[0].codes[entry] = static_cast<float>(s.code);
      ++entry;
    }
  }
  return c;
}

// The weights and codes of a set, or nullptr for both when the set names nothing.
std::pair<const std::array<float, 32>*, const std::array<float, 32>*> SetTables(
    const AmbientCatalogue& catalogue, const World* world, int set) {
  // Sets 0-15 are built-in. Set 200+n uses the world's weight tables 2n as weights and 2n+1 as
  // codes, so set 201 needs at least four tables and reads tables 2 and 3. Negative sets and sets
  // 16-199 name nothing.
  if (set >= 0 && set < AmbientCatalogue::kSets) {
    const AmbientSet& s = catalogue.sets[static_cast<size_t>(set)];
    return {&s.weights, &s.codes};
  }
  if (set >= 200 && world) {
    const size_t weights = 2 * static_cast<size_t>(set - 200);
    if (weights + 1 < world->weightTables.size())
      return {&world->weightTables[weights].weights, &world->weightTables[weights + 1].weights};
  }
  return {nullptr, nullptr};
}

// A stored code as a whole number 0-255, or -1.
int CodeOf(float stored) {
  // The negated test also turns NaN into -1, since every comparison with NaN is false. A fraction
  // is cut off, so 23.7 gives 23.
  if (!(stored >= 0.0f && stored < 256.0f)) return -1;
  return static_cast<int>(stored);
}

// The world sound a code names, or nullptr.
const WorldSound* WorldSoundOf(const World* world, int code) {
  // World sound codes start at 200: code 203 is the world's sound 3.
  if (!world || code < 200) return nullptr;
  const size_t index = static_cast<size_t>(code - 200);
  return index < world->sounds.size() ? &world->sounds[index] : nullptr;
}

// The kind of the sound a code names; -1 when it names nothing.
int KindOf(const AmbientCatalogue& catalogue, const World* world, int code) {
  // Codes 128-199 fall through both tests and name no kind.
  if (code >= 0 && code < AmbientCatalogue::kSounds) return catalogue.soundKind[static_cast<size_t>(code)];
  if (const WorldSound* s = WorldSoundOf(world, code)) return s->slot;
  return -1;
}

}  // namespace

const AmbientCatalogue& BuiltInAmbientSounds() {
  // A function-local static, so it is built once on first use, and C++ makes that first
  // construction run only once even across threads.
  static const AmbientCatalogue catalogue = MakeBuiltInCatalogue();
  return catalogue;
}

// Any other code gives its decimal number, so 7 gives "ss7.b3".
std::string BuiltInAmbientFile(int code) {
  if (code == 35) return "st43.b3";
  if (code == 36) return "st45.b3";
  return "ss" + std::to_string(code) + ".b3";
}

int AmbientSetAt(const World& world, GameMode mode, int mapX, int mapY, int hole) {
  if (mode::kMapKeyModes.Contains(mode)) {
    // AreaAt's sign is dropped and 1 subtracted to get an index, so a result of 0 gives -1 and
    // falls back to set 0.
    const int area = std::abs(AreaAt(world, mapX, mapY)) - 1;
    if (area < 0 || static_cast<size_t>(area) >= world.areas.size()) return 0;
    return world.areas[static_cast<size_t>(area)].areaFlag;
  }
  if (mode::kHoleAmbientModes.Contains(mode)) {
    if (hole < 0 || static_cast<size_t>(hole) >= world.holes.size()) return 0;
    return world.holes[static_cast<size_t>(hole)].holeExtraB;
  }
  return 0;
}

AmbientPlace AmbientPlaceFor(const World& world, GameMode mode, int mapX, int mapY, int hole, float timeOfDay,
                             bool loopingSoundOn, bool afterCastSound) {
  AmbientPlace place;
  place.world = &world;
  place.set = AmbientSetAt(world, mode, mapX, mapY, hole);
  place.timeOfDay = timeOfDay;
  place.loopingSoundOn = loopingSoundOn;
  // Only the after-cast modes mute, and only while `afterCastSound` is off.
  place.muted = mode::IsAfterCastMode(mode) && !afterCastSound;
  return place;
}

std::optional<AmbientChoice> ChooseAmbientSound(const AmbientCatalogue& catalogue, const World* world,
                                                int set, float timeOfDay, Random& random) {
  const auto [weights, codes] = SetTables(catalogue, world, set);
  if (!weights) return std::nullopt;
  // fmod keeps the sign, hence the +24 and %24. For -1.5 the cast gives -1, and (-1+24)%24 is 23.
  // For 25.5 it gives 1. An infinite or NaN time is read as hour 0.
  const int hour = std::isfinite(timeOfDay) ? (static_cast<int>(std::fmod(timeOfDay, 24.0f)) + 24) % 24 : 0;
  WeightTable table;
  // Entries whose code names no kind of the 16 are given no weight here, so they are not drawn.
  for (size_t k = 0; k < table.weights.size(); ++k) {
    const int kind = KindOf(catalogue, world, CodeOf((*codes)[k]));
    if (kind >= 0 && kind < AmbientCatalogue::kKinds)
      table.weights[k] =
          (*weights)[k] * catalogue.kinds[static_cast<size_t>(kind)].hourly[static_cast<size_t>(hour)];
  }
  const int code = CodeOf((*codes)[static_cast<size_t>(PickWeighted(table, random))]);
  const int kind = KindOf(catalogue, world, code);
  // A world sound loops when its slot is a looping kind, such as 4.
  const bool loop =
      kind >= 0 && kind < AmbientCatalogue::kKinds && catalogue.kinds[static_cast<size_t>(kind)].loop;
  // A built-in code always gives a file. A world code gives its file name only up to the first
  // NUL, and only when IsPlainSoundFileName accepts it; otherwise the draw plays nothing.
  if (code >= 0 && code < AmbientCatalogue::kSounds) return AmbientChoice{BuiltInAmbientFile(code), loop};
  if (const WorldSound* s = WorldSoundOf(world, code)) {
    const std::string name = s->fileName.substr(0, s->fileName.find('\0'));
    if (IsPlainSoundFileName(name)) return AmbientChoice{name, loop};
  }
  return std::nullopt;
}

// Calling Start again while running only moves the due time and re-arms the timer.
void AmbientSounds::Start(uint32_t delayMs) {
  running_ = true;
  next_ = host_.Milliseconds() + delayMs;
  ArmTimer();
}

void AmbientSounds::Stop() {
  // The guard means a Stop followed by the destructor's Stop kills the timer only once.
  if (!running_) return;
  running_ = false;
  host_.KillTimer(kAmbientSoundTimer);
}

void AmbientSounds::ArmTimer() {
  const uint32_t now = host_.Milliseconds();
  // The difference is taken in signed 32 bits, so a millisecond counter that wraps past 2^32 still
  // gives the right wait. A time already due or overdue still gets a 1 ms timer, because a wait of
  // 0 or less becomes 1.
  const auto wait = static_cast<int32_t>(next_ - now);
  host_.SetTimer(kAmbientSoundTimer, wait > 0 ? wait : 1);
}

void AmbientSounds::OnTimer(const AmbientPlace& place, Random& random) {
  if (!running_) return;
  const uint32_t now = host_.Milliseconds();
  // The timer fired before the due time, so it is re-armed for the remainder and nothing is drawn.
  if (static_cast<int32_t>(now - next_) < 0) {
    ArmTimer();
    return;
  }
  if (place.muted) {
    // `next_` is left as it is, so once the mute ends the due time has already passed and the next
    // poll plays at once.
    host_.SetTimer(kAmbientSoundTimer, kAmbientMutedPollMs);
    return;
  }
  // With a looping sound on, the draw is skipped but `next_` still moves on, so skipped sound
  // times are not made up later.
  if (!place.loopingSoundOn) {
    if (auto choice = ChooseAmbientSound(catalogue_, place.world, place.set, place.timeOfDay, random))
      host_.PlaySound(choice->file, choice->loop);
  }
  // The next sound comes 8 s plus 47 s times Frand(); for example, Frand() of 0.5 puts it 31.5 s
  // on.
  next_ = now + 8000 + static_cast<uint32_t>(47000.0f * random.Frand());
  ArmTimer();
}

}  // namespace b3
