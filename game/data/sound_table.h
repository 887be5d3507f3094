#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/world.h"

namespace b3 {

// The game's sounds by number: the sound table's slots 16-79, whose standard files are
// "st" + number + ".b3" (a world may replace any of them). content/sounds/README.md says
// what each one sounds like.
enum class GameSound : int {
  kRefusal = 16,   // "Can't"
  kHazard = 17,    // the boat runs up on a hazard
  kItemLoss = 18,  // "Egad!"
  kMotorStart = 19,
  kMotorOff = 20,          // turned off, broken down
  kMotorRunSmall = 21,     // motors 1 and 4: 3 and 6 HP outboards
  kMotorRunElectric = 22,  // motors 0 and 5: the trolling motors
  kMotorRunMid = 23,       // motors 2 and 6: 25 and 50 HP outboards
  kMotorRunBig = 24,       // motors 3 and 7: the mud motor, 150 HP
  kMotorDamage = 25,
  kMotorTrouble = 26,  // "Motor has trouble starting!"
  kGotOff = 27,
  kRapids = 28,     // loops while the boat is in the rapids
  kBiteTone0 = 32,  // ... kBiteTone0 + 7: the bite tones, lowest first
  kDragClick = 41,
  kSplash = 43,
  kHookSet = 44,
  kCast = 45,
  kChime = 46,  // session start, turn over, session end, the fish alarm
  kSnag = 47,
};

// The running sound of motor number 0-7 (items 352-359).
GameSound MotorRunningSound(int motor);

// The bite tone for a tone frequency: below 50 Hz the first, each further one an octave up.
GameSound BiteToneSound(double hz);

// True for a sound file name a world may name: a plain file in the data folder (no
// folders, not "." or "..", no drive, not empty), so world data never reaches other files.
bool IsPlainSoundFileName(std::string_view name);

// The sound table of a session: slots 16-79 with their file names.
class SoundTable {
 public:
  static constexpr int kFirst = 16;
  static constexpr int kLast = 79;

  // The standard names ("st16.b3" ... "st79.b3").
  SoundTable();
  // The standard names, then each world sound for slot 16 or above in its place (one
  // whose name is not a plain file name is left out).
  static SoundTable ForWorld(const World& world);

  // The file of a slot; empty for a number outside the table.
  const std::string& File(int number) const;
  const std::string& File(GameSound sound) const { return File(static_cast<int>(sound)); }

 private:
  std::array<std::string, kLast - kFirst + 1> files_;
};

}  // namespace b3
