#pragma once

// What the rules at a hole work on, passed explicitly: the read-only catalogue tables, the
// player's character and session, the world, the settings, the one random sequence and the
// window. The shell builds one of these for the current player when it hands a key, a
// command or a tick to the hole.

#include <functional>
#include <string>

#include "game/base/random.h"
#include "game/core/game_shell.h"
#include "game/core/speaker.h"
#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/items.h"
#include "game/data/preferences.h"
#include "game/data/session_record.h"
#include "game/data/species.h"
#include "game/data/tackle.h"
#include "game/data/tournament_settings.h"
#include "game/data/world.h"

namespace b3 {

struct FishingContext;
struct HoleVisit;

// How an after-cast tick ended: it goes on, or the time is up, the line broke or a fish
// pulled the rod in (the cast has ended).
enum class AfterCastResult : int { kGoesOn = 0, kTimeUp = 1, kLineBroke = 2, kRodPulledIn = 67 };

// The bites, the fight, landing and the losses plug in here; each hook may be left empty,
// and then nothing happens at that point.
struct FishingHooks {
  // Plays sound `number` of the session's sound table once or looping; empty: the
  // standard file "st<number>.b3".
  std::function<void(int number, bool loop)> playSound;
  // A bait was put on a hook (its message is shown by the hook).
  std::function<void(int bait)> specialBait;
  // The end of a cast, with a bait or lure on the rig: it may fall off.
  std::function<void(Rig& rig)> baitFallOff;
  // A hazard cell was run into: 1 when an incident happened.
  std::function<int(int kind)> incident;
  // A cell that makes the angler lose things was entered.
  std::function<void(int kind)> itemLossCheck;
  // A free fish in state 450 has reached the lure (index of the fish): it may bite.
  std::function<void(int fish)> fishAtLure;
  // Every after-cast tick, before the fish move: a bite that has lasted too long ends. A
  // result other than kGoesOn ends the tick with that result (the fish pulled the rod in).
  std::function<AfterCastResult()> expireBite;
  // Every after-cast tick, for a fish that is on one of the player's rigs.
  std::function<void(int fish)> hookedFishTick;
  // Every after-cast tick while the active rig has a fish on: the fight. A result other
  // than kGoesOn ends the tick with that result (the cast has ended).
  std::function<AfterCastResult()> fightTick;
  // A turn of the reel handle while a fish is on; true when the cast ended.
  std::function<bool()> reelHookedFish;
  // A snag may happen with probability `chance`; true when it ended the cast.
  std::function<bool(float chance)> snagCheck;
  // Space after the cast with no fish on: the angler tries to set the hook.
  std::function<void()> setHook;
  // The bite tone stops (at the end of every cast).
  std::function<void()> stopBiteSound;
  // The player's session is over (his time ran out at the hole).
  std::function<void()> endSession;
  // An arrow, 'E' or 'M' at the hole: the angler moves on the hole's grid, boards or
  // leaves a boat, or switches the motor (HoleMove, with the map's session).
  std::function<void(FishingContext& context, int key)> holeMove;
  // The angler leaves the hole for the map (mode 1000 + player, the map view refreshed).
  std::function<void()> returnToMap;
};

// The session clock as a time of day in hours: start + length - time left; past 24 it
// wraps once.
inline float TimeOfDay(const SessionValues& values, float timeLeft) {
  float t = static_cast<float>(values.startHour + values.sessionHours) - timeLeft / 60.0f;
  if (t >= 24.0f) t -= 24.0f;
  return t;
}

struct FishingContext {
  GameShell& shell;
  Random& random;
  const Catalogue& catalogue;
  const Preferences& preferences;
  const TournamentSettings& tournament;
  const SessionValues& values;
  World& world;
  CharacterRecord& character;
  SessionRecord& session;
  HoleVisit& visit;
  FishingHooks& hooks;
  // The window's PC speaker, for the bite tone; none: the bite is not heard on it.
  Speaker* speaker = nullptr;

  float Frand() { return random.Frand(); }
  float TimeOfDayNow() const { return TimeOfDay(values, session.timeLeft); }
  Rig& ActiveRig() { return session.ActiveRig(); }
  Host& host() { return shell.host(); }
  void PlaySound(int number, bool loop = false) {
    if (hooks.playSound)
      hooks.playSound(number, loop);
    else
      shell.host().PlaySound("st" + std::to_string(number) + ".b3", loop);
  }
};

}  // namespace b3
