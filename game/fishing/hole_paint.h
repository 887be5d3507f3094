#pragma once

// The at-hole screen (modes 2000-2099 and casting, 2100): the hole's grid from above with
// the angler, lit by the hour, the rig panel, the clock and the status line.

#include <array>
#include <string>

#include "game/data/character.h"
#include "game/data/session_record.h"
#include "game/data/world.h"
#include "game/fishing/hole_visit.h"
#include "game/graphics/sprite.h"
#include "game/platform/surface.h"

namespace b3 {

struct Catalogue;

// The part of the grid that is lit at `hour` round the angler's cell: columns and rows,
// inclusive.
struct LitCells {
  int firstColumn, lastColumn, firstRow, lastRow;
  bool operator==(const LitCells&) const = default;
};
LitCells HoleLitCells(int hour, int column, int row);

// What a paint of the at-hole screen shows.
struct HoleScreenView {
  const World& world;
  const Hole& hole;
  const HoleVisit& visit;
  const SessionRecord& session;
  const CharacterRecord& character;
  const Catalogue& catalogue;
  float timeOfDay = 12.0f;
  // The picture each cell shows now (c * 10 + r, null for none) and the angler's picture.
  std::array<const Surface*, 100> cells{};
  const Surface* angler = nullptr;
  const Surface* anglerMask = nullptr;
};

void PaintHoleScreen(Surface& surface, const HoleScreenView& view);

}  // namespace b3
