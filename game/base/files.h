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
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string* error = nullptr);

}  // namespace b3
