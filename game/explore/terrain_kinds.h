#pragma once

#include <cstdint>

// What a terrain kind code (0-255, the kind byte of a terrain frame) means for moving on the
// map: who may enter it, still water, currents, hazards, tiles that cost the angler his
// tackle, and the shore tiles that are closed on some of their sides.
namespace b3 {

// The four sides of a tile, and the arrow key that moves through each.
enum class Side { kNorth, kSouth, kEast, kWest };

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyEnterExit = 69;  // 'E'
constexpr int kKeyMotor = 77;      // 'M'

constexpr bool IsArrowKey(int key) { return key >= kKeyLeft && key <= kKeyDown; }
// The side an arrow key leaves a tile through.
Side SideOfKey(int key);
Side Opposite(Side side);

bool EnterableOnFoot(int kind);
bool EnterableByBoat(int kind);
// Closed sides of the shore, bank, pier and channel tiles (128-187, 192, 193).
bool SideClosed(int kind, Side side, bool inBoat);

// Still water: an angler may step out of his boat here.
bool IsStillWater(int kind);
// Water for someone walking into a hole from its edge.
bool IsWaterForWalkers(int kind);

// Current: 36-47 slow, 48-59 fast; the flow runs north, south, east, west for kind mod 4 =
// 0, 1, 2, 3.
bool IsCurrent(int kind);
bool IsFastCurrent(int kind);
Side FlowOf(int kind);

bool IsRapidsEntrance(int kind);  // 66-68
bool IsHole(int kind);            // 69-71
// The hazard class of a kind, 0 for no hazard.
int HazardClass(int kind);
bool IsItemLossKind(int kind);

// Moored boats (26, 27, 28 hold a boat of type 3, 5, 4) and the empty moorings they leave.
int BoatTypeOfMooring(int kind);      // 0 when the kind is no moored boat
int EmptyMooringOf(int kind);         // 33, 34, 35 for 26, 27, 28
int MooringOfBoatType(int boatType);  // 26, 28, 27 for 3, 4, 5

}  // namespace b3
