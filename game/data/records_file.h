#pragma once

// The records file "b3record.b3": set 0 (all worlds) and then set 1 (eligible worlds), with
// no header and no separators, every byte scrambled with the records file's addends. Each
// set is stored in this order:
//
//   per base species 0-63: Most of a Species (value, holder), Smallest Fish (value, holder),
//     the 10 Biggest of the Species (holder, species name, length, weight)
//   per session length 1-4 and place 0-9: Most Fish (holder, value), Most Points (holder, value)
//   the line classes 0-7, places 0-4 (fish entries)
//   four filler bytes
//   the Top 50, places 49 down to 0 (fish entries)
//   Fewest Fish, Lowest Hook-Setting %, Most Bait Lost, Most Fish Getting Away, Most
//     Incidents, Most Line Lost, Most Items Lost, Most Non-Fish (value, holder each)
//   Biggest per Bait/Lure, codes 0-255 (fish entries)
//   Most Species, places 0-9 (value, holder)
//
// A holder is the angler's name and the world's name (32 bytes each); a fish entry is the
// base species (1 byte), the species name (32), the holder (64) and the weight (4, float).
// Numbers are 4 little-endian bytes (int8 values 1 byte); lengths and weights are stored as
// floats.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/data/records.h"

namespace b3 {

inline constexpr const char* kRecordsFileName = "b3record.b3";
inline constexpr size_t kRecordsSetBytes = 116842;
inline constexpr size_t kRecordsFileBytes = 2 * kRecordsSetBytes;

// Results of LoadRecords and SaveRecords.
enum class RecordsResult : int { kOk = 0, kFailed = 1 };

std::vector<uint8_t> WriteRecords(const RecordsSets& sets);
// Both sets from the file's bytes, or nothing when the bytes are not a whole records file
// (a file of another length: cut short or not a records file at all).
std::unique_ptr<RecordsSets> ReadRecords(std::span<const uint8_t> bytes);

// Reads both sets into `sets` (which start from the defaults). kFailed when the
// file cannot be opened or is damaged; `sets` then holds the defaults.
RecordsResult LoadRecords(const std::filesystem::path& path, RecordsSets& sets);
// Writes both sets through a temporary file that replaces the old file only when it is
// complete. kFailed when the file cannot be written; the old file is then untouched.
RecordsResult SaveRecords(const std::filesystem::path& path, const RecordsSets& sets);

// Where the game keeps its records: "b3record.b3" in the data folder when the game may
// replace it there; otherwise (an install in a read-only place) the copy under
// $XDG_DATA_HOME/bogwaddle3/ (default ~/.local/share/bogwaddle3/), which is made from the
// data folder's copy the first time it is needed.
std::filesystem::path RecordsFilePath(const std::filesystem::path& dataDir);
// The same choice with the data folder's writability given: the data folder's file when
// writable, else the user folder's, seeded from the data folder's copy when it has none.
std::filesystem::path ChooseRecordsFile(const std::filesystem::path& dataDir, bool dataWritable,
                                        const std::optional<std::filesystem::path>& userDir);
// The records file at `own`, made from the data folder's copy the first time (when `own` is not
// there yet); the game keeps its records there from then on.
std::filesystem::path SeededRecordsFile(const std::filesystem::path& own,
                                        const std::filesystem::path& dataDir);
// The per-user folder of the game's records.
std::optional<std::filesystem::path> UserRecordsDir();

}  // namespace b3
