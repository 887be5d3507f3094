// The writer side of the world file: the game data compiler and the tests write worlds
// with it, so the reader and the writer can never drift apart.
#include "game/data/scrambled_io.h"
#include "game/data/world_file.h"

namespace b3 {

namespace {

// Writes the 100 cells row by row (cy outer), so the file order does not depend on how CellIndex
// lays out the array.
template <typename T, typename WriteFn>
void WriteGrid(const std::array<T, 100>& grid, WriteFn write) {
  for (int cy = 0; cy < 10; ++cy)
    for (int cx = 0; cx < 10; ++cx) write(grid[GridSpot::CellIndex(cx, cy)]);
}

// Past the end of the string, and always at index 31, this gives 0, so each 32-byte name field
// keeps at most 31 characters and its last byte is 0.
char CharAt(const std::string& s, int i) { return i < static_cast<int>(s.size()) && i < 31 ? s[i] : 0; }

// Only the weights are written, with no count, so the reader must know the table length.
void WriteWeightTable(ScrambledWriter& out, const WeightTable& table) {
  for (float w : table.weights) out.F32(w);
}

void WriteTerrain(ScrambledWriter& out, const TerrainSet& set) {
  // The field order here is the file layout: type count (I32), then each type with a one-byte
  // frame count. The palette count is one byte written unscrambled through Plain().
  out.I32(static_cast<int32_t>(set.types.size()));
  for (const auto& t : set.types) {
    out.F32(t.moveTime);
    out.I32(t.terrainParam);
    out.U8(static_cast<uint8_t>(t.frames.size()));
    for (const auto& f : t.frames) {
      out.I32(f.pictureIndex);
      out.U8(f.kind);
    }
  }
  out.Plain().U8(static_cast<uint8_t>(set.palettes.size()));
  for (const auto& p : set.palettes)
    for (int32_t e : p.entries) out.I32(e);
  out.I32(static_cast<int32_t>(set.pictures.size()));
  for (const auto& p : set.pictures) out.Bytes(p.pixels.data(), p.pixels.size());
  out.I32(static_cast<int32_t>(set.maskedPictures.size()));
  for (const auto& m : set.maskedPictures) {
    out.U8(m.transparent);
    out.Bytes(m.pixels.data(), m.pixels.size());
  }
}

}  // namespace

// The start and end markers go through the unscrambled writer around the scrambled body, and the
// result is the unscrambled writer's bytes.
std::vector<uint8_t> WriteWorld(const World& world) {
  ByteWriter plain;
  ScrambledWriter out(plain, ScrambledFile::World);
  plain.I32(kWorldStartMarker);
  // Name and author are interleaved byte by byte, from character 31 down to 0.
  for (int i = 31; i >= 0; --i) {
    out.U8(static_cast<uint8_t>(CharAt(world.name, i)));
    out.U8(static_cast<uint8_t>(CharAt(world.author, i)));
  }
  out.F32(world.price);
  out.U8(world.fishOnlyOnce);
  // identity, holeBase, each area's palette and areaFlag, and each species' baseSpecies are
  // written unscrambled.
  plain.U8(world.identity);
  out.Text(world.storeName, 32);
  out.Bytes(world.storeStock.data(), world.storeStock.size());
  plain.U8(world.holeBase);
  // Counts of areas, rapids, sounds, weight tables, holes and picture names each take one byte, so
  // each list can hold at most 255.
  out.U8(static_cast<uint8_t>(world.areas.size()));
  out.F32(world.timeScale);
  for (const MapArea& a : world.areas) {
    out.I32(a.height);
    out.I32(a.width);
    out.I32(a.tileOffset);
    plain.U8(a.palette);
    out.I32(a.x0);
    out.I32(a.y0);
    plain.U8(a.areaFlag);
  }
  out.Bytes(world.tiles.data(), world.tiles.size());
  out.U8(world.valueGrade);
  out.I32(world.motorLimit);
  out.U8(world.allowedTo);
  out.U8(world.allowedFrom);
  out.Text(world.regulations, 32);
  out.U8(static_cast<uint8_t>(world.rapids.size()));
  for (const Rapids& r : world.rapids) {
    out.I32(r.x);
    for (uint8_t f : r.runFlags) out.U8(f);
    out.I32(r.y);
    WriteGrid(r.cells, [&](uint8_t c) { out.U8(c); });
  }
  out.U8(static_cast<uint8_t>(world.sounds.size()));
  for (const WorldSound& s : world.sounds) {
    out.Text(s.fileName, 64);
    out.U8(s.slot);
  }
  // Species go from 31 down to 0, so `world.species` must hold at least 32.
  for (int i = 31; i >= 0; --i) {
    const WorldSpecies& s = world.species[static_cast<size_t>(i)];
    out.F32(s.sizeFactor);
    plain.U8(s.baseSpecies);
    out.Text(s.name, 32);
    out.Text(s.pictureName, 64);
    out.F32(s.maxLength);
  }
  // The takeout path is its length as I32, then its raw bytes.
  out.I32(static_cast<int32_t>(world.takeoutPath.size()));
  out.Bytes(world.takeoutPath.data(), world.takeoutPath.size());
  out.U8(static_cast<uint8_t>(world.weightTables.size()));
  for (const auto& t : world.weightTables) WriteWeightTable(out, t);
  // The six start coordinates are written in this exact order, which is not grouped by point.
  out.I32(world.tournamentStartX);
  out.I32(world.startX);
  out.I32(world.startY);
  out.I32(world.secondBoatY);
  out.I32(world.tournamentStartY);
  out.I32(world.secondBoatX);
  out.U8(static_cast<uint8_t>(world.holes.size()));
  for (const Hole& h : world.holes) {
    out.F32(h.snagChance);
    out.I32(h.x);
    out.I32(h.y);
    WriteGrid(h.cells, [&](uint8_t c) { out.U8(c); });
    out.Text(h.name, 32);
    out.F32(h.activity);
    out.F32(h.habitatValue);
    out.I8(h.capacity);
    WriteWeightTable(out, h.speciesWeights);
    WriteGrid(h.depths, [&](float d) { out.F32(d); });
    out.U8(h.holeExtraB);
    out.U8(h.palette);
    for (uint8_t code : h.holeExtra) out.U8(code);
    out.U8(h.holeExtraA);
  }
  // The terrain set comes after the holes and before the picture names.
  WriteTerrain(out, world.terrain);
  out.U8(static_cast<uint8_t>(world.pictureNames.size()));
  for (const auto& name : world.pictureNames) out.Text(name, 64);
  plain.I32(kWorldEndMarker);
  return plain.Bytes();
}

}  // namespace b3
