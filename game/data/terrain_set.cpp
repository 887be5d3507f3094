/*
 * Reads and writes the standard terrain set file image: a start marker, terrain types with their
 * frames, palettes, plain pictures, masked pictures, then an end marker. ReadTerrainSet runs the
 * four section readers in that fixed order on one ByteReader and stops at the first error code or
 * as soon as the reader has failed. WriteTerrainSet writes the same layout field by field, so its
 * output reads back equal. A count above the TerrainSet limits gives kTerrainSetNoMemory, and a
 * negative 32-bit count reads as no entries.
 */
#include "game/data/terrain_set.h"

#include "game/base/byte_io.h"
#include "game/base/files.h"

namespace b3 {

// Only shorter names are padded: "Lake" becomes 4 letters and 27 spaces, and a name of 31 or more
// characters is kept as it is.
std::string PaddedName(const char* text) {
  std::string s = text;
  if (s.size() < 31) s.resize(31, ' ');
  return s;
}

namespace {

// Reads the common pixel block of both picture kinds: column by column, as kept.
void ReadPixels(ByteReader& in, Picture& picture) { in.Bytes(picture.pixels.data(), Picture::kPixelCount); }

// One-byte counts are signed: above 127 means none.
int SignedCount(uint8_t byte) { return byte > 127 ? 0 : byte; }

// Fields are read in the order WriteTerrainSet writes them. The loop ends once the reader fails,
// and ReadTerrainSet then reports kTerrainSetBadEnd.
TerrainSetError ReadTypes(ByteReader& in, TerrainSet& set) {
  const int32_t count = in.I32();
  if (count < 0) return kTerrainSetOk;
  if (static_cast<size_t>(count) > TerrainSet::kMaxTypes) return kTerrainSetNoMemory;
  for (int32_t i = 0; i < count && !in.Failed(); ++i) {
    TerrainType t;
    t.name = in.FixedString(32);
    t.moveTime = in.F32();
    t.terrainParam = in.I32();
    t.terrainByteC = static_cast<char>(in.U8());
    t.terrainByteA = in.I8();
    t.terrainByteB = in.U8();
    // A frame count byte of 200 reads as 0 frames, while 33 to 127 is refused as beyond
    // kMaxFrames.
    const int frames = SignedCount(in.U8());
    if (static_cast<size_t>(frames) > TerrainType::kMaxFrames) return kTerrainSetNoMemory;
    for (int f = 0; f < frames; ++f) {
      Frame frame;
      frame.kind = in.U8();
      frame.pictureIndex = in.I32();
      t.frames.push_back(frame);
    }
    set.types.push_back(std::move(t));
  }
  return kTerrainSetOk;
}

TerrainSetError ReadPalettes(ByteReader& in, TerrainSet& set) {
  // Unlike the types, the palette count is a single byte, so any byte of 0x80 or more means no
  // palettes.
  const int count = SignedCount(in.U8());
  if (static_cast<size_t>(count) > TerrainSet::kMaxPalettes) return kTerrainSetNoMemory;
  for (int i = 0; i < count && !in.Failed(); ++i) {
    Palette p;
    for (auto& e : p.entries) e = in.I32();
    p.name = in.FixedString(32);
    set.palettes.push_back(std::move(p));
  }
  return kTerrainSetOk;
}

TerrainSetError ReadPictures(ByteReader& in, TerrainSet& set) {
  const int32_t count = in.I32();
  if (count < 0) return kTerrainSetOk;
  if (static_cast<size_t>(count) > TerrainSet::kMaxPictures) return kTerrainSetNoMemory;
  // A count the rest of the file cannot hold is a file that ends early.
  if (!in.Has(static_cast<size_t>(count) * Picture::kPixelCount)) return kTerrainSetBadEnd;
  // Resizing up front is done only after Has has confirmed that every picture's pixels are
  // present, and count ≤ 512 keeps the product small.
  set.pictures.resize(static_cast<size_t>(count));
  for (auto& p : set.pictures) ReadPixels(in, p);
  return kTerrainSetOk;
}

TerrainSetError ReadMaskedPictures(ByteReader& in, TerrainSet& set) {
  // For example, a stored count of 0x105 reads as 5.
  const int count = static_cast<uint8_t>(in.I32() & 0xFF);  // only the low byte counts
  if (static_cast<size_t>(count) > TerrainSet::kMaxMaskedPictures) return kTerrainSetNoMemory;
  for (int i = 0; i < count && !in.Failed(); ++i) {
    MaskedPicture m;
    m.transparent = in.U8();
    ReadPixels(in, m);
    set.maskedPictures.push_back(m);
  }
  return kTerrainSetOk;
}

}  // namespace

TerrainSetError ReadTerrainSet(const std::vector<uint8_t>& bytes, TerrainSet& set) {
  ByteReader in(bytes);
  // The marker is checked before anything goes into `set`, so a bad start leaves it untouched.
  if (in.I32() != kTerrainSetStartMarker) return kTerrainSetBadStart;
  for (auto step : {ReadTypes, ReadPalettes, ReadPictures, ReadMaskedPictures}) {
    const TerrainSetError result = step(in, set);
    if (result != kTerrainSetOk) return result;
    // Checked after each section, so a short file is reported as a bad end instead of being read
    // further.
    if (in.Failed()) return kTerrainSetBadEnd;
  }
  // The end marker must come right after the masked pictures; bytes after it are not looked at.
  if (in.I32() != kTerrainSetEndMarker || in.Failed()) return kTerrainSetBadEnd;
  return kTerrainSetOk;
}

TerrainSetError LoadTerrainSet(const std::filesystem::path& path, TerrainSet& set) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return kTerrainSetCannotOpen;
  return ReadTerrainSet(*bytes, set);
}

// Counts are written from the vector sizes without checking the reader's limits, so a set beyond
// them writes fine but reads back as kTerrainSetNoMemory.
std::vector<uint8_t> WriteTerrainSet(const TerrainSet& set) {
  ByteWriter out;
  out.I32(kTerrainSetStartMarker);
  out.I32(static_cast<int32_t>(set.types.size()));
  for (const auto& t : set.types) {
    out.FixedString(t.name, 32);
    out.F32(t.moveTime);
    out.I32(t.terrainParam);
    out.U8(static_cast<uint8_t>(t.terrainByteC));
    out.I8(t.terrainByteA);
    out.U8(t.terrainByteB);
    out.U8(static_cast<uint8_t>(t.frames.size()));
    for (const auto& f : t.frames) {
      out.U8(f.kind);
      out.I32(f.pictureIndex);
    }
  }
  // One byte, matching ReadPalettes.
  out.U8(static_cast<uint8_t>(set.palettes.size()));
  for (const auto& p : set.palettes) {
    for (int32_t e : p.entries) out.I32(e);
    out.FixedString(p.name, 32);
  }
  out.I32(static_cast<int32_t>(set.pictures.size()));
  for (const auto& p : set.pictures) out.Raw(p.pixels.data(), p.pixels.size());
  // Written as 32 bits, of which the reader keeps only the low byte.
  out.I32(static_cast<int32_t>(set.maskedPictures.size()));
  for (const auto& m : set.maskedPictures) {
    out.U8(m.transparent);
    out.Raw(m.pixels.data(), m.pixels.size());
  }
  out.I32(kTerrainSetEndMarker);
  return out.Bytes();
}

std::string TerrainSetLoadMessage(const std::string& fileName) {
  return "Error loading file " + fileName + "!";
}

}  // namespace b3
