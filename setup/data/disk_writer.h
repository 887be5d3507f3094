#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "setup/data/setup_records.h"

struct z_stream_s;

namespace setup {

// Writes file data items into the disk files SETUP.1, SETUP.2, ... (each at most a given
// size, items running on across a disk's end), or into one data part without disk
// headers for a loader file. Raises SetupError when a file cannot be written.
class DiskWriter {
 public:
  // Disk files in `dir`, each at most `diskSize` bytes (0: one disk of any size).
  static DiskWriter ForDisks(const std::string& dir, uint64_t diskSize);
  // A loader file's data part at `path`; item offsets count from its start.
  static DiskWriter ForLoaderData(const std::string& path);

  DiskWriter(DiskWriter&& other) noexcept;
  DiskWriter& operator=(DiskWriter&&) = delete;
  ~DiskWriter();

  // Starts an item: writes its signature and returns where it begins.
  SetupFileLocationEntry BeginItem();
  // Appends compressed bytes of the current item.
  void Write(std::span<const uint8_t> bytes);
  // Ends the item: sets the location's LastDisk.
  void EndItem(SetupFileLocationEntry& location);
  // Completes the last disk's header and closes it.
  void Finish();

  int DiskCount() const { return disk_; }
  // Paths of the files written so far.
  const std::vector<std::string>& Files() const { return files_; }

 private:
  DiskWriter(std::string dir, std::string loaderPath, uint64_t diskSize);
  void OpenNextDisk();
  void CloseDisk();
  void WriteRaw(const void* data, size_t n);
  uint64_t SpaceLeft() const;

  std::string dir_;
  std::string loaderPath_;  // non-empty: loader data part
  uint64_t diskSize_ = 0;
  std::FILE* out_ = nullptr;
  int disk_ = 0;
  uint64_t written_ = 0;  // bytes in the current file
  std::vector<std::string> files_;
};

// What compressing one file's contents gave.
struct CompressedItem {
  uint64_t UncompressedSize = 0;
  uint64_t CompressedSize = 0;
  uint32_t Adler = 1;
};

// Deflates a file's contents into the current item of a DiskWriter as a zlib stream,
// chunk by chunk, so that memory stays flat.
class ItemCompressor {
 public:
  ItemCompressor(DiskWriter& out, int level);
  ~ItemCompressor();
  ItemCompressor(const ItemCompressor&) = delete;
  ItemCompressor& operator=(const ItemCompressor&) = delete;

  void Write(std::span<const uint8_t> bytes);
  CompressedItem Finish();

 private:
  void Pump(int flush);

  DiskWriter& out_;
  z_stream_s* stream_;
  std::vector<uint8_t> buffer_;
  CompressedItem item_;
};

}  // namespace setup
