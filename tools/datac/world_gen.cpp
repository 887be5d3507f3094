// The worlds "w0.b3", "w1.b3" and "w2.b3" from content/worlds/*.txt. A world source holds
// settings lines, a legend (map character -> tile byte), one or more areas drawn as text,
// the 32 species, the store stock, holes and rapids:
//
//   slot 0                          # world-list slot: the identity byte and the file name
//   name "City Park Lake"           # also: author, store, regulations (at most 31 chars)
//   price 12.50 | grade 1 | motorLimit 5 | hours 6 20 | timeScale 1.0 | holeBase 0
//   fishOnlyOnce 0 | start X Y | tournamentStart X Y | secondBoat X Y (0 0: none)
//   takeout WWSS...                 # the walk from the takeout to the start (N S E W)
//   legend ... end                  # lines "C KIND  what it is"; KIND is the tile byte
//   area X0 Y0 [palette P] [sound S] ... end   # rows of map characters
//   species ... end                 # lines "SLOT BASE SIZEFACTOR MAXLENGTH "Name" [picture]"
//   stock 0-15 22 320-331 ...       # item numbers the store sells
//   hole "Name" ... end             # at X Y, capacity, activity, habitat, snag, scenery
//                                   # UP DOWN RIGHT LEFT, water, sound, weights SLOT:W ...,
//                                   # grid ... end (10 rows of 10), depths auto SHALLOW DEEP
//                                   # or depths ... end (10 rows of 10 feet, land negative)
//   rapids ... end                  # at X Y, runs DOWN UP LEFT RIGHT, grid ... end
//   ambient SET CODE:WEIGHT ...      # an ambient sound set of the world's own (200 and up),
//                                   # at most 32 entries: built-in sound codes 0-127 or the
//                                   # world's sounds 200 and up (an area's or hole's "sound SET")
//   worldSound FILE SLOT            # a world sound: slot 16-79 replaces that sound of the
//                                   # sound table, 0-15 is an ambient sound of that kind
#include "tools/datac/world_gen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "game/base/files.h"
#include "game/data/sound_table.h"
#include "game/data/world_file.h"
#include "game/data/world_list.h"
#include "tools/datac/generator.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

namespace {

using Legend = std::map<char, uint8_t>;

// The length counts the bytes of the word as written, at most 31.
std::string Text31(const SourceLine& l, size_t i) {
  const std::string& t = l.Word(i);
  if (t.size() > 31) l.Fail("text longer than 31 characters: " + t);
  return t;
}

uint8_t Byte(const SourceLine& l, size_t i) {
  const int v = l.Int(i);
  if (v < 0 || v > 255) l.Fail("value out of 0-255");
  return static_cast<uint8_t>(v);
}

// Land for a walker: kinds whose cells have no water depth in a hole.
bool IsWaterKind(uint8_t kind) {
  return (kind >= 14 && kind <= 15) || (kind >= 18 && kind <= 19) || (kind >= 24 && kind <= 78) ||
         (kind >= 107 && kind <= 127) || kind == 0 || (kind >= 194 && kind <= 197) || kind == 201 ||
         kind == 203 || (kind >= 214 && kind <= 227) || (kind >= 229 && kind <= 231);
}

// Turns rows of map characters into tile bytes through the legend, row by row. Leading spaces are
// dropped so rows can be indented, but the rest of each row must be exactly width characters.
std::vector<uint8_t> GridRows(const SourceLine& head, const std::vector<std::string>& rows,
                              const Legend& legend, size_t width, size_t height) {
  if (rows.size() != height) head.Fail("expected " + std::to_string(height) + " rows");
  std::vector<uint8_t> cells;
  for (size_t y = 0; y < height; ++y) {
    std::string row = rows[y];
    const size_t first = row.find_first_not_of(' ');
    row = first == std::string::npos ? "" : row.substr(first);
    if (row.size() != width)
      head.Fail("row " + std::to_string(y) + " is not " + std::to_string(width) + " wide");
    for (char c : row) {
      auto it = legend.find(c);
      if (it == legend.end()) head.Fail(std::string("map character not in the legend: ") + c);
      cells.push_back(it->second);
    }
  }
  return cells;
}

// A 10 x 10 grid drawn row by row, kept as cell (cx, cy) at cx * 10 + cy.
std::array<uint8_t, 100> Grid(const SourceLine& head, const std::vector<std::string>& rows,
                              const Legend& legend) {
  const auto cells = GridRows(head, rows, legend, 10, 10);
  std::array<uint8_t, 100> grid{};
  for (int cy = 0; cy < 10; ++cy)
    for (int cx = 0; cx < 10; ++cx)
      grid[GridSpot::CellIndex(cx, cy)] = cells[static_cast<size_t>(cy * 10 + cx)];
  return grid;
}

// Depths that grow from `shallow` beside the land to `deep` four cells out.
std::array<float, 100> AutoDepths(const std::array<uint8_t, 100>& cells, double shallow, double deep) {
  std::array<float, 100> depths{};
  // Land cells get depth -1. Each water cell finds the straight-line distance to the nearest land
  // cell, starting from 6 when the grid has no land.
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy) {
      const int i = GridSpot::CellIndex(cx, cy);
      if (!IsWaterKind(cells[i])) {
        depths[i] = -1.0f;
        continue;
      }
      double nearest = 6.0;
      for (int lx = 0; lx < 10; ++lx)
        for (int ly = 0; ly < 10; ++ly)
          if (!IsWaterKind(cells[GridSpot::CellIndex(lx, ly)]))
            nearest = std::min(nearest, std::hypot(lx - cx, ly - cy));
      // t is 0 beside land (distance 1) and reaches 1 at distance 5. With shallow 2 and deep 10,
      // distance 2 gives 4, distance 3 gives 6, and distance 5 or more gives 10. The result is
      // rounded to the nearest half, so a diagonal neighbour at 1.414 gives 2.83, which becomes
      // 3.0.
      const double t = std::min(1.0, (nearest - 1.0) / 4.0);
      depths[i] = static_cast<float>(std::round((shallow + (deep - shallow) * std::max(0.0, t)) * 2.0) / 2.0);
    }
  return depths;
}

// Ten rows of ten numbers are read with >> in reading order; extra numbers at the end of a row are
// ignored.
std::array<float, 100> ExplicitDepths(const SourceLine& head, const std::vector<std::string>& rows) {
  if (rows.size() != 10) head.Fail("depths need 10 rows");
  std::array<float, 100> depths{};
  for (int cy = 0; cy < 10; ++cy) {
    std::istringstream s(rows[static_cast<size_t>(cy)]);
    for (int cx = 0; cx < 10; ++cx) {
      float d;
      if (!(s >> d)) head.Fail("depth row " + std::to_string(cy) + " needs 10 numbers");
      depths[GridSpot::CellIndex(cx, cy)] = d;
    }
  }
  return depths;
}

void ReadSpot(const std::vector<SourceLine>& lines, size_t& at, const Legend& legend, Hole* hole,
              Rapids* rapids) {
  const SourceLine& head = lines[at];
  // A hole and a rapids share the GridSpot fields, so the common settings write through spot and
  // the others check which pointer is set.
  GridSpot& spot = hole ? static_cast<GridSpot&>(*hole) : static_cast<GridSpot&>(*rapids);
  if (hole) hole->name = Text31(head, 1);
  bool haveGrid = false, haveDepths = false;
  std::pair<double, double> autoDepth{-1, -1};
  for (++at; at < lines.size(); ++at) {
    const SourceLine& l = lines[at];
    if (l.words.empty()) continue;
    const std::string& key = l.words[0];
    if (key == "end") break;
    if (key == "at") {
      // The check after the loop takes a stored x of 0 as a missing "at" line.
      spot.x = l.Int(1) + 1;  // stored as map position + 1
      spot.y = l.Int(2) + 1;
    } else if (key == "grid") {
      // ReadBlock consumes the grid's rows and leaves at on their "end", so the loop goes on after
      // it.
      spot.cells = Grid(l, ReadBlock(lines, at), legend);
      haveGrid = true;
    } else if (key == "palette") {
      spot.palette = Byte(l, 1);
    } else if (rapids && key == "runs") {
      for (size_t i = 0; i < 4; ++i) rapids->runFlags[i] = Byte(l, i + 1);
    } else if (hole && key == "capacity") {
      hole->capacity = static_cast<int8_t>(l.Int(1));
    } else if (hole && key == "activity") {
      hole->activity = static_cast<float>(l.Number(1));
    } else if (hole && key == "habitat") {
      hole->habitatValue = static_cast<float>(l.Number(1));
    } else if (hole && key == "snag") {
      hole->snagChance = static_cast<float>(l.Number(1));
    } else if (hole && key == "scenery") {
      for (size_t i = 0; i < 4; ++i) hole->holeExtra[i] = Byte(l, i + 1);
    } else if (hole && key == "water") {
      hole->holeExtraA = Byte(l, 1);
    } else if (hole && key == "sound") {
      hole->holeExtraB = Byte(l, 1);
    } else if (hole && key == "weights") {
      // Each weights line starts from a fresh WeightTable, so a later weights line replaces an
      // earlier one instead of adding to it.
      hole->speciesWeights = WeightTable{};
      for (size_t i = 1; i < l.words.size(); ++i) {
        const std::string& w = l.words[i];
        const size_t colon = w.find(':');
        if (colon == std::string::npos) l.Fail("weight must look like SLOT:WEIGHT");
        SourceLine parts = l;
        parts.words = {w.substr(0, colon), w.substr(colon + 1)};
        const int slot = parts.Int(0);
        if (slot < 0 || slot > 31) l.Fail("species slot out of 0-31");
        hole->speciesWeights.weights[static_cast<size_t>(slot)] = static_cast<float>(parts.Number(1));
      }
    } else if (hole && key == "depths") {
      // "depths auto S D" only records the two values. The depths are computed after the loop,
      // once the grid, which may come later in the block, is known.
      if (l.words.size() > 1 && l.words[1] == "auto") {
        autoDepth = {l.Number(2), l.Number(3)};
      } else {
        hole->depths = ExplicitDepths(l, ReadBlock(lines, at));
      }
      haveDepths = true;
    } else {
      l.Fail("unknown " + std::string(hole ? "hole" : "rapids") + " setting " + key);
    }
  }
  // Running out of lines means the block's own "end" never came.
  if (at == lines.size()) head.Fail("block without \"end\"");
  if (!haveGrid || spot.x == 0) head.Fail("a hole or rapids needs \"at\" and a grid");
  if (hole && !haveDepths) head.Fail("a hole needs depths");
  if (hole && autoDepth.first >= 0) hole->depths = AutoDepths(hole->cells, autoDepth.first, autoDepth.second);
}

// The area's width comes from its first row after leading spaces, and every other row must match
// it.
void ReadArea(const std::vector<SourceLine>& lines, size_t& at, const Legend& legend, World& world) {
  const SourceLine head = lines[at];
  MapArea a;
  a.x0 = head.Int(1);
  a.y0 = head.Int(2);
  // Optional settings after X0 Y0 are read as name and value pairs.
  for (size_t i = 3; i + 1 < head.words.size(); i += 2) {
    if (head.words[i] == "palette")
      a.palette = Byte(head, i + 1);
    else if (head.words[i] == "sound")
      a.areaFlag = Byte(head, i + 1);
    else
      head.Fail("unknown area setting " + head.words[i]);
  }
  const auto rows = ReadBlock(lines, at);
  if (rows.empty()) head.Fail("an area needs rows");
  std::string first = rows[0];
  first.erase(0, first.find_first_not_of(' '));
  a.width = static_cast<int32_t>(first.size());
  a.height = static_cast<int32_t>(rows.size());
  const auto cells = GridRows(head, rows, legend, first.size(), rows.size());
  // All areas append their tiles to one shared list, and tileOffset is 1-based. The first area
  // starts at 1, and after a 20 x 10 first area the second starts at 201.
  a.tileOffset = static_cast<int32_t>(world.tiles.size()) + 1;
  world.tiles.insert(world.tiles.end(), cells.begin(), cells.end());
  world.areas.push_back(a);
}

void ReadStock(const SourceLine& l, World& world) {
  for (size_t i = 1; i < l.words.size(); ++i) {
    const std::string& w = l.words[i];
    const size_t dash = w.find('-');
    SourceLine r = l;
    // A word without '-' is a single item, so "22" becomes the range 22 to 22.
    r.words = {w.substr(0, dash), dash == std::string::npos ? w : w.substr(dash + 1)};
    const int first = r.Int(0), last = r.Int(1);
    if (first < 0 || last > 511 || first > last) l.Fail("item numbers must lie in 0-511");
    for (int item = first; item <= last; ++item) world.storeStock[static_cast<size_t>(item)] = 1;
  }
}

void ReadSpecies(const std::vector<SourceLine>& lines, size_t& at, World& world) {
  // seen catches a slot given twice and, after the loop, any slot never given; slots may appear in
  // any order.
  std::vector<bool> seen(World::kSpeciesCount);
  for (++at; at < lines.size(); ++at) {
    const SourceLine& l = lines[at];
    if (l.words.empty()) continue;
    if (l.words[0] == "end") break;
    const int slot = l.Int(0);
    if (slot < 0 || slot >= static_cast<int>(World::kSpeciesCount) || seen[static_cast<size_t>(slot)])
      l.Fail("species slot missing, out of 0-31 or given twice");
    seen[static_cast<size_t>(slot)] = true;
    WorldSpecies& s = world.species[static_cast<size_t>(slot)];
    s.baseSpecies = Byte(l, 1);
    if (s.baseSpecies > 63) l.Fail("base species out of 0-63");
    s.sizeFactor = static_cast<float>(l.Number(2));
    s.maxLength = static_cast<float>(l.Number(3));
    s.name = Text31(l, 4);
    if (l.words.size() > 5) s.pictureName = l.Word(5);
  }
  // lines[at - 1] is the line before the closing "end", or the last line when there is none, so
  // the message points into the species block.
  if (std::find(seen.begin(), seen.end(), false) != seen.end())
    lines[at - 1].Fail("a world needs all 32 species slots");
}

// One of the world's own ambient sets: its weights and codes are the world's weight tables
// 2 x (SET - 200) and the next.
void ReadAmbientSet(const SourceLine& l, World& world) {
  const int set = l.Int(1);
  if (set < 200 || set > 255) l.Fail("a world's own ambient set is numbered 200-255");
  if (l.words.size() < 3 || l.words.size() > 34) l.Fail("an ambient set has 1 to 32 entries CODE:WEIGHT");
  // Set 200 uses tables 0 and 1, and set 205 uses tables 10 and 11. The list grows as needed, and
  // any tables it skips keep their default values.
  const size_t table = 2 * static_cast<size_t>(set - 200);
  if (world.weightTables.size() < table + 2) world.weightTables.resize(table + 2);
  WeightTable& weights = world.weightTables[table];
  WeightTable& codes = world.weightTables[table + 1];
  // Both tables are reset, so a repeated ambient line for the same set replaces the earlier one.
  weights = codes = WeightTable{};
  for (size_t i = 2; i < l.words.size(); ++i) {
    const std::string& w = l.words[i];
    const size_t colon = w.find(':');
    if (colon == std::string::npos) l.Fail("an ambient entry must look like CODE:WEIGHT");
    SourceLine parts = l;
    parts.words = {w.substr(0, colon), w.substr(colon + 1)};
    const int code = parts.Int(0);
    if (code < 0 || code > 255 || (code >= 128 && code < 200))
      l.Fail("ambient sound code out of 0-127, 200-255");
    // The entry in word k + 2 stores its code and its weight at the same index k of the two
    // tables.
    codes.weights[i - 2] = static_cast<float>(code);
    weights.weights[i - 2] = static_cast<float>(parts.Number(1));
  }
}

void ReadWorldSound(const SourceLine& l, World& world) {
  WorldSound sound;
  sound.fileName = l.Word(1);
  if (sound.fileName.size() > 63 || !IsPlainSoundFileName(sound.fileName))
    l.Fail("a world sound is a plain file name of at most 63 characters");
  sound.slot = Byte(l, 2);
  if (sound.slot > 79) l.Fail("a world sound's slot is 0-79");
  if (world.sounds.size() >= World::kMaxListCount) l.Fail("more than 127 world sounds");
  world.sounds.push_back(sound);
}

// Each N, S, E or W character becomes one step byte. All words after "takeout" are read, so the
// walk may be split by blanks.
std::vector<uint8_t> TakeoutPath(const SourceLine& l) {
  std::vector<uint8_t> path;
  for (size_t i = 1; i < l.words.size(); ++i)
    for (char c : l.words[i]) {
      switch (c) {
        case 'W': path.push_back(37); break;
        case 'N': path.push_back(38); break;
        case 'E': path.push_back(39); break;
        case 'S': path.push_back(40); break;
        default: l.Fail("takeout steps are N, S, E and W");
      }
    }
  return path;
}

}  // namespace

// Reads the source top to bottom and dispatches on each line's first word. Block readers advance
// at themselves and leave it on their "end", so the loop's ++at steps past it. The legend must
// come before any area, hole or rapids, since those map their characters through it as they are
// read.
World BuildWorld(const std::filesystem::path& source) {
  const auto lines = ReadSourceLines(source);
  World world;
  // Clears whatever areas a fresh World holds, so the emptiness check below counts only areas from
  // the source.
  world.areas.clear();
  Legend legend;
  int slot = -1;
  for (size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& l = lines[at];
    if (l.words.empty()) continue;
    const std::string& key = l.words[0];
    if (key == "slot") {
      slot = l.Int(1);
      if (slot < 0 || slot >= static_cast<int>(kWorldList.size())) l.Fail("no such world-list slot");
      // The slot sets the identity byte, and WriteWorlds then checks that it matches the file's
      // own number.
      world.identity = ExpectedWorldIdentity(static_cast<size_t>(slot));
    } else if (key == "name") {
      world.name = Text31(l, 1);
    } else if (key == "author") {
      world.author = Text31(l, 1);
    } else if (key == "store") {
      world.storeName = Text31(l, 1);
    } else if (key == "regulations") {
      world.regulations = Text31(l, 1);
    } else if (key == "price") {
      world.price = static_cast<float>(l.Number(1));
    } else if (key == "grade") {
      world.valueGrade = Byte(l, 1);
    } else if (key == "motorLimit") {
      world.motorLimit = l.Int(1);
    } else if (key == "hours") {
      world.allowedFrom = Byte(l, 1);
      world.allowedTo = Byte(l, 2);
    } else if (key == "timeScale") {
      world.timeScale = static_cast<float>(l.Number(1));
    } else if (key == "holeBase") {
      world.holeBase = Byte(l, 1);
    } else if (key == "fishOnlyOnce") {
      world.fishOnlyOnce = Byte(l, 1);
    } else if (key == "start") {
      world.startX = l.Int(1);
      world.startY = l.Int(2);
    } else if (key == "tournamentStart") {
      world.tournamentStartX = l.Int(1);
      world.tournamentStartY = l.Int(2);
    } else if (key == "secondBoat") {
      world.secondBoatX = l.Int(1);
      world.secondBoatY = l.Int(2);
    } else if (key == "takeout") {
      world.takeoutPath = TakeoutPath(l);
    } else if (key == "legend") {
      for (++at; at < lines.size() && !(lines[at].words.size() == 1 && lines[at].words[0] == "end"); ++at) {
        const std::string& raw = lines[at].raw;
        const size_t first = raw.find_first_not_of(' ');
        // Legend lines are read from raw text because a map character may be any non-space
        // character. A line starting with '#' is a comment, so '#' cannot be a map character.
        if (first == std::string::npos || raw[first] == '#') continue;
        SourceLine entry = lines[at];
        entry.words.assign(1, raw.substr(first + 1));
        std::istringstream rest(raw.substr(first + 1));
        std::string kind;
        rest >> kind;
        entry.words = {kind};
        // The first character is the map character and the next word is its tile byte, so "~ 24
        // anything" maps '~' to 24. A later line for the same character overrides the earlier one.
        legend[raw[first]] = Byte(entry, 0);
      }
    } else if (key == "area") {
      ReadArea(lines, at, legend, world);
    } else if (key == "species") {
      ReadSpecies(lines, at, world);
    } else if (key == "stock") {
      ReadStock(l, world);
    } else if (key == "hole") {
      Hole h;
      ReadSpot(lines, at, legend, &h, nullptr);
      world.holes.push_back(h);
    } else if (key == "ambient") {
      ReadAmbientSet(l, world);
    } else if (key == "worldSound") {
      ReadWorldSound(l, world);
    } else if (key == "rapids") {
      Rapids r;
      ReadSpot(lines, at, legend, nullptr, &r);
      world.rapids.push_back(r);
    } else {
      l.Fail("unknown world setting " + key);
    }
  }
  // Without a slot the world has no identity, so a source must name one.
  if (slot < 0) throw ContentError(source.string() + ": a world needs its slot");
  if (world.areas.empty()) throw ContentError(source.string() + ": a world needs an area");
  // A world with one area always starts it at the first tile.
  world.areaCount = static_cast<int8_t>(world.areas.size());
  if (world.holes.size() > World::kMaxListCount || world.rapids.size() > World::kMaxListCount)
    throw ContentError(source.string() + ": more than 127 holes or rapids");
  for (size_t i = 0; i < world.holes.size(); ++i) {
    const Hole& h = world.holes[i];
    // Hole and rapids positions are stored one higher than map positions, so 1 is subtracted
    // before looking up the tile under them.
    const uint8_t kind = TileAt(world, h.x - 1, h.y - 1);
    // A hole must stand on a tile of kind 69-71 inside some area; a rapids below needs kind 66-68.
    if (kind < 69 || kind > 71 || AreaAt(world, h.x - 1, h.y - 1) < 0)
      throw ContentError(source.string() + ": hole \"" + h.name + "\" does not stand on a hole tile");
  }
  for (const Rapids& r : world.rapids) {
    const uint8_t kind = TileAt(world, r.x - 1, r.y - 1);
    if (kind < 66 || kind > 68)
      throw ContentError(source.string() + ": a rapids does not stand on a rapids tile");
  }
  return world;
}

namespace {

// Builds and writes every world-list slot in order, and the first failure stops with a
// ContentError.
void WriteWorlds(const GeneratorContext& context) {
  for (size_t slot = 0; slot < kWorldList.size(); ++slot) {
    // Slot n is read from worlds/wn.txt, such as w1.txt, and written under the file name the world
    // list gives for that slot.
    const auto source = context.contentDir / "worlds" / (std::string("w") + std::to_string(slot) + ".txt");
    const World world = BuildWorld(source);
    // A source whose slot line names a slot other than its file number is refused, so each output
    // file carries the identity of its own slot.
    if (world.identity != ExpectedWorldIdentity(slot))
      throw ContentError(source.string() + ": the world's slot must be " + std::to_string(slot));
    std::string error;
    if (!WriteFileAtomically(context.outDir / kWorldList[slot].fileName, WriteWorld(world), &error))
      throw ContentError(std::string(kWorldList[slot].fileName) + ": " + error);
  }
}

}  // namespace

B3_DATA_GENERATOR("worlds", WriteWorlds);

}  // namespace b3::datac
