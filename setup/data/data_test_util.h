#pragma once

// Helpers shared by the setup data tests: a temporary folder, files in it, and items
// compressed into disk files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/data/disk_writer.h"
#include "setup/data/setup_records.h"

namespace setup::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "setupdata-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Contents that compress poorly, so that compressed sizes are predictable in size.
inline std::vector<uint8_t> NoisyBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  uint32_t state = seed;
  for (auto& b : bytes) {
    state = state * 214013u + 2531011u;
    b = static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

// Compresses `contents` as the next item of `out` and fills the file entry's sizes.
inline SetupFileLocationEntry AddItem(DiskWriter& out, const std::vector<uint8_t>& contents,
                                      SetupFileEntry& entry, int level = 6) {
  SetupFileLocationEntry location = out.BeginItem();
  ItemCompressor compressor(out, level);
  compressor.Write(contents);
  const CompressedItem item = compressor.Finish();
  out.EndItem(location);
  entry.UncompressedSize = static_cast<int32_t>(item.UncompressedSize);
  entry.CompressedSize = static_cast<int32_t>(item.CompressedSize);
  entry.Adler = item.Adler;
  return location;
}

}  // namespace setup::testing
