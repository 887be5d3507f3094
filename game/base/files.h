#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace b3 {

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Writes a file that people keep (characters, records, transcripts): the bytes go to a
// temporary file in the same folder, are flushed to disk and then renamed over the old
// file, so a failed or interrupted write never leaves a damaged file behind. Returns
// false (and leaves any old file untouched) when anything fails; `error` tells why.
// The rename is made durable by syncing the folder, and the temporaries that earlier
// saves of the same file left when they were killed are removed.
//
// How far a write goes before it returns: kDisk waits until the file and the folder's entry
// are on the disk, so that even a power cut keeps the new file; kSystem hands them to the
// system, which keeps them through a killed or crashed game, and flushes them a little later.
enum class Durability { kDisk, kSystem };
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr, Durability durability = Durability::kDisk);
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string* error = nullptr);

// Flushes a folder's entries (a rename or a removal in it) to disk, so that a power cut
// cannot undo them. Some file systems cannot sync a folder; that is not an error.
void SyncFolder(const std::filesystem::path& dir);

// Whether a folder entry is one of the temporaries WriteFileAtomically makes for `path`
// (".NAME." and six letters or digits).
bool IsTemporaryOf(const std::string& entry, const std::filesystem::path& path);

// Removes the temporaries of `path` that no save is writing any more (no other process
// holds their lock); returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// A folder of the user's under an XDG base directory: $VARIABLE/bogwaddle3 when the
// variable holds an absolute path, else ~/FALLBACK/bogwaddle3; nothing without a home.
std::optional<std::filesystem::path> UserFolder(const char* variable, const char* fallback);

}  // namespace b3
