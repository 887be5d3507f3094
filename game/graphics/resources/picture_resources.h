#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace b3 {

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
