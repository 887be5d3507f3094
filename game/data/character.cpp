/*
 * Builds new characters from an endowment and keeps every count of a record within fixed limits.
 * NewCharacter gives the money, the fish left per hole and one or two item kits. AddCount adds
 * without wrapping, and ClampCounts runs it with 0 over a record read from a file.
 * HoleCounterIndex picks the holeFish slot of a world's hole.
 */
#include "game/data/character.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace b3 {

namespace {

using Kit = std::initializer_list<std::pair<int, int>>;  // item number, count

// Pairs of item number and count. The 38 item numbers are all distinct and all below the 512
// inventory slots.
const Kit kBasicKit = {{0, 15},    {2, 5},     {4, 10},    {5, 10},  {13, 2},  {22, 10},  {23, 2},
                       {32, 10},   {33, 10},   {40, 10},   {69, 1},  {80, 1},  {89, 2},   {104, 1},
                       {113, 1},   {120, 10},  {121, 10},  {154, 5}, {160, 4}, {169, 1},  {195, 1},
                       {222, 1},   {233, 1},   {244, 1},   {256, 1}, {273, 1}, {288, 1},  {292, 1},
                       {322, 400}, {324, 300}, {325, 250}, {368, 2}, {369, 2}, {384, 20}, {387, 20},
                       {402, 20},  {404, 20},  {425, 1}};

// 18 more pairs, none of them in kBasicKit, so a spoiled character holds 38 + 18 kinds of items.
const Kit kExtraKit = {{259, 1},   {260, 1},   {274, 1},  {285, 1},  {300, 1}, {310, 1},
                       {320, 500}, {326, 200}, {346, 50}, {352, 1},  {361, 5}, {363, 1},
                       {364, 1},   {392, 20},  {403, 20}, {405, 20}, {416, 4}, {426, 1}};

void AddKit(CharacterRecord& c, const Kit& kit) {
  // The item number indexes inventory without a check, so every kit entry must stay below 512. The
  // count is added, not assigned.
  for (const auto& [item, count] : kit) c.inventory[static_cast<size_t>(item)] += count;
}

}  // namespace

CharacterRecord NewCharacter(const std::string& name, Endowment endowment) {
  CharacterRecord c;
  // Keeps at most 31 characters, the limit the record's name field holds.
  c.name = name.substr(0, 31);
  c.worldFile = "None";
  c.money = 47.0f;
  // 10 stays the count for any value outside the three endowments.
  int8_t fishPerHole = 10;
  switch (endowment) {
    case Endowment::kSpoiled:
      fishPerHole = 5;
      AddKit(c, kBasicKit);
      AddKit(c, kExtraKit);
      break;
    case Endowment::kNormal:
      fishPerHole = 10;
      AddKit(c, kBasicKit);
      break;
    case Endowment::kSinkOrSwim: fishPerHole = 25; break;
  }
  c.holeFish.fill(fishPerHole);
  return c;
}

int32_t AddCount(int32_t count, int64_t amount) {
  const int64_t sum =
      static_cast<int64_t>(count) + std::clamp<int64_t>(amount, -(int64_t{1} << 40), int64_t{1} << 40);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, -kMaxCharacterCount, kMaxCharacterCount));
}

void ClampCounts(CharacterRecord& c) {
  // Adding 0 only clamps the value.
  auto clamp = [](int32_t& n) { n = AddCount(n, 0); };
  std::for_each(c.careerCatch.begin(), c.careerCatch.end(), clamp);
  std::for_each(c.inventory.begin(), c.inventory.end(), clamp);
  clamp(c.careerPoints);
  clamp(c.hoursFished);
  // NaN is tested first because std::clamp returns NaN unchanged. Infinities clamp to
  // ±kMaxCharacterMoney.
  c.money = std::isnan(c.money) ? 0.0f : std::clamp(c.money, -kMaxCharacterMoney, kMaxCharacterMoney);
}

int HoleCounterIndex(int holeBase, int hole) {
  const int index = holeBase + hole;
  // 64 + 3 gives slot 67, while 500 + 20 = 520 is past the table and falls back to 20 + 256 = 276.
  return index >= 512 ? hole + 256 : index;
}

}  // namespace b3
