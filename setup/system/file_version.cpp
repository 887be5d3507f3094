/*
 * Builds, parses and locates the 16-byte version blocks of files. FindFileVersion tries the file's
 * last 16 bytes first and only then walks an ELF section header table in FindElfSection. Every
 * read goes through the caller's readAt, so the same code serves host descriptors (a pread loop),
 * in-memory buffers and any other source. StampHostFileVersion appends a block after dropping one
 * the file already ends with, so repeated stamping leaves a single block.
 */
#include "setup/system/file_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "setup/base/byte_io.h"

namespace setup {

namespace {

// The eight magic bytes, written by MakeVersionBlock and required by ParseVersionBlock.
constexpr uint8_t kMagic[8] = {'Q', 'S', 'V', 'E', 'R', 'S', 'N', 0x1A};

// Little-endian, low byte first: 0x00020001 becomes 01 00 02 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Looks for the ".qsversion" section of a little-endian ELF file (32 or 64 bit).
std::optional<FileVersion> FindElfSection(uint64_t fileSize, const ReadAtFunction& readAt) {
  uint8_t ident[64] = {};
  // 64 bytes hold a whole 64-bit ELF header; files shorter than that are refused even when 32-bit.
  if (fileSize < 64 || !readAt(0, 64, ident)) return std::nullopt;
  if (std::memcmp(ident,
                  "\x7F"
                  "ELF",
                  4) != 0 ||
      ident[5] != 1 /* little-endian */)
    return std::nullopt;
  // Only class 2 is read as 64-bit; every other class byte is read as 32-bit.
  const bool is64 = ident[4] == 2;
  ByteReader header(std::span<const uint8_t>(ident, 64));
  uint64_t shoff = 0;
  uint32_t shentsize = 0, shnum = 0, shstrndx = 0;
  // Take skips to the header's section table offset (0x28 or 0x20), then to the entry size (0x3A
  // or 0x2E); the entry size, count and name table index follow one another.
  if (is64) {
    header.Take(0x28);
    shoff = header.U64();
    header.Take(0x3A - 0x30);
  } else {
    header.Take(0x20);
    shoff = header.U32();
    header.Take(0x2E - 0x24);
  }
  shentsize = header.U16();
  shnum = header.U16();
  shstrndx = header.U16();
  const uint32_t minEntry = is64 ? 64 : 40;
  // The minimum entry size keeps the section lambda's reads inside one entry, and the cap of 4096
  // entries bounds the table that is read.
  if (header.Failed() || shentsize < minEntry || shnum == 0 || shnum > 4096 || shstrndx >= shnum)
    return std::nullopt;
  const uint64_t tableSize = static_cast<uint64_t>(shentsize) * shnum;
  // shoff is checked first so that fileSize - shoff cannot wrap; the subtraction form also avoids
  // overflowing shoff + tableSize.
  if (shoff > fileSize || tableSize > fileSize - shoff) return std::nullopt;
  std::vector<uint8_t> table(tableSize);
  if (!readAt(shoff, table.size(), table.data())) return std::nullopt;

  struct Section {
    uint32_t name;
    uint32_t type;
    uint64_t offset, size;
  };
  // After the name and type, 16 (or 8) bytes of flags and address are skipped to reach the
  // section's file offset and size; i < shnum keeps the subspan inside the table.
  auto section = [&](uint32_t i) {
    ByteReader r(std::span<const uint8_t>(table).subspan(static_cast<size_t>(i) * shentsize, shentsize));
    Section s{};
    s.name = r.U32();
    s.type = r.U32();
    if (is64) {
      r.Take(16);
      s.offset = r.U64();
      s.size = r.U64();
    } else {
      r.Take(8);
      s.offset = r.U32();
      s.size = r.U32();
    }
    return s;
  };
  const Section names = section(shstrndx);
  // The name table is bounded by the file and capped at 1 MiB before it is read.
  if (names.offset > fileSize || names.size > fileSize - names.offset || names.size > (1u << 20))
    return std::nullopt;
  std::vector<uint8_t> strings(names.size);
  // An empty name table is not read; every section is then skipped by the next check.
  if (!strings.empty() && !readAt(names.offset, strings.size(), strings.data())) return std::nullopt;
  static const char kName[] = ".qsversion";
  for (uint32_t i = 0; i < shnum; ++i) {
    const Section s = section(i);
    // sizeof kName counts the terminating NUL, so only the exact name ".qsversion" matches, not a
    // longer name that starts with it, and the compare stays inside the table.
    if (s.name >= strings.size() || strings.size() - s.name < sizeof kName) continue;
    if (std::memcmp(strings.data() + s.name, kName, sizeof kName) != 0) continue;
    // The first section with the name decides: when it is too small or outside the file the result
    // is nothing, with no further search.
    if (s.size < kVersionBlockSize || s.offset > fileSize || fileSize - s.offset < kVersionBlockSize)
      return std::nullopt;
    uint8_t block[kVersionBlockSize];
    if (!readAt(s.offset, sizeof block, block)) return std::nullopt;
    // The section's bytes must still carry the magic to count.
    return ParseVersionBlock(block);
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> MakeVersionBlock(FileVersion version) {
  std::vector<uint8_t> out(kMagic, kMagic + 8);
  PutU32(out, version.ms);
  PutU32(out, version.ls);
  return out;
}

std::optional<FileVersion> ParseVersionBlock(std::span<const uint8_t> block) {
  if (block.size() != kVersionBlockSize || std::memcmp(block.data(), kMagic, 8) != 0) return std::nullopt;
  ByteReader r(block.subspan(8));
  FileVersion v;
  v.ms = r.U32();
  v.ls = r.U32();
  return v;
}

// A trailing block takes precedence over an ELF section; a file shorter than 16 bytes goes
// straight to the ELF search, which refuses it.
std::optional<FileVersion> FindFileVersion(uint64_t fileSize, const ReadAtFunction& readAt) {
  if (fileSize >= kVersionBlockSize) {
    uint8_t block[kVersionBlockSize];
    if (readAt(fileSize - kVersionBlockSize, sizeof block, block)) {
      if (auto v = ParseVersionBlock(block)) return v;
    }
  }
  return FindElfSection(fileSize, readAt);
}

std::optional<FileVersion> FindFileVersionOfDescriptor(int fd, uint64_t fileSize) {
  return FindFileVersion(fileSize, [fd](uint64_t offset, size_t n, uint8_t* out) {
    size_t done = 0;
    // pread may return fewer bytes than asked, so it loops; a zero (end of file) or an error fails
    // the read.
    while (done < n) {
      const ssize_t got = ::pread(fd, out + done, n - done, static_cast<off_t>(offset + done));
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  });
}

std::optional<FileVersion> ReadHostFileVersion(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<FileVersion> version;
  // Only a regular file is searched; the descriptor is closed on every path after a successful
  // open.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    version = FindFileVersionOfDescriptor(fd, static_cast<uint64_t>(st.st_size));
  }
  ::close(fd);
  return version;
}

bool StampHostFileVersion(const std::filesystem::path& file, FileVersion version) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  uint64_t end = ok ? static_cast<uint64_t>(st.st_size) : 0;
  // When the file already ends with a valid block, `end` moves back 16 bytes so that the new block
  // overwrites it: "payload" grows to 23 bytes on the first stamp and stays 23 on the second.
  if (ok && end >= kVersionBlockSize) {
    uint8_t tail[kVersionBlockSize];
    if (::pread(fd, tail, sizeof tail, static_cast<off_t>(end - kVersionBlockSize)) ==
            static_cast<ssize_t>(sizeof tail) &&
        ParseVersionBlock(tail))
      end -= kVersionBlockSize;
  }
  const std::vector<uint8_t> block = MakeVersionBlock(version);
  // The truncation to end + 16 cuts off anything past the new block.
  ok = ok &&
       ::pwrite(fd, block.data(), block.size(), static_cast<off_t>(end)) ==
           static_cast<ssize_t>(block.size()) &&
       ::ftruncate(fd, static_cast<off_t>(end + block.size())) == 0;
  // The descriptor is closed even after a failed step; the result is true only when every step and
  // the close succeed.
  return ::close(fd) == 0 && ok;
}

}  // namespace setup
