/*
 * Decodes a world file image into a World. A plain 32-bit start marker comes first, then a body
 * read through a ScrambledReader that wraps the same plain reader, then a plain end marker.
 * ReadBody calls one reader per section in fixed file order, so the order of calls and of fields
 * inside each reader is the file layout. Count-driven loops stop once the reader reports failure.
 * Counts that would grow a table past its limit or allocate past the bytes left are refused before
 * anything is read.
 */
#include "game/data/world_file.h"

#include <array>
#include <cstdint>

#include "game/base/files.h"
#include "game/data/scrambled_io.h"

namespace b3 {

namespace {

// One-byte counts are signed: above 127 means none.
int SignedCount(uint8_t byte) { return byte > 127 ? 0 : byte; }

// A fixed text field read from raw characters: up to the first zero, at most n - 1.
std::string TextOf(const char* chars, size_t n) {
  // Scans for a zero but stops one short of n, so a 32-byte field with no zero still gives at most
  // 31 characters.
  size_t len = 0;
  while (len + 1 < n && chars[len] != 0) ++len;
  return std::string(chars, len);
}

// The 10 x 10 grids are stored row by row (cy outer, cx inner) while kept as cx * 10 + cy.
template <typename T, typename ReadFn>
void ReadGrid(std::array<T, 100>& grid, ReadFn read) {
  // File order differs from memory order: the second value read (cy 0, cx 1) lands at index 10,
  // and the eleventh (cy 1, cx 0) at index 1.
  for (int cy = 0; cy < 10; ++cy)
    for (int cx = 0; cx < 10; ++cx) grid[GridSpot::CellIndex(cx, cy)] = read();
}

void ReadNames(ScrambledReader& in, World& world) {
  char name[32] = {}, author[32] = {};
  // The two names are interleaved one byte each and stored from their last character down, so the
  // first two bytes read are name[31] and author[31].
  for (int i = 31; i >= 0; --i) {
    name[i] = static_cast<char>(in.U8());
    author[i] = static_cast<char>(in.U8());
  }
  name[31] = 0;
  world.name = TextOf(name, 32);
  world.author = TextOf(author, 32);
}

WorldError ReadAreas(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  world.areaCount = static_cast<int8_t>(count);
  world.timeScale = in.F32();
  int64_t tileCount = 0;
  for (int k = 0; k < count && !in.Failed(); ++k) {
    MapArea a;
    a.height = in.I32();
    a.width = in.I32();
    a.tileOffset = in.I32();
    a.palette = in.Plain().U8();
    a.x0 = in.I32();
    a.y0 = in.I32();
    a.areaFlag = in.Plain().U8();
    // With a single area its tiles always start at the first tile, whatever offset the file gives.
    // Offsets below 1 are also forced to 1.
    if (a.tileOffset < 1 || count == 1) a.tileOffset = 1;
    if (a.width < 0 || a.height < 0) return kWorldBadEnd;
    // Width times height is computed in 64 bits, so each product and the running sum stay exact
    // before the INT32_MAX check.
    tileCount += static_cast<int64_t>(a.width) * a.height;
    // No file holds that many tiles; stopping here also keeps the sum from overflowing.
    if (tileCount > INT32_MAX) return kWorldBadEnd;
    world.areas.push_back(a);
  }
  // Checks that enough plain bytes remain before resizing, so a bad count cannot allocate a huge
  // tile vector.
  if (in.Failed() || !in.Plain().Has(static_cast<size_t>(tileCount))) return kWorldBadEnd;
  world.tiles.resize(static_cast<size_t>(tileCount));
  in.Bytes(world.tiles.data(), world.tiles.size());
  // Every area's tiles must lie inside the tile block, or look-ups would read past it.
  for (const MapArea& a : world.areas) {
    // Example: areas of 3 x 2 from tile 1 and 2 x 2 from tile 7 need 6 and 7 - 1 + 4 = 10 tiles,
    // which fits a block of 10; an offset of 8 would need 11 and is refused.
    if (a.tileOffset - 1 + static_cast<int64_t>(a.width) * a.height > tileCount) return kWorldBadEnd;
  }
  return kWorldOk;
}

void ReadRapids(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  for (int i = 0; i < count && !in.Failed(); ++i) {
    Rapids r;
    r.x = in.I32();
    // The four run flags sit between x and y in the file.
    for (auto& f : r.runFlags) f = in.U8();
    r.y = in.I32();
    ReadGrid(r.cells, [&] { return in.U8(); });
    world.rapids.push_back(r);
  }
}

void ReadSounds(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  for (int i = 0; i < count && !in.Failed(); ++i) {
    WorldSound s;
    s.fileName = in.Text(64);
    s.slot = in.U8();
    world.sounds.push_back(s);
  }
}

void ReadSpecies(ScrambledReader& in, World& world) {
  for (int i = 31; i >= 0; --i) {
    WorldSpecies& s = world.species[static_cast<size_t>(i)];
    s.sizeFactor = in.F32();
    // Only the base species byte goes through the plain reader. The other fields of each slot use
    // the scrambled one. Slots are read from 31 down to 0.
    s.baseSpecies = in.Plain().U8();
    s.name = in.Text(32);
    s.pictureName = in.Text(64);
    s.maxLength = in.F32();
  }
}

WorldError ReadTakeoutPath(ScrambledReader& in, World& world) {
  const int32_t length = in.I32();
  // A zero or negative length means the world has no takeout path.
  if (length <= 0) return kWorldOk;
  // As with the tiles, the length is checked against the bytes left before the vector is resized.
  if (!in.Plain().Has(static_cast<size_t>(length))) return kWorldBadEnd;
  world.takeoutPath.resize(static_cast<size_t>(length));
  in.Bytes(world.takeoutPath.data(), world.takeoutPath.size());
  return kWorldOk;
}

void ReadWeightTable(ScrambledReader& in, WeightTable& table) {
  for (float& w : table.weights) w = in.F32();
}

void ReadWeightTables(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  for (int i = 0; i < count && !in.Failed(); ++i) {
    WeightTable t;
    ReadWeightTable(in, t);
    world.weightTables.push_back(t);
  }
}

void ReadStartPositions(ScrambledReader& in, World& world) {
  // File order here differs from the field order: tournament X, start X, start Y, second boat Y,
  // tournament Y, second boat X.
  world.tournamentStartX = in.I32();
  world.startX = in.I32();
  world.startY = in.I32();
  world.secondBoatY = in.I32();
  world.tournamentStartY = in.I32();
  world.secondBoatX = in.I32();
}

void ReadHoles(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  for (int i = 0; i < count && !in.Failed(); ++i) {
    Hole h;
    h.snagChance = in.F32();
    h.x = in.I32();
    h.y = in.I32();
    ReadGrid(h.cells, [&] { return in.U8(); });
    h.name = in.Text(32);
    h.activity = in.F32();
    h.habitatValue = in.F32();
    // Capacity is a signed byte.
    h.capacity = in.I8();
    ReadWeightTable(in, h.speciesWeights);
    ReadGrid(h.depths, [&] { return in.F32(); });
    h.holeExtraB = in.U8();
    h.palette = in.U8();
    for (auto& code : h.holeExtra) code = in.U8();
    h.holeExtraA = in.U8();
    world.holes.push_back(h);
  }
}

WorldError ReadTerrainTypes(ScrambledReader& in, TerrainSet& set) {
  const int32_t count = in.I32();
  if (count <= 0) return kWorldOk;
  // Refused before any type is read. Unlike the one-byte counts, this 32-bit count needs no sign
  // rule, because values of zero or less already returned.
  if (static_cast<size_t>(count) > TerrainSet::kMaxTypes) return kWorldNoMemory;
  for (int32_t i = 0; i < count && !in.Failed(); ++i) {
    TerrainType t;
    t.moveTime = in.F32();
    t.terrainParam = in.I32();
    // The frame count is a signed byte, so 128 to 255 give no frames.
    const int frames = SignedCount(in.U8());
    if (static_cast<size_t>(frames) > TerrainType::kMaxFrames) return kWorldNoMemory;
    for (int f = 0; f < frames; ++f) {
      Frame frame;
      frame.pictureIndex = in.I32();
      frame.kind = in.U8();
      t.frames.push_back(frame);
    }
    set.types.push_back(std::move(t));
  }
  return kWorldOk;
}

WorldError ReadPalettes(ScrambledReader& in, TerrainSet& set) {
  // The palette count byte is read unscrambled.
  const int count = SignedCount(in.Plain().U8());
  if (static_cast<size_t>(count) > TerrainSet::kMaxPalettes) return kWorldNoMemory;
  for (int i = 0; i < count && !in.Failed(); ++i) {
    Palette p;
    for (auto& e : p.entries) e = in.I32();
    set.palettes.push_back(p);
  }
  return kWorldOk;
}

WorldError ReadPictures(ScrambledReader& in, TerrainSet& set) {
  const int32_t count = in.I32();
  if (count <= 0) return kWorldOk;
  if (static_cast<size_t>(count) > TerrainSet::kMaxPictures) return kWorldNoMemory;
  // All pictures have a fixed pixel count, so one check covers the whole block before it is
  // allocated.
  if (!in.Plain().Has(static_cast<size_t>(count) * Picture::kPixelCount)) return kWorldBadEnd;
  set.pictures.resize(static_cast<size_t>(count));
  for (auto& p : set.pictures) in.Bytes(p.pixels.data(), p.pixels.size());
  return kWorldOk;
}

WorldError ReadMaskedPictures(ScrambledReader& in, TerrainSet& set) {
  // Only the low byte of a 32-bit count is used. For example, 0x101 reads one masked picture.
  const int count = static_cast<int>(in.U32() & 0xFF);  // only the low byte counts
  if (static_cast<size_t>(count) > TerrainSet::kMaxMaskedPictures) return kWorldNoMemory;
  for (int i = 0; i < count && !in.Failed(); ++i) {
    MaskedPicture m;
    m.transparent = in.U8();
    in.Bytes(m.pixels.data(), m.pixels.size());
    set.maskedPictures.push_back(m);
  }
  return kWorldOk;
}

void ReadPictureNames(ScrambledReader& in, World& world) {
  const int count = SignedCount(in.U8());
  for (int i = 0; i < count && !in.Failed(); ++i) world.pictureNames.push_back(in.Text(64));
}

WorldError ReadBody(ScrambledReader& in, World& world) {
  ReadNames(in, world);
  world.price = in.F32();
  world.fishOnlyOnce = in.U8();
  world.identity = in.Plain().U8();
  world.storeName = in.Text(32);
  in.Bytes(world.storeStock.data(), world.storeStock.size());
  world.holeBase = in.Plain().U8();
  // Failure is checked between sections so a short file stops before the checks inside the next
  // section. The return value of each section reader that can refuse a count is passed on
  // unchanged.
  if (in.Failed()) return kWorldBadEnd;
  if (WorldError r = ReadAreas(in, world); r != kWorldOk) return r;
  world.valueGrade = in.U8();
  world.motorLimit = in.I32();
  world.allowedTo = in.U8();
  world.allowedFrom = in.U8();
  world.regulations = in.Text(32);
  ReadRapids(in, world);
  ReadSounds(in, world);
  ReadSpecies(in, world);
  if (in.Failed()) return kWorldBadEnd;
  if (WorldError r = ReadTakeoutPath(in, world); r != kWorldOk) return r;
  ReadWeightTables(in, world);
  ReadStartPositions(in, world);
  ReadHoles(in, world);
  if (in.Failed()) return kWorldBadEnd;
  if (WorldError r = ReadTerrainTypes(in, world.terrain); r != kWorldOk) return r;
  if (WorldError r = ReadPalettes(in, world.terrain); r != kWorldOk) return r;
  if (WorldError r = ReadPictures(in, world.terrain); r != kWorldOk) return r;
  if (WorldError r = ReadMaskedPictures(in, world.terrain); r != kWorldOk) return r;
  ReadPictureNames(in, world);
  return in.Failed() ? kWorldBadEnd : kWorldOk;
}

}  // namespace

WorldError ReadWorld(const std::vector<uint8_t>& bytes, World& world) {
  ByteReader plain(bytes);
  // A bad start marker is reported before any body byte is read.
  if (plain.I32() != kWorldStartMarker) return kWorldBadStart;
  ScrambledReader in(plain, ScrambledFile::World);
  if (WorldError r = ReadBody(in, world); r != kWorldOk) return r;
  // The end marker is read from the plain reader after the body, so it must come at exactly the
  // point where the body ends.
  if (plain.I32() != kWorldEndMarker || plain.Failed()) return kWorldBadEnd;
  return kWorldOk;
}

WorldError LoadWorld(const std::filesystem::path& path, World& world) {
  const auto bytes = ReadWholeFile(path);
  // An empty result from ReadWholeFile means the file could not be read at all.
  if (!bytes) return kWorldCannotOpen;
  return ReadWorld(*bytes, world);
}

}  // namespace b3
