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

// The most a count of a character may hold (items, line in feet, fish per species, hours,
// points; points may be as far below zero): far beyond any career, yet 64 species' counts
// still add up inside an int32, and no purchase or session can carry a count past it.
constexpr int32_t kMaxCharacterCount = 9'999'999;
// Money is kept within what "%10.2f" shows in its ten places.
constexpr float kMaxCharacterMoney = 9'999'999.0f;

// count + amount, held within -kMaxCharacterCount..kMaxCharacterCount instead of wrapping.
int32_t AddCount(int32_t count, int64_t amount);

// Brings every count and the money of a record read from a file within the limits above
// (money that is not a number becomes 0), so that nothing the file says can wrap later.
void ClampCounts(CharacterRecord& record);

// The choices of the create dialog.
enum class Endowment : int { kSpoiled = 1, kNormal = 2, kSinkOrSwim = 3 };

// A new character with the endowment's money, hole counters and items.
CharacterRecord NewCharacter(const std::string& name, Endowment endowment);

// The hole counter a world's hole uses: holeBase + hole, or hole + 256 past the table.
int HoleCounterIndex(int holeBase, int hole);

// The four player slots; slot 0 plays a relaxing game.
using CharacterSlots = std::array<std::unique_ptr<CharacterRecord>, 4>;

}  // namespace b3
