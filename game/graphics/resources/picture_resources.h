#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace b3 {

// The program's fish pictures by base species 0-63.
inline constexpr std::array<int, 64> kFishResourceNumbers = {
    209, 210, 221, 232, 241, 246, 247, 248, 249, 250, 211, 212, 213, 214, 215, 216,
    217, 218, 219, 220, 222, 223, 224, 225, 226, 227, 229, 228, 230, 231, 233, 260,
    251, 234, 235, 236, 237, 238, 239, 240, 242, 243, 244, 245, 252, 261, 262, 274,
    266, 263, 267, 268, 275, 276, 277, 278, 279, 264, 269, 265, 280, 281, 282, 283,
};

// The program's bait and lure pictures by bait sprite slot 0-31 (slot 0 is also the
// picture of a stolen bait; slots 10 and 19 show the same picture).
inline constexpr std::array<int, 32> kBaitResourceNumbers = {
    270, 311, 271, 272, 293, 295, 296, 300, 305, 309, 273, 285, 286, 287, 288, 291,
    292, 297, 298, 273, 299, 301, 302, 304, 306, 307, 308, 294, 310, 289, 290, 303,
};

// A bitmap compiled into the program: the bytes of a bitmap file under its resource number.
struct PictureResourceEntry {
  int number;
  const uint8_t* data;
  size_t size;
};

// The pictures the data compiler generates from content/fish and content/baits.
std::span<const PictureResourceEntry> FishPictureResources();
std::span<const PictureResourceEntry> BaitPictureResources();

// The bitmap file bytes of a resource number, or an empty span when there is none.
std::span<const uint8_t> PictureResource(int number);

}  // namespace b3
