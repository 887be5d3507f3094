/*
 * Answers terrain-kind questions by testing membership in fixed kind sets, each built once on
 * first use. A KindSet is a 256-entry flag table filled from single kinds and inclusive ranges.
 * Most public predicates test a kind against one or two such sets, or against plain numeric
 * ranges. Enterability joins a shared set with a foot-only or boat-only set, and closed shore
 * sides pick one of eight sets by side and by whether the angler is in a boat. The mooring helpers
 * convert between moored-boat kinds, boat types and empty moorings through fixed tables and an
 * offset of 7.
 */
#include "game/explore/terrain_kinds.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace b3 {

namespace {

// A set of kinds written as single kinds and ranges, as the rules list them.
struct KindSet {
  // One flag per kind code, value-initialised so that every kind not listed is outside the set.
  std::array<bool, 256> in{};
  // Ranges are inclusive at both ends, and a range whose first kind exceeds its last adds nothing.
  // Every listed range must lie within 0-255, because kinds are used directly as array indexes.
  KindSet(std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
      for (int k = first; k <= last; ++k) in[static_cast<std::size_t>(k)] = true;
  }
  // A kind outside 0-255, negative ones included, counts as not in the set, so lookups never read
  // past the table.
  bool operator()(int kind) const { return kind >= 0 && kind < 256 && in[static_cast<std::size_t>(kind)]; }
};

using R = std::pair<int, int>;
// A single kind written as a range of one, so it can sit in the same brace lists as real ranges.
R One(int k) { return {k, k}; }

// Function-local statics build each set on its first call. Kinds in this set pass both
// EnterableOnFoot and EnterableByBoat, as 0, 26 and 69 do.
const KindSet& Both() {
  static const KindSet s{One(0),     One(17),    {24, 28}, {69, 71},   {76, 77},  {128, 147},
                         {192, 194}, {197, 198}, One(208), {219, 223}, {229, 231}};
  return s;
}
// Kinds only a walker may enter; the last range reaches 255, the top kind code.
const KindSet& FootOnly() {
  static const KindSet s{{1, 13},    One(16),    {20, 23},   {79, 92},   {95, 96},   {108, 109},
                         {148, 151}, {156, 167}, {172, 175}, {188, 191}, {199, 200}, One(202),
                         {204, 207}, One(210),   {212, 213}, One(228),   {232, 255}};
  return s;
}
// Kinds only a boat may enter, including still water 29-31 and all currents 36-59 inside the 29-68
// range.
const KindSet& BoatOnly() {
  static const KindSet s{{14, 15},   {18, 19},   {29, 68},   {72, 75},   One(78),    One(107),
                         {110, 127}, {152, 155}, {168, 171}, {176, 187}, {195, 196}, One(201),
                         One(203),   One(211),   {214, 218}, {224, 227}};
  return s;
}

// Closed sides of the edge tiles: [side][walker?].
const KindSet& Closed(Side side, bool inBoat) {
  // One table per side and mode, so a kind can close different sides for boats and walkers: 128
  // closes east to a boat but west to a walker.
  static const KindSet boatEast{One(128), {133, 136}, One(141), One(143), One(145), One(147), {153, 155},
                                One(169), One(177),   One(180), One(182), One(184), One(186), One(192)};
  static const KindSet boatWest{One(129), One(132), {134, 135}, One(137),   One(140), One(142),
                                One(144), One(146), One(152),   {154, 155}, One(168), One(176),
                                One(181), One(183), One(185),   One(187),   One(192)};
  static const KindSet boatNorth{One(130), One(132),   One(133),   One(135),   One(138), One(140),
                                 One(141), One(144),   One(145),   {152, 153}, One(155), One(170),
                                 One(178), {180, 181}, {184, 185}, One(193)};
  static const KindSet boatSouth{{131, 134}, One(139), One(142), One(143),   One(146),   One(147),
                                 {152, 154}, One(171), One(179), {182, 183}, {186, 187}, One(193)};
  static const KindSet footEast{One(129), One(132),   {137, 140}, One(142), One(144), One(146),
                                One(149), {157, 160}, One(162),   One(164), One(166), One(173)};
  static const KindSet footWest{One(128), One(133), One(136),   {138, 139}, One(141),
                                One(143), One(145), {147, 148}, One(156),   {158, 159},
                                One(161), One(163), One(165),   One(167),   One(172)};
  static const KindSet footNorth{One(131), One(134), {136, 137}, One(139), One(142),   One(143),   One(146),
                                 One(147), One(151), {156, 157}, One(159), {162, 163}, {166, 167}, One(174)};
  static const KindSet footSouth{One(130),   {135, 138}, {140, 141}, {144, 145}, One(150),
                                 {156, 158}, {160, 161}, {164, 165}, One(175)};
  // kSouth breaks out to the final return, so every enum value yields a set and every path
  // returns.
  switch (side) {
    case Side::kEast: return inBoat ? boatEast : footEast;
    case Side::kWest: return inBoat ? boatWest : footWest;
    case Side::kNorth: return inBoat ? boatNorth : footNorth;
    case Side::kSouth: break;
  }
  return inBoat ? boatSouth : footSouth;
}

}  // namespace

// Every key other than left, up and right maps to south, including keys that are not arrows, so
// the result means something only for arrow keys.
Side SideOfKey(int key) {
  switch (key) {
    case kKeyLeft: return Side::kWest;
    case kKeyUp: return Side::kNorth;
    case kKeyRight: return Side::kEast;
    default: return Side::kSouth;
  }
}

// kWest breaks out to the final return, which gives east.
Side Opposite(Side side) {
  switch (side) {
    case Side::kNorth: return Side::kSouth;
    case Side::kSouth: return Side::kNorth;
    case Side::kEast: return Side::kWest;
    case Side::kWest: break;
  }
  return Side::kEast;
}

// A kind in neither the shared set nor the foot-only set, such as 93, 97 or 209, cannot be entered
// on foot.
bool EnterableOnFoot(int kind) { return Both()(kind) || FootOnly()(kind); }
bool EnterableByBoat(int kind) { return Both()(kind) || BoatOnly()(kind); }
// Only kinds listed in the chosen table are closed on that side, so open water such as 29 is open
// on every side.
bool SideClosed(int kind, Side side, bool inBoat) { return Closed(side, inBoat)(kind); }

// Kind 32 lies between the two ranges and is not still water.
bool IsStillWater(int kind) { return (kind >= 29 && kind <= 31) || (kind >= 33 && kind <= 35); }

bool IsWaterForWalkers(int kind) {
  // Close to the boat-only set but without 107 and 110-118, and with 209 added, a kind that
  // neither walkers nor boats may enter.
  static const KindSet s{{29, 68}, {72, 75}, One(78), {119, 127}, One(203), One(209), {224, 227}};
  return s(kind);
}

bool IsCurrent(int kind) { return kind >= 36 && kind <= 59; }
bool IsFastCurrent(int kind) { return kind >= 48 && kind <= 59; }

// Kind mod 4 picks the flow: 48 gives north, 50 gives east, and 39 (39 mod 4 = 3) gives west. This
// expects a non-negative kind.
Side FlowOf(int kind) {
  static constexpr Side kFlows[4] = {Side::kNorth, Side::kSouth, Side::kEast, Side::kWest};
  return kFlows[kind % 4];
}

bool IsRapidsEntrance(int kind) { return kind >= 66 && kind <= 68; }
bool IsHole(int kind) { return kind >= 69 && kind <= 71; }

// Grouped hazards collapse to the first kind of their group: 60-62 and 110-114 give 60, 63-65 and
// 115-118 give 63, and 211-214 give 211. The single hazards 17, 75, 78 and 210 are each their own
// class.
int HazardClass(int kind) {
  if ((kind >= 60 && kind <= 62) || (kind >= 110 && kind <= 114)) return 60;
  if ((kind >= 63 && kind <= 65) || (kind >= 115 && kind <= 118)) return 63;
  if (kind == 17 || kind == 75 || kind == 78 || kind == 210) return kind;
  if (kind >= 211 && kind <= 214) return 211;
  return 0;
}

bool IsItemLossKind(int kind) {
  return kind == 3 || kind == 188 || kind == 189 || kind == 208 || kind == 209;
}

// Kinds 26, 27 and 28 hold boat types 3, 5 and 4; every other kind gives 0.
int BoatTypeOfMooring(int kind) {
  switch (kind) {
    case 26: return 3;
    case 27: return 5;
    case 28: return 4;
    default: return 0;
  }
}

// There is no range check; the result is meaningful only for 26-28, which give 33-35, all of them
// still water.
int EmptyMooringOf(int kind) { return kind + 7; }

// The inverse of BoatTypeOfMooring for types 3 and 5. Every other type, 4 and unknown types alike,
// maps to 28.
int MooringOfBoatType(int boatType) {
  switch (boatType) {
    case 3: return 26;
    case 5: return 27;
    default: return 28;
  }
}

}  // namespace b3
