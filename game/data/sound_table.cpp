/*
 * Chooses sound numbers for motors and bite frequencies, and builds the table of sound file names
 * for slots 16 to 79. A world's replacement names are accepted only when IsPlainSoundFileName
 * passes them.
 */
#include "game/data/sound_table.h"

namespace b3 {

// Motors pair by family (0 and 5, 1 and 4, 2 and 6); any other number, including 3, 7 and
// negatives, gets the big motor's sound.
GameSound MotorRunningSound(int motor) {
  switch (motor) {
    case 0:
    case 5: return GameSound::kMotorRunElectric;
    case 1:
    case 4: return GameSound::kMotorRunSmall;
    case 2:
    case 6: return GameSound::kMotorRunMid;
    default: return GameSound::kMotorRunBig;
  }
}

GameSound BiteToneSound(double hz) {
  int tone = 0;
  // Counts the doublings from 50 that hz reaches, capped at 7. For example, 399 Hz passes 50, 100
  // and 200, giving tone 3 (sound 35); 3200 Hz and 4700 Hz both reach the cap, giving sound 39.
  for (double limit = 50.0; tone < 7 && hz >= limit; limit *= 2.0) ++tone;
  return static_cast<GameSound>(static_cast<int>(GameSound::kBiteTone0) + tone);
}

bool IsPlainSoundFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

SoundTable::SoundTable() {
  for (int n = kFirst; n <= kLast; ++n) files_[n - kFirst] = "st" + std::to_string(n) + ".b3";
}

SoundTable SoundTable::ForWorld(const World& world) {
  SoundTable table;
  for (const WorldSound& s : world.sounds) {
    // The name is cut at the first NUL; without one, find returns npos and the whole name stays.
    const std::string name = s.fileName.substr(0, s.fileName.find('\0'));
    if (s.slot >= kFirst && s.slot <= kLast && IsPlainSoundFileName(name))
      table.files_[s.slot - kFirst] = name;
  }
  return table;
}

const std::string& SoundTable::File(int number) const {
  // A static empty string keeps the returned reference valid for numbers outside the table.
  static const std::string none;
  if (number < kFirst || number > kLast) return none;
  return files_[number - kFirst];
}

}  // namespace b3
