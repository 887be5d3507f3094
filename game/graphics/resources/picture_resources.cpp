/*
 * Looks a resource number up in the fish entries, then the bait entries; the first match is
 * returned.
 */
#include "game/graphics/resources/picture_resources.h"

namespace b3 {

std::span<const uint8_t> PictureResource(int number) {
  for (auto list : {FishPictureResources(), BaitPictureResources()})
    for (const PictureResourceEntry& e : list)
      if (e.number == number) return {e.data, e.size};
  return {};
}

}  // namespace b3
