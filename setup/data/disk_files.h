#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "setup/base/errors.h"
#include "setup/data/data_source.h"
#include "setup/data/setup_records.h"
#include "setup/data/zlib_stream.h"

namespace setup {

// The error of a damaged disk file or file data item.
inline constexpr const char* kSourceCorruptedMessage = "The source file is corrupted";

class SourceCorruptedError : public SetupError {
 public:
  SourceCorruptedError() : SetupError(kSourceCorruptedMessage) {}
};

// Size of the header at the start of every disk file: signature and total size.
inline constexpr uint64_t kDiskHeaderSize = 12;

// Asks the user for disk `disk`, whose file `fileName` (e.g. "SETUP.2") was not found.
// `dir` comes in as the folder to offer and goes out as the folder the user confirmed,
// which must hold the file. Returns false when the user cancelled.
using PromptForDiskFn = std::function<bool(int disk, const std::string& fileName, std::string& dir)>;

// The disk files of a setup and how to find them. Folders are host paths.
struct DiskSet {
  std::string SourceDir;  // folder of the setup data
  std::string DiskDir;    // folder where the last disk file was found; starts as SourceDir
  bool LoaderMode = false;
  std::string LoaderFile;  // with LoaderMode and DataOffset != 0 every item lies in this file
  int64_t DataOffset = 0;
  PromptForDiskFn PromptForDisk;  // without one, a missing disk raises SilentAbort
  // The disk file read last, kept open for the next item found in it (most items follow
  // each other in one disk file), and whether its header was checked.
  std::unique_ptr<HostFile> KeptOpen;
  bool KeptOpenChecked = false;

  // Every item lies in the loader file, and disk headers are not read.
  bool LoaderData() const { return LoaderMode && DataOffset != 0; }
};

// The file name of disk n: "SETUP.n".
std::string DiskFileName(int disk);

// Finds SETUP.n: DiskDir, SourceDir, DiskDir/../DISKn, SourceDir/../DISKn, in this order;
// when none has it, asks the user with PromptForDisk and the confirmed folder becomes
// DiskDir. A cancelled prompt raises SilentAbort. Returns the host path.
std::string FindDiskFile(DiskSet& disks, int disk);

// Checks the 12-byte disk header at the start of an open disk file: the signature and
// the stored size against the real size. Raises SourceCorruptedError.
void VerifyDiskHeader(DataSource& file);

// Called with the number of compressed bytes each read delivered, after the read; the
// install advances its gauge and checks for cancel here.
using ReadProgressFn = std::function<void(size_t bytes)>;

// Reads one file's data item, across disks when it spans them, in the steps the install
// takes them (each with its own error context there):
//   SourcePath()  the file holding the item's start (may prompt for the disk),
//   Open()        opens it read-only,
//   Start()       checks its disk header (not in loader data mode), seeks to the item
//                 and checks the item signature,
//   Extract()     inflates the item into `write`, moving on to further disks as needed,
//                 and checks the length and the Adler-32 of the result.
// Data failures raise SourceCorruptedError; a missing disk whose prompt is cancelled
// raises SilentAbort; exceptions from `write` and `progress` pass through.
class FileDataReader {
 public:
  FileDataReader(DiskSet& disks, const SetupFileEntry& file, const SetupFileLocationEntry& location);
  ~FileDataReader();

  std::string SourcePath();
  void Open(const std::string& path);
  void Start();
  void Extract(const ZlibWriteFn& write, const ReadProgressFn& progress = {});

 private:
  size_t ReadCompressed(std::span<uint8_t> buffer);
  void NextDisk();

  DiskSet& disks_;
  const SetupFileEntry& file_;
  const SetupFileLocationEntry& location_;
  std::unique_ptr<HostFile> source_;
  bool headerChecked_ = false;
  int currentDisk_ = 0;
  uint64_t compressedDue_ = 0;
};

// All steps of FileDataReader in one call.
void ExtractFileData(DiskSet& disks, const SetupFileEntry& file, const SetupFileLocationEntry& location,
                     const ZlibWriteFn& write, const ReadProgressFn& progress = {});

}  // namespace setup
