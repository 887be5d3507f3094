#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// The worlds of the "Choose World" list, in list order. A world file loaded into a slot
// must carry the slot's identity byte.
struct WorldListEntry {
  const char* name;
  const char* fileName;
  uint8_t identity;
};

inline constexpr std::array<WorldListEntry, 3> kWorldList = {{
    {"City Park Lake", "w0.b3", 147},
    {"Local Bass Lakes", "w1.b3", 148},
    {"Medium-Sized River", "w2.b3", 149},
}};

// The default world: slot 0.
inline constexpr const char* kDefaultWorldFile = "w0.b3";

inline constexpr uint8_t ExpectedWorldIdentity(size_t slot) { return kWorldList[slot].identity; }

}  // namespace b3
