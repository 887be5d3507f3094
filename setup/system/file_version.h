#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace setup {

// Version information of a file: FileVersionMS = major * 65536 + minor, FileVersionLS =
// release * 65536 + build, as a Windows version resource holds them.
//
// A Linux file carries it in a 16-byte version block: the 8 bytes "QSVERSN" 0x1A, then
// FileVersionMS and FileVersionLS as little-endian uint32. The block is either
//  - the last 16 bytes of the file (the setup compiler or StampVersionBlock appends it;
//    programs and data files are not disturbed by trailing bytes), or
//  - the first 16 bytes of an ELF section named ".qsversion" (a program can carry its own:
//    `__attribute__((section(".qsversion"), used)) const unsigned char v[16] = {...}`).
struct FileVersion {
  uint32_t ms = 0;
  uint32_t ls = 0;
  bool operator==(const FileVersion&) const = default;
};

constexpr size_t kVersionBlockSize = 16;

// The 16 bytes of a block.
std::vector<uint8_t> MakeVersionBlock(FileVersion version);
// The version of a 16-byte block, or nothing when the bytes are not one.
std::optional<FileVersion> ParseVersionBlock(std::span<const uint8_t> block);

// Reads `size` bytes at `offset` of a file into `out`; false when it cannot.
using ReadAtFunction = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;
// Finds the version of a file of `fileSize` bytes: the trailing block first, then an ELF
// section. Every offset and size read from the ELF headers is checked against the file.
std::optional<FileVersion> FindFileVersion(uint64_t fileSize, const ReadAtFunction& readAt);
// The same for an open host file descriptor.
std::optional<FileVersion> FindFileVersionOfDescriptor(int fd, uint64_t fileSize);

// For tools that work on host files (the setup compiler): the version of a host file,
// and appending a version block to one (replacing the block it ends with, if any).
std::optional<FileVersion> ReadHostFileVersion(const std::filesystem::path& file);
bool StampHostFileVersion(const std::filesystem::path& file, FileVersion version);

}  // namespace setup
