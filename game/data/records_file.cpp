/*
 * Converts the two records sets to and from the records file's scrambled bytes, and chooses and
 * prepares the path where the file is kept. One template, WalkSet, visits every field in file
 * order. It runs with a read walk over a ScrambledReader or a write walk over a ScrambledWriter,
 * each sitting on a plain byte buffer. LoadRecords and SaveRecords wrap these in whole-file reads
 * and atomic writes. RecordsFilePath picks the data folder or a per-user copy seeded from it.
 */
#include "game/data/records_file.h"

#include <unistd.h>

#include <cstdlib>
#include <type_traits>

#include "game/base/files.h"
#include "game/data/scrambled_io.h"

namespace b3 {

namespace {

// One direction of the records file: the same walk over the fields reads and writes, so the
// two can never disagree about the layout.
class RecordsReadWalk {
 public:
  explicit RecordsReadWalk(ScrambledReader& in) : in_(in) {}

  void Holder(RecordHolder& h) {
    h.angler = in_.Text(kRecordTextBytes);
    h.world = in_.Text(kRecordTextBytes);
  }
  void Text(std::string& s) { s = in_.Text(kRecordTextBytes); }
  void Int(int32_t& v) { v = in_.I32(); }
  void Byte(int8_t& v) { v = in_.I8(); }
  void Byte(uint8_t& v) { v = in_.U8(); }
  void Float(float& v) { v = in_.F32(); }
  // Lengths and weights are stored as 4-byte floats, so a double comes back only at float
  // precision.
  void Float(double& v) { v = in_.F32(); }
  // Four bytes are read and dropped; the writer stores zeros there.
  void Filler() { in_.U32(); }

 private:
  ScrambledReader& in_;
};

class RecordsWriteWalk {
 public:
  explicit RecordsWriteWalk(ScrambledWriter& out) : out_(out) {}

  void Holder(const RecordHolder& h) {
    out_.Text(h.angler, kRecordTextBytes);
    out_.Text(h.world, kRecordTextBytes);
  }
  void Text(const std::string& s) { out_.Text(s, kRecordTextBytes); }
  void Int(int32_t v) { out_.I32(v); }
  void Byte(int8_t v) { out_.I8(v); }
  void Byte(uint8_t v) { out_.U8(v); }
  void Float(float v) { out_.F32(v); }
  void Float(double v) { out_.F32(static_cast<float>(v)); }
  void Filler() { out_.U32(0); }

 private:
  ScrambledWriter& out_;
};

// Each entry is 101 bytes: base species 1, name 32, holder 64, weight 4.
template <typename Walk, typename Fish>
void FishEntry(Walk& w, Fish& f) {
  w.Byte(f.baseSpecies);
  w.Text(f.speciesName);
  w.Holder(f.holder);
  w.Float(f.weight);
}

template <typename Walk, typename Count>
void ValueThenHolder(Walk& w, Count& c) {
  // The value's type picks its width: float as 4 bytes, one-byte counts as 1 byte, everything else
  // as a 4-byte int. For example, Fewest Fish (int8) takes 1 + 64 = 65 bytes, and Lowest Hook
  // Setting takes 4 + 64 = 68.
  if constexpr (std::is_same_v<std::remove_const_t<decltype(c.value)>, float>)
    w.Float(c.value);
  else if constexpr (sizeof(c.value) == 1)
    w.Byte(c.value);
  else
    w.Int(c.value);
  w.Holder(c.holder);
}

template <typename Walk, typename Count>
void HolderThenValue(Walk& w, Count& c) {
  w.Holder(c.holder);
  // The value is always 4 bytes; this is used only for the int32 Most Fish and Most Points tables.
  w.Int(c.value);
}

// Set is RecordsSet or const RecordsSet.
template <typename Walk, typename Set>
void WalkSet(Walk& w, Set& set) {
  // The set size, traced: species 64 x (68 + 68 + 10 x 104) = 75264, sessions 4 x 10 x 2 x 68 =
  // 5440, line classes 40 x 101 = 4040, filler 4, Top 50 5050, the eight singles 538, per bait 256
  // x 101 = 25856, Most Species 10 x 65 = 650. Together they make 116842, kRecordsSetBytes.
  for (int s = 0; s < RecordsSet::kSpecies; ++s) {
    ValueThenHolder(w, set.mostOfSpecies[s]);
    ValueThenHolder(w, set.smallestFish[s]);
    for (auto& big : set.biggestOfSpecies[s]) {
      w.Holder(big.holder);
      w.Text(big.speciesName);
      w.Float(big.length);
      w.Float(big.weight);
    }
  }
  for (int h = 0; h < kRecordSessionLengths; ++h) {
    for (int j = 0; j < RecordsSet::kPlaces; ++j) {
      HolderThenValue(w, set.mostFish[h][j]);
      HolderThenValue(w, set.mostPoints[h][j]);
    }
  }
  for (auto& lineClass : set.lineClass)
    for (auto& fish : lineClass) FishEntry(w, fish);
  w.Filler();
  // The Top 50 is stored from place 49 down, so the file's first Top 50 entry is the lightest.
  // Reading walks the same way, which puts each entry back at its own place.
  for (int place = RecordsSet::kTop - 1; place >= 0; --place) FishEntry(w, set.top50[place]);
  ValueThenHolder(w, set.fewestFish);
  ValueThenHolder(w, set.lowestHookSetting);
  ValueThenHolder(w, set.mostBaitLost);
  ValueThenHolder(w, set.mostGotAway);
  ValueThenHolder(w, set.mostIncidents);
  ValueThenHolder(w, set.mostLineLost);
  ValueThenHolder(w, set.mostItemsLost);
  ValueThenHolder(w, set.mostNonFish);
  for (auto& fish : set.perBait) FishEntry(w, fish);
  for (auto& most : set.mostSpecies) ValueThenHolder(w, most);
}

}  // namespace

std::vector<uint8_t> WriteRecords(const RecordsSets& sets) {
  ByteWriter plain;
  plain.Bytes().reserve(kRecordsFileBytes);
  ScrambledWriter out(plain, ScrambledFile::Records);
  RecordsWriteWalk walk(out);
  for (const auto& set : sets) WalkSet(walk, set);
  return plain.Bytes();
}

std::unique_ptr<RecordsSets> ReadRecords(std::span<const uint8_t> bytes) {
  // Every field has a fixed place, so the length alone tells a whole file from one cut short
  // (or from another file); a damaged file must not be taken for records and written back.
  if (bytes.size() != kRecordsFileBytes) return nullptr;
  auto sets = std::make_unique<RecordsSets>();
  ByteReader plain(bytes);
  ScrambledReader in(plain, ScrambledFile::Records);
  RecordsReadWalk walk(in);
  for (auto& set : *sets) WalkSet(walk, set);
  // A reader failure or leftover bytes refuse the whole file, rather than keeping half-read sets.
  if (in.Failed() || !plain.AtEnd()) return nullptr;
  return sets;
}

RecordsResult LoadRecords(const std::filesystem::path& path, RecordsSets& sets) {
  // Reset first, so every failing return below leaves the defaults.
  sets = RecordsSets{};
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return RecordsResult::kFailed;
  auto read = ReadRecords(*bytes);
  if (!read) return RecordsResult::kFailed;
  sets = std::move(*read);
  return RecordsResult::kOk;
}

RecordsResult SaveRecords(const std::filesystem::path& path, const RecordsSets& sets) {
  return WriteFileAtomically(path, WriteRecords(sets)) ? RecordsResult::kOk : RecordsResult::kFailed;
}

std::optional<std::filesystem::path> UserRecordsDir() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path RecordsFilePath(const std::filesystem::path& dataDir) {
  const auto shipped = dataDir / kRecordsFileName;
  // The file is replaced by a rename, so the folder must be writable, and the file itself
  // (when there) too: a read-only copy is the install's, not ours to change.
  const bool writable = ::access(dataDir.c_str(), W_OK) == 0 &&
                        (::access(shipped.c_str(), F_OK) != 0 || ::access(shipped.c_str(), W_OK) == 0);
  return ChooseRecordsFile(dataDir, writable, UserRecordsDir());
}

std::filesystem::path ChooseRecordsFile(const std::filesystem::path& dataDir, bool dataWritable,
                                        const std::optional<std::filesystem::path>& userDir) {
  const auto shipped = dataDir / kRecordsFileName;
  if (dataWritable) return shipped;
  // With no user folder, the shipped path is returned even when it cannot be replaced.
  if (!userDir) return shipped;
  return SeededRecordsFile(*userDir / kRecordsFileName, dataDir);
}

std::filesystem::path SeededRecordsFile(const std::filesystem::path& own,
                                        const std::filesystem::path& dataDir) {
  std::error_code ec;
  // Only a missing file is seeded, so records saved at own are never overwritten by the data
  // folder's copy. If exists itself hits an error, it reports false and a copy is attempted.
  if (!std::filesystem::exists(own, ec)) {
    // First use: start from the records that came with the game.
    if (const auto bytes = ReadWholeFile(dataDir / kRecordsFileName)) {
      if (own.has_parent_path()) std::filesystem::create_directories(own.parent_path(), ec);
      // own is returned whether or not the copy was made. When it was not made, LoadRecords of own
      // reports kFailed and leaves the defaults.
      WriteFileAtomically(own, *bytes);
    }
  }
  return own;
}

}  // namespace b3
