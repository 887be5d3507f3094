#pragma once

// The sounds of the world around the angler: birds by day, frogs and insects at night,
// wind, water, a boat far off. Every 8 to 55 seconds one is drawn from the ambient set of
// the place (the map area, or the hole), weighted by how likely its kind is at this hour;
// nothing is drawn while a looping sound (a bite tone, a running motor, the rapids) plays.
//
// The sessions use it through AmbientSounds: Start when a session begins (the first sound
// comes 47 seconds later), OnTimer when kAmbientSoundTimer fires, Stop when it ends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/base/game_modes.h"
#include "game/base/random.h"
#include "game/data/world.h"
#include "game/platform/host.h"

namespace b3 {

// The timer that brings the next ambient sound; it fires when one is due.
constexpr int kAmbientSoundTimer = 30;
constexpr uint32_t kFirstAmbientDelayMs = 47000;
// While ambient sounds are muted (after a cast with afterCastSound off) the timer looks
// again this often, so the next sound comes soon after they are allowed again.
constexpr int kAmbientMutedPollMs = 250;

// A kind of ambient sound: whether it loops, and how likely it is at each hour (percent).
struct AmbientKind {
  bool loop = false;
  std::array<float, 24> hourly{};
};

// An ambient set: 32 entries, each a weight and a sound code (stored as a number).
struct AmbientSet {
  std::array<float, 32> weights{};
  std::array<float, 32> codes{};
};

// The built-in ambient tables: the kind of each of the 128 built-in sounds, the 16 kinds
// and the 16 built-in sets (only set 0 has entries).
struct AmbientCatalogue {
  static constexpr int kSounds = 128;
  static constexpr int kKinds = 16;
  static constexpr int kSets = 16;

  std::array<uint8_t, kSounds> soundKind{};
  std::array<AmbientKind, kKinds> kinds{};
  std::array<AmbientSet, kSets> sets{};
};

// The tables the game is built with; reads no file and cannot fail.
const AmbientCatalogue& BuiltInAmbientSounds();

// The file of built-in ambient sound `code` (0-127): "ss" + code + ".b3", except 35 and 36,
// the splash and the cast of the sound table ("st43.b3", "st45.b3").
std::string BuiltInAmbientFile(int code);

// The ambient set of the place the player is: on the map (modes 1000-1099) the set of the
// map area under (mapX, mapY); at a hole or after a cast (modes 2000-3500) the hole's set;
// 0 everywhere else, and for a hole the world does not have.
int AmbientSetAt(const World& world, GameMode mode, int mapX, int mapY, int hole);

// What is playing and where, when the timer fires.
struct AmbientPlace {
  const World* world = nullptr;  // the current world: its own sets (200 and up) and sounds
  int set = 0;                   // AmbientSetAt
  float timeOfDay = 12.0f;       // the session clock, hours 0-24
  bool loopingSoundOn = false;   // a bite tone, motor or rapids sound is looping
  bool muted = false;            // after a cast with afterCastSound off
};

// The place of a player in mode `mode` at map tile (mapX, mapY) or at hole `hole`: its set,
// and muted in the after-cast modes (3000-3999) unless `afterCastSound` is on.
AmbientPlace AmbientPlaceFor(const World& world, GameMode mode, int mapX, int mapY, int hole, float timeOfDay,
                             bool loopingSoundOn, bool afterCastSound);

// An ambient sound to play: its file in the data folder, and whether it loops.
struct AmbientChoice {
  std::string file;
  bool loop = false;
};

// Draws the sound to play from set `set` at hour `timeOfDay`. Nothing for a set, or a
// drawn code, that names nothing (sets 16-199, a world set the world's weight tables do
// not hold, codes 128-199, a world sound the world does not have or whose file name is
// not a plain name).
std::optional<AmbientChoice> ChooseAmbientSound(const AmbientCatalogue& catalogue, const World* world,
                                                int set, float timeOfDay, Random& random);

class AmbientSounds {
 public:
  explicit AmbientSounds(Host& host, const AmbientCatalogue& catalogue = BuiltInAmbientSounds())
      : host_(host), catalogue_(catalogue) {}
  ~AmbientSounds() { Stop(); }
  AmbientSounds(const AmbientSounds&) = delete;
  AmbientSounds& operator=(const AmbientSounds&) = delete;

  // The first ambient sound comes `delayMs` from now.
  void Start(uint32_t delayMs = kFirstAmbientDelayMs);
  // No more ambient sounds (a sound playing goes on until it is stopped).
  void Stop();
  bool Running() const { return running_; }
  // When the next one is due (host milliseconds).
  uint32_t NextTime() const { return next_; }

  // On kAmbientSoundTimer: when the next ambient time has come, plays one (unless a
  // looping sound plays) and sets the next time 8 to 55 seconds on.
  void OnTimer(const AmbientPlace& place, Random& random);

 private:
  void ArmTimer();

  Host& host_;
  const AmbientCatalogue& catalogue_;
  bool running_ = false;
  uint32_t next_ = 0;
};

}  // namespace b3
