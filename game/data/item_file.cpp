/*
 * Reads and writes the two item files as byte layouts: the name file as fixed 36-byte records,
 * read through a text-mode view of the raw bytes, and the tackle file as fixed blocks of bait
 * kinds, a skipped lure block, rods, reels and motors. Each Read function walks a ByteReader in
 * exactly the field order its Write partner emits, so changing one side means changing the other.
 * The loaders reset their table to a new one before reading, and LoadTackle then runs
 * FinishTackleLoad.
 */
#include "game/data/item_file.h"

#include "game/base/byte_io.h"
#include "game/base/files.h"
#include "game/data/scramble.h"

namespace b3 {

namespace {

constexpr auto kD4 = ScrambledFile::Tackle;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;

// Without a whole name the record is left as it is, and the price is not read either, so a record
// cut inside its name keeps both fields.
void ReadItemRecord(ByteReader& in, ItemEntry& item) {
  if (!in.Has(kItemNameBytes)) {
    in.Skip(kItemNameBytes);
    return;
  }
  item.name = in.FixedString(kItemNameBytes);
  ReadPlain(in, item.price);
}

// Pads with zeros to kItemNameBytes and cuts longer names there: "Item 3" gives 6 letters and 26
// zeros, and a 32-letter name gets no terminating zero.
void WriteItemRecord(ByteWriter& out, const ItemEntry& item) {
  for (size_t i = 0; i < kItemNameBytes; ++i)
    out.U8(i < item.name.size() ? static_cast<uint8_t>(item.name[i]) : 0);
  out.F32(item.price);
}

// A bait: nine scrambled numbers, then 24 plain hourly percentages.
void ReadBaitKind(ByteReader& in, BaitLureKind& k) {
  // The fields go in this order, not declaration order: nine 4-byte values fill bytes 0-35 of the
  // 60-byte record, and the percentages fill 36-59.
  for (float* field : {&k.lureParamB, &k.lureParamC, &k.lureParamF, &k.lureParamD, &k.lureParamE,
                       &k.fallOffChance, &k.sinkRate, &k.retrieveFactor, &k.lureParamA})
    ReadScrambled(in, kD4, *field);
  if (!in.Has(k.hourlyEffect.size())) {
    in.Skip(k.hourlyEffect.size());
    return;
  }
  in.Bytes(k.hourlyEffect.data(), k.hourlyEffect.size());
}

void WriteBaitKind(ByteWriter& out, const BaitLureKind& k) {
  for (float field : {k.lureParamB, k.lureParamC, k.lureParamF, k.lureParamD, k.lureParamE, k.fallOffChance,
                      k.sinkRate, k.retrieveFactor, k.lureParamA})
    WriteScrambled(out, kD4, field);
  out.Raw(k.hourlyEffect.data(), k.hourlyEffect.size());
}

// 29 bytes: two plain bytes, four scrambled values (bytes 2-17), three plain bytes (18-20), then
// two more scrambled values.
void ReadRod(ByteReader& in, RodSpec& r) {
  ReadPlain(in, r.lengthInches);
  ReadPlain(in, r.rodParam2);
  ReadScrambled(in, kD4, r.breakage);
  ReadScrambled(in, kD4, r.rodParam8);
  ReadScrambled(in, kD4, r.sensitivity);
  ReadScrambled(in, kD4, r.hookSetFactor);
  ReadPlain(in, r.rodParam0);
  ReadPlain(in, r.minLineTest);
  ReadPlain(in, r.maxLineTest);
  ReadScrambled(in, kD4, r.rodParam24);
  ReadScrambled(in, kD4, r.rodParam28);
}

void WriteRod(ByteWriter& out, const RodSpec& r) {
  out.U8(r.lengthInches);
  out.U8(r.rodParam2);
  WriteScrambled(out, kD4, r.breakage);
  WriteScrambled(out, kD4, r.rodParam8);
  WriteScrambled(out, kD4, r.sensitivity);
  WriteScrambled(out, kD4, r.hookSetFactor);
  out.U8(r.rodParam0);
  out.U8(r.minLineTest);
  out.U8(r.maxLineTest);
  WriteScrambled(out, kD4, r.rodParam24);
  WriteScrambled(out, kD4, r.rodParam28);
}

// 24 bytes: the signed retrieve byte, three scrambled values (1-12), the type and both line tests
// (13-15), then two scrambled values.
void ReadReel(ByteReader& in, ReelSpec& r) {
  ReadPlain(in, r.retrievePerTurn);
  ReadScrambled(in, kD4, r.capacity);
  ReadScrambled(in, kD4, r.dragStuckChance);
  ReadScrambled(in, kD4, r.reelParam12);
  ReadPlain(in, r.reelType);
  ReadPlain(in, r.minLineTest);
  ReadPlain(in, r.maxLineTest);
  ReadScrambled(in, kD4, r.reelParam24);
  ReadScrambled(in, kD4, r.reelParam28);
}

void WriteReel(ByteWriter& out, const ReelSpec& r) {
  out.I8(r.retrievePerTurn);
  WriteScrambled(out, kD4, r.capacity);
  WriteScrambled(out, kD4, r.dragStuckChance);
  WriteScrambled(out, kD4, r.reelParam12);
  out.U8(r.reelType);
  out.U8(r.minLineTest);
  out.U8(r.maxLineTest);
  WriteScrambled(out, kD4, r.reelParam24);
  WriteScrambled(out, kD4, r.reelParam28);
}

void ReadMotor(ByteReader& in, MotorSpec& m) {
  ReadScrambled(in, kD4, m.horsepower);
  ReadScrambled(in, kD4, m.speedDivisor);
  ReadScrambled(in, kD4, m.repairDivisor);
  ReadScrambled(in, kD4, m.failureValue);
}

void WriteMotor(ByteWriter& out, const MotorSpec& m) {
  WriteScrambled(out, kD4, m.horsepower);
  WriteScrambled(out, kD4, m.speedDivisor);
  WriteScrambled(out, kD4, m.repairDivisor);
  WriteScrambled(out, kD4, m.failureValue);
}

}  // namespace

// A CR is dropped only when an LF follows it, so {0x0D, 0x0D, 0x0A} gives {0x0D, 0x0A} and a CR at
// the very end stays; everything from the first 0x1A on is dropped.
std::vector<uint8_t> TextModeBytes(std::span<const uint8_t> raw) {
  std::vector<uint8_t> text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == kEndOfFile) break;
    if (raw[i] == kCarriageReturn && i + 1 < raw.size() && raw[i + 1] == kLineFeed) continue;
    text.push_back(raw[i]);
  }
  return text;
}

// Checks the same two cases in the same order as TextModeBytes, so the first hit is where that
// view starts to differ; {'a', 'b', 0x0D, 0x0A} gives 2.
std::optional<size_t> FindTextModeChange(std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kEndOfFile) return i;
    if (bytes[i] == kCarriageReturn && i + 1 < bytes.size() && bytes[i + 1] == kLineFeed) return i;
  }
  return std::nullopt;
}

void ReadItemNames(std::span<const uint8_t> rawFile, ItemTable& table) {
  const std::vector<uint8_t> text = TextModeBytes(rawFile);
  ByteReader in(text);
  // Once the reader has failed, the remaining records stay as they are; a CR LF that became one
  // byte moves every later record one byte earlier.
  for (auto& item : table) {
    if (in.Failed()) break;
    ReadItemRecord(in, item);
  }
}

std::vector<uint8_t> WriteItemNames(const ItemTable& table) {
  ByteWriter out;
  for (const auto& item : table) WriteItemRecord(out, item);
  return std::move(out.Bytes());
}

void ReadTackle(std::span<const uint8_t> bytes, TackleTables& t) {
  ByteReader in(bytes);
  for (int code = 0; code < 32; ++code) ReadBaitKind(in, t.baitLure[code]);
  // 224 records of 69 bytes are 15456 bytes, so the rods start at 1920 + 15456 = 17376; only codes
  // 0-31 come from the file.
  in.Skip(224 * kLureKindRecordBytes);  // the lures keep their built-in values
  for (auto& rod : t.rods) ReadRod(in, rod);
  for (auto& reel : t.reels) ReadReel(in, reel);
  for (auto& motor : t.motors) ReadMotor(in, motor);
}

std::vector<uint8_t> WriteTackle(const TackleTables& t) {
  ByteWriter out;
  for (int code = 0; code < 32; ++code) WriteBaitKind(out, t.baitLure[code]);
  // The lure block is never read; it is written as zeros.
  out.Bytes().resize(out.Size() + 224 * kLureKindRecordBytes, 0);
  for (const auto& rod : t.rods) WriteRod(out, rod);
  for (const auto& reel : t.reels) WriteReel(out, reel);
  for (const auto& motor : t.motors) WriteMotor(out, motor);
  return std::move(out.Bytes());
}

CatalogueFileError LoadItemNames(const std::filesystem::path& path, ItemTable& table) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return CatalogueFileError::kCannotOpen;
  // Resetting first is what makes a field that the bytes do not hold whole keep the new table's
  // value rather than one loaded earlier.
  table = NewItemTable();
  ReadItemNames(*bytes, table);
  return CatalogueFileError::kOk;
}

CatalogueFileError LoadTackle(const std::filesystem::path& path, TackleTables& tables) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return CatalogueFileError::kCannotOpen;
  tables = NewTackleTables();
  ReadTackle(*bytes, tables);
  // Runs after the file's blocks are in, so what it sets lies over the loaded values; the loader
  // test expects hourly effects of 100 afterwards.
  FinishTackleLoad(tables);
  return CatalogueFileError::kOk;
}

}  // namespace b3
