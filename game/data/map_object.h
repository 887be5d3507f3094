#pragma once

#include <cstdint>

namespace b3 {

// Something standing on the map besides the terrain: a parked boat or another
// tournament player's marker.
struct MapObject {
  static constexpr uint8_t kRemoved = 0;
  static constexpr uint8_t kPlayerOnFoot = 6;
  static constexpr uint8_t kPlayerInBoat = 12;
  static constexpr int32_t kRemovedPosition = 4700;

  uint8_t kind = kRemoved;  // 3, 4, 5 a parked boat of that type; 6, 12 a player marker
  int32_t picture = 0;      // 10000 + kind when made; then the current object picture
  int32_t x = 0;
  int32_t y = 0;
  int32_t cellColumn = -1;  // the object's cell in the 16 x 12 map view, -1 outside it
  int32_t cellRow = -1;

  bool operator==(const MapObject&) const = default;
};

}  // namespace b3
