#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace b3 {

// A persistent angler, kept in a character file of its own (".c3").
struct CharacterRecord {
  static constexpr size_t kSpecies = 64;
  static constexpr size_t kItems = 512;
  static constexpr size_t kHoleCounters = 512;

  std::string name;       // at most 31 characters
  std::string worldFile;  // "None" when new, "nowoild" after a fish-only-once world
  uint8_t worldIdentity = 0;
  std::array<int32_t, kSpecies> careerCatch{};
  int32_t careerPoints = 0;
  int32_t hoursFished = 0;
  float money = 0.0f;
  std::array<int32_t, kItems> inventory{};       // per item number; line items in feet
  std::array<int8_t, kHoleCounters> holeFish{};  // fish left per known hole
  std::string fileName;                          // not stored in the file
  std::string filePath;                          // not stored in the file

  bool operator==(const CharacterRecord&) const = default;
};

// The choices of the create dialog.
enum class Endowment : int { kSpoiled = 1, kNormal = 2, kSinkOrSwim = 3 };

// A new character with the endowment's money, hole counters and items.
CharacterRecord NewCharacter(const std::string& name, Endowment endowment);

// The hole counter a world's hole uses: holeBase + hole, or hole + 256 past the table.
int HoleCounterIndex(int holeBase, int hole);

// The four player slots; slot 0 plays a relaxing game.
using CharacterSlots = std::array<std::unique_ptr<CharacterRecord>, 4>;

}  // namespace b3
