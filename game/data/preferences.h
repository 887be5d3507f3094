#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// The player's settings of the "Preferences" sheet. Every run starts from the defaults
// below; nothing is stored.
struct Preferences {
  static constexpr int kDistributions = 12;
  static constexpr int kSpecies = 64;

  int32_t afterCastSound = 1;       // sounds during the after-cast view
  int32_t fishAlarm = 0;            // fish-finder alarm when fish come near
  int32_t bitesSpeaker = 1;         // bite signals on the PC speaker
  int32_t bitesSoundCard = 0;       // bite signals as sound files
  int32_t windowsNT = 0;            // how the speaker tone is made: 0 "95/98", 1 "NT"
  int32_t autoReRig = 0;            // rebuild a lost rig from its template
  float distributionLength = 1.0f;  // minutes each screensaver distribution lasts, 0.1-10.0
  int32_t maxScreensaverFish = 20;  // 1-32
  int32_t waterColour = 4;          // game palette index of the screensaver water, 0-255
  int32_t distribution = 0;         // current screensaver distribution, 0-11 (shown as 1-12)
  // Per distribution and base species: 1 when the species may appear in the screensaver.
  std::array<std::array<int32_t, kSpecies>, kDistributions> distributionSpecies = DefaultDistributions();
  int32_t politeFish = 0;      // 0: a fish is "he"; 1: "he/she", "him/her"
  float speedupFactor = 4.0f;  // after-cast timer period = 1000 / factor ms, 1.0-8.0
  float maxWaterline = 65.0f;  // highest waterline of the after-cast view, 0-100
  int32_t waterGraphics = 1;   // 0 "Smooth, but not always perfect", 1 "Perfect, but possibly flickery"

  static std::array<std::array<int32_t, kSpecies>, kDistributions> DefaultDistributions();

  bool operator==(const Preferences&) const = default;
};

}  // namespace b3
