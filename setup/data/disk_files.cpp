/*
 * Finds and reads one compressed file data item from the setup's disk files, or from a loader
 * file's data part. FindDiskFile searches the known folders, then their sibling DISKn folders,
 * then prompts the user. FileDataReader must be driven in the order SourcePath, Open, Start,
 * Extract. It shares the last open source with DiskSet (KeptOpen), so consecutive items in one
 * disk file reuse the handle and skip a second header check. Start seeks to the item and consumes
 * its signature; ReadCompressed counts compressed bytes against compressedDue_ and moves to the
 * next disk through NextDisk; Extract inflates, capping the output at the expected size.
 */
#include "setup/data/disk_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "setup/base/byte_io.h"
#include "setup/base/format.h"
#include "setup/data/host_paths.h"
#include "setup/data/setup_data.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

// The folder `dir`\..\DISKn, made absolute, when it exists; empty otherwise.
std::string SiblingDiskFolder(const std::string& dir, int disk) {
  std::error_code ec;
  // An empty dir counts as "."; lexically_normal collapses the "..", so "/a/DISK1" gives the
  // parent "/a".
  const fs::path parent = fs::absolute(fs::path(dir.empty() ? "." : dir) / "..", ec).lexically_normal();
  if (ec) return {};
  // The lookup test finds "Disk2/setup.2" for disk 2, so the folder and file names need not match
  // in case.
  return FindFolderInFolder(parent.string(), Format("DISK%d", disk));
}

std::string AbsoluteFolder(const std::string& dir) {
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(dir.empty() ? "." : dir), ec).lexically_normal();
  // If absolute() fails, dir is kept as given; trailing slashes are stripped, except for a lone
  // "/".
  std::string s = ec ? dir : p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string DiskFileName(int disk) { return Format("SETUP.%d", disk); }

std::string FindDiskFile(DiskSet& disks, int disk) {
  const std::string name = DiskFileName(disk);
  // DiskDir comes first, so a folder the user confirmed earlier wins over SourceDir.
  for (const std::string& dir : {disks.DiskDir, disks.SourceDir}) {
    std::string path = FindFileInFolder(dir, name);
    if (!path.empty()) return path;
  }
  // Sibling DISKn folders are tried only after both direct folders have failed.
  for (const std::string& dir : {disks.DiskDir, disks.SourceDir}) {
    const std::string folder = SiblingDiskFolder(dir, disk);
    if (folder.empty()) continue;
    std::string path = FindFileInFolder(folder, name);
    if (!path.empty()) return path;
  }

  // With no prompt callback, a missing disk raises SetupError naming SourceDir.
  if (!disks.PromptForDisk) {
    throw SetupError(
        Format("The file \"%s\" could not be located in \"%s\".", name.c_str(), disks.SourceDir.c_str()));
  }
  // The first prompt offers SourceDir. dir then carries the user's last answer into the next
  // prompt, and the loop repeats until the file is found or the prompt is cancelled.
  std::string dir = disks.SourceDir;
  for (;;) {
    if (!disks.PromptForDisk(disk, name, dir)) throw SilentAbort();
    std::string path = FindFileInFolder(dir, name);
    if (!path.empty()) {
      disks.DiskDir = AbsoluteFolder(dir);
      return path;
    }
  }
}

void VerifyDiskHeader(DataSource& file) {
  std::array<uint8_t, kDiskHeaderSize> header{};
  file.Seek(0);
  // A file shorter than the header fails here, such as the two-byte file in the tests.
  if (file.Read(header) != header.size()) throw SourceCorruptedError();
  ByteReader in(header);
  auto signature = in.Take(sizeof kDiskSignature);
  const uint32_t storedSize = in.U32();
  // The stored size must equal the real file size, so both truncated and extended copies are
  // rejected.
  if (std::memcmp(signature.data(), kDiskSignature, sizeof kDiskSignature) != 0 ||
      storedSize != file.Size()) {
    throw SourceCorruptedError();
  }
}

FileDataReader::FileDataReader(DiskSet& disks, const SetupFileEntry& file,
                               const SetupFileLocationEntry& location)
    : disks_(disks), file_(file), location_(location) {}

// Hands over whichever disk was read last, which may be a later disk than FirstDisk, so the next
// reader can reuse it.
FileDataReader::~FileDataReader() {
  if (!source_) return;
  disks_.KeptOpen = std::move(source_);
  disks_.KeptOpenChecked = headerChecked_;
}

std::string FileDataReader::SourcePath() {
  if (disks_.LoaderData()) return disks_.LoaderFile;
  return FindDiskFile(disks_, location_.FirstDisk);
}

void FileDataReader::Open(const std::string& path) {
  // The kept file is reused only on an exact path match; otherwise it is closed before the new
  // file is opened.
  if (disks_.KeptOpen && disks_.KeptOpen->Path() == path) {
    source_ = std::move(disks_.KeptOpen);
    headerChecked_ = disks_.KeptOpenChecked;
  } else {
    disks_.KeptOpen.reset();
    source_ = std::make_unique<HostFile>(path);
    headerChecked_ = false;
  }
  currentDisk_ = location_.FirstDisk;
}

void FileDataReader::Start() {
  // The header is skipped in loader mode and when a reused file was already checked.
  if (!disks_.LoaderData() && !headerChecked_) VerifyDiskHeader(*source_);
  headerChecked_ = true;
  // The sum is formed in 64 bits, so StartOffset plus DataOffset cannot overflow 32 bits; negative
  // values are rejected below.
  const int64_t offset =
      static_cast<int64_t>(location_.StartOffset) + (disks_.LoaderData() ? disks_.DataOffset : 0);
  if (location_.StartOffset < 0 || offset < 0 || file_.CompressedSize < 0 || file_.UncompressedSize < 0) {
    throw SourceCorruptedError();
  }
  // An offset equal to the size passes; the signature read then finds nothing there and goes on to
  // the next disk.
  if (static_cast<uint64_t>(offset) > source_->Size()) throw SourceCorruptedError();
  source_->Seek(static_cast<uint64_t>(offset));

  // The signature may in principle run on to the next disk like the stream itself.
  compressedDue_ = sizeof kItemSignature;
  std::array<uint8_t, sizeof kItemSignature> signature{};
  if (ReadCompressed(signature) != signature.size() ||
      std::memcmp(signature.data(), kItemSignature, signature.size()) != 0) {
    throw SourceCorruptedError();
  }
  // The signature bytes do not count toward CompressedSize; only the stream that follows does.
  compressedDue_ = static_cast<uint64_t>(file_.CompressedSize);
}

size_t FileDataReader::ReadCompressed(std::span<uint8_t> buffer) {
  // Capped by compressedDue_, so reads never pass the item's end. Once nothing is due, this
  // returns 0, and the inflater sees that as the end of input.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), compressedDue_));
  size_t total = 0;
  while (total < want) {
    total += source_->Read(buffer.subspan(total, want - total));
    // NextDisk either opens a further disk or throws, so this loop cannot spin forever.
    if (total < want) NextDisk();  // the item runs on past the end of this disk file
  }
  compressedDue_ -= total;
  return total;
}

void FileDataReader::NextDisk() {
  // Loader data has no further disk, and reading past LastDisk means the entry is wrong.
  if (disks_.LoaderData() || currentDisk_ >= location_.LastDisk) throw SourceCorruptedError();
  source_.reset();
  ++currentDisk_;
  const std::string path = FindDiskFile(disks_, currentDisk_);
  // The flag stays false until verification succeeds, so a failed header is never recorded as
  // checked in KeptOpen.
  headerChecked_ = false;
  source_ = std::make_unique<HostFile>(path);
  VerifyDiskHeader(*source_);
  headerChecked_ = true;
}

void FileDataReader::Extract(const ZlibWriteFn& write, const ReadProgressFn& progress) {
  uint64_t outputLeft = static_cast<uint64_t>(file_.UncompressedSize);
  auto read = [&](std::span<uint8_t> buffer) -> size_t {
    const size_t n = ReadCompressed(buffer);
    // Only the stream bytes are reported, never the signature read in Start, so the reported total
    // equals CompressedSize.
    if (progress && n > 0) progress(n);
    return n;
  };
  // The output may never exceed the file's size: a longer stream is refused.
  auto limitedWrite = [&](std::span<const uint8_t> chunk) -> size_t {
    // A chunk that would overrun the file's size is refused whole. With UncompressedSize one byte
    // too small, the tests expect SourceCorruptedError.
    if (chunk.size() > outputLeft) return 0;
    const size_t accepted = write(chunk);
    outputLeft -= std::min<uint64_t>(accepted, outputLeft);
    return accepted;
  };
  DecompressResult result;
  try {
    result = Decompress(read, limitedWrite);
  } catch (const EZlibDataError&) {
    throw SourceCorruptedError();
  }
  // Requires the stream to have ended properly, the output to have reached exactly
  // UncompressedSize and the Adler-32 to match.
  if (!result.ok || outputLeft != 0 || result.adler != file_.Adler) throw SourceCorruptedError();
}

void ExtractFileData(DiskSet& disks, const SetupFileEntry& file, const SetupFileLocationEntry& location,
                     const ZlibWriteFn& write, const ReadProgressFn& progress) {
  // The reader's destructor runs after success or failure and leaves the last open file in
  // disks.KeptOpen.
  FileDataReader reader(disks, file, location);
  reader.Open(reader.SourcePath());
  reader.Start();
  reader.Extract(write, progress);
}

}  // namespace setup
