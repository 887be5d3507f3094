#pragma once

// The item content (content/items/*.tbl) read into the game's item and tackle tables.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/item_file.h"
#include "game/data/items.h"
#include "game/data/tackle.h"

namespace b3::datac {

struct ItemSource {
  ItemTable items = NewItemTable();
  // The bait kinds (0-31), rods, reels and motors of "d4.b3"; everything else as a new
  // table has it.
  TackleTables tackle = NewTackleTables();
  // Baits and lures: size in inches and tags for the reaction rules ("bait" or "lure" is
  // always there).
  std::array<double, kBaitLureCount> size{};
  std::array<std::vector<std::string>, kBaitLureCount> tags;
  // Where each item's row is ("content/items/items.tbl:12"), empty for items not listed.
  std::array<std::string, kItemCount> where;
};

// Reads items.tbl, baits.tbl, rods.tbl, reels.tbl and motors.tbl from `contentDir`/items.
// Throws ContentError naming the file and line of any fault, including a name or price
// that the text-mode reading of "d3.b3" would change.
ItemSource ReadItemSource(const std::filesystem::path& contentDir);

// Fails, naming the item, when a text-mode read of the item file would not give these
// items back exactly (a 0x1A byte, or 0x0D followed by 0x0A, in a name or a price).
void CheckItemFileReadsBack(const ItemSource& source);

}  // namespace b3::datac
