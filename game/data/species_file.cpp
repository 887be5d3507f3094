/*
 * Reads and writes the two species files as flat runs of fixed-size fields, with no header or
 * count. The base file holds 64 records in table order. ReadSpeciesRecord and WriteSpeciesRecord
 * walk the fields in the same order, so the two lists must change together. The reaction file
 * holds, per species, kBaitCount bait entries and then kBaitLureCount item entries. Most fields go
 * through ReadScrambled/WriteScrambled, keyed by file. Single bytes and byte arrays are stored
 * plain. The Load functions reset the destination before reading.
 */
#include "game/data/species_file.h"

#include <algorithm>

#include "game/base/byte_io.h"
#include "game/base/files.h"
#include "game/data/scramble.h"

namespace b3 {

namespace {

// Passed to every scrambled read or write, to select the scrambling of the file being handled.
constexpr auto kD0 = ScrambledFile::Species;
constexpr auto kD1 = ScrambledFile::SpeciesTables;

// A fixed 32-byte text: the characters before the first zero byte.
std::string TextOf(const uint8_t (&chars)[kSpeciesNameBytes]) {
  // A name that fills all 32 bytes has no zero and comes back at full length.
  size_t len = 0;
  while (len < kSpeciesNameBytes && chars[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(chars), len);
}

// Pads a name shorter than 32 characters with zeros; characters past index 31 are never written.
uint8_t CharAt(const std::string& text, size_t i) {
  return i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

// Plain byte arrays only (the static_assert). On a short input it skips instead of reading, and
// the destination keeps its old contents.
template <size_t N, typename T>
bool ReadPlainArray(ByteReader& in, std::array<T, N>& out) {
  static_assert(sizeof(T) == 1);
  if (!in.Has(N)) {
    in.Skip(N);
    return false;
  }
  in.Bytes(out.data(), N);
  return true;
}

// The two names are stored interleaved from the last character backwards: for i = 31
// down to 0, character i of secondName, then character i of name.
void ReadNames(ByteReader& in, BaseSpecies& s) {
  // Slot 2k holds character 31 - k of secondName and slot 2k + 1 the same character of name. So k
  // = 0 fills character 31 and k = 31 fills character 0. If the scrambled read fails, both names
  // keep their values.
  uint8_t stored[2 * kSpeciesNameBytes];
  if (!ReadScrambledBytes(in, kD0, stored)) return;
  uint8_t second[kSpeciesNameBytes];
  uint8_t name[kSpeciesNameBytes];
  for (size_t k = 0; k < kSpeciesNameBytes; ++k) {
    const size_t i = kSpeciesNameBytes - 1 - k;
    second[i] = stored[2 * k];
    name[i] = stored[2 * k + 1];
  }
  s.secondName = TextOf(second);
  s.name = TextOf(name);
}

// Mirror of ReadNames: the same interleave, built from the strings before scrambling.
void WriteNames(ByteWriter& out, const BaseSpecies& s) {
  uint8_t bytes[2 * kSpeciesNameBytes];
  for (size_t k = 0; k < kSpeciesNameBytes; ++k) {
    const size_t i = kSpeciesNameBytes - 1 - k;
    bytes[2 * k] = CharAt(s.secondName, i);
    bytes[2 * k + 1] = CharAt(s.name, i);
  }
  WriteScrambledBytes(out, kD0, bytes);
}

// One 438-byte record, fields in file order. Each read leaves its field as it was when
// the file ends before it.
void ReadSpeciesRecord(ByteReader& in, BaseSpecies& s) {
  // Offsets within the record: activity 0-23, names 24-87, weightDivisor 88, the five length
  // fields 92-111, preferredLow/High 112-119, pointsPerPound 120, maxSpeed 124, the stamina pair
  // 156-163, the two plain bytes 164 and 165, biteDuration 166, biteStrength 170, teeth 174,
  // terrain 178-433 and screensaverWeight 434-437, for 438 bytes in all.
  ReadPlainArray(in, s.hourlyActivity);
  ReadNames(in, s);
  ReadScrambled(in, kD0, s.weightDivisor);
  ReadScrambled(in, kD0, s.largeMinLength);
  ReadScrambled(in, kD0, s.normalMinLength);
  ReadScrambled(in, kD0, s.normalMaxLength);
  ReadScrambled(in, kD0, s.largeMaxLength);
  ReadScrambled(in, kD0, s.largeShare);
  ReadScrambled(in, kD0, s.preferredLow);
  ReadScrambled(in, kD0, s.preferredHigh);
  ReadScrambled(in, kD0, s.pointsPerPound);
  ReadScrambled(in, kD0, s.maxSpeed);
  ReadScrambled(in, kD0, s.speedGain);
  ReadScrambled(in, kD0, s.depthLow);
  ReadScrambled(in, kD0, s.depthHigh);
  ReadScrambled(in, kD0, s.lightHookChance);
  ReadScrambled(in, kD0, s.getOffFactor);
  ReadScrambled(in, kD0, s.leapFactor);
  ReadScrambled(in, kD0, s.runFactor);
  ReadScrambled(in, kD0, s.staminaMin);
  ReadScrambled(in, kD0, s.staminaMax);
  ReadPlain(in, s.suggestedDailyLimit);
  ReadPlain(in, s.suggestedMinLength);
  ReadScrambled(in, kD0, s.biteDuration);
  ReadScrambled(in, kD0, s.biteStrength);
  ReadScrambled(in, kD0, s.teeth);
  ReadPlainArray(in, s.terrainPreference);
  ReadScrambled(in, kD0, s.screensaverWeight);
}

void WriteSpeciesRecord(ByteWriter& out, const BaseSpecies& s) {
  out.Raw(s.hourlyActivity.data(), s.hourlyActivity.size());
  WriteNames(out, s);
  WriteScrambled(out, kD0, s.weightDivisor);
  WriteScrambled(out, kD0, s.largeMinLength);
  WriteScrambled(out, kD0, s.normalMinLength);
  WriteScrambled(out, kD0, s.normalMaxLength);
  WriteScrambled(out, kD0, s.largeMaxLength);
  WriteScrambled(out, kD0, s.largeShare);
  WriteScrambled(out, kD0, s.preferredLow);
  WriteScrambled(out, kD0, s.preferredHigh);
  WriteScrambled(out, kD0, s.pointsPerPound);
  WriteScrambled(out, kD0, s.maxSpeed);
  WriteScrambled(out, kD0, s.speedGain);
  WriteScrambled(out, kD0, s.depthLow);
  WriteScrambled(out, kD0, s.depthHigh);
  WriteScrambled(out, kD0, s.lightHookChance);
  WriteScrambled(out, kD0, s.getOffFactor);
  WriteScrambled(out, kD0, s.leapFactor);
  WriteScrambled(out, kD0, s.runFactor);
  WriteScrambled(out, kD0, s.staminaMin);
  WriteScrambled(out, kD0, s.staminaMax);
  out.U8(s.suggestedDailyLimit);
  out.U8(s.suggestedMinLength);
  WriteScrambled(out, kD0, s.biteDuration);
  WriteScrambled(out, kD0, s.biteStrength);
  WriteScrambled(out, kD0, s.teeth);
  out.Raw(s.terrainPreference.data(), s.terrainPreference.size());
  WriteScrambled(out, kD0, s.screensaverWeight);
}

}  // namespace

// Stops at the first record that starts after a failure; fields of a partly read record that were
// read keep their new values. The table is not reset here, so callers pass a fresh one.
void ReadBaseSpecies(std::span<const uint8_t> bytes, BaseSpeciesTable& table) {
  ByteReader in(bytes);
  for (auto& species : table) {
    if (in.Failed()) break;
    ReadSpeciesRecord(in, species);
  }
}

// Always writes all 64 records, 28032 bytes.
std::vector<uint8_t> WriteBaseSpecies(const BaseSpeciesTable& table) {
  ByteWriter out;
  for (const auto& species : table) WriteSpeciesRecord(out, species);
  return std::move(out.Bytes());
}

void ReadSpeciesTables(std::span<const uint8_t> bytes, SpeciesTables& tables) {
  ByteReader in(bytes);
  // Failure is only checked per species. Reads inside a block that run past the end leave the
  // remaining entries of that block unchanged.
  for (int s = 0; s < kBaseSpeciesCount && !in.Failed(); ++s) {
    for (auto& r : tables.bait[s]) {
      ReadScrambled(in, kD1, r.stealChance);
      ReadScrambled(in, kD1, r.swallowChance);
    }
    for (auto& r : tables.item[s]) {
      ReadScrambled(in, kD1, r.attraction);
      ReadScrambled(in, kD1, r.minLength);
      ReadScrambled(in, kD1, r.hookSet);
    }
  }
}

std::vector<uint8_t> WriteSpeciesTables(const SpeciesTables& tables) {
  ByteWriter out;
  for (int s = 0; s < kBaseSpeciesCount; ++s) {
    for (const auto& r : tables.bait[s]) {
      WriteScrambled(out, kD1, r.stealChance);
      WriteScrambled(out, kD1, r.swallowChance);
    }
    for (const auto& r : tables.item[s]) {
      WriteScrambled(out, kD1, r.attraction);
      WriteScrambled(out, kD1, r.minLength);
      WriteScrambled(out, kD1, r.hookSet);
    }
  }
  return std::move(out.Bytes());
}

// The reset happens only after the file opened; on kCannotOpen the table keeps what it held.
CatalogueFileError LoadBaseSpecies(const std::filesystem::path& path, BaseSpeciesTable& table) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return CatalogueFileError::kCannotOpen;
  table = NewBaseSpeciesTable();
  ReadBaseSpecies(*bytes, table);
  return CatalogueFileError::kOk;
}

CatalogueFileError LoadSpeciesTables(const std::filesystem::path& path, SpeciesTables& tables) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return CatalogueFileError::kCannotOpen;
  // Zeroes both tables so entries past the end of a short file read as zero.
  for (auto& row : tables.bait) row.fill(BaitReaction{});
  for (auto& row : tables.item) row.fill(ItemReaction{});
  ReadSpeciesTables(*bytes, tables);
  return CatalogueFileError::kOk;
}

}  // namespace b3
