/*
 * Writes the disk files the reader consumes. DiskWriter opens SETUP.1, SETUP.2 and so on in turn,
 * each starting with a signature and a zero size that CloseDisk later patches with the final byte
 * count; loader data gets no header. Each item is bracketed by BeginItem, Write and EndItem, and
 * Write splits data at each disk's end. ItemCompressor deflates a file's contents into the writer
 * between BeginItem and EndItem, counting sizes and Adler-32. Finish must be called on both: the
 * compressor to flush the stream, the writer to patch the last disk's size.
 */
#include "setup/data/disk_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "setup/base/byte_io.h"
#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/data/disk_files.h"
#include "setup/data/host_paths.h"
#include "setup/data/setup_data.h"
#include "setup/data/zlib_stream.h"

namespace setup {

namespace {

// An item starts on a new disk unless its signature and at least one byte of data fit.
constexpr uint64_t kItemMinimumSpace = sizeof kItemSignature + 1;
// 1 MiB stdio buffer for each output file.
constexpr size_t kOutputBuffer = 1 << 20;

[[noreturn]] void WriteFailed(const std::string& path) {
  throw SetupError(Format("Cannot write file \"%s\". %s", path.c_str(), std::strerror(errno)));
}

}  // namespace

DiskWriter DiskWriter::ForDisks(const std::string& dir, uint64_t diskSize) {
  // A limited disk must hold its header plus a signature and one byte, so every new disk can take
  // an item.
  if (diskSize != 0 && diskSize < kDiskHeaderSize + kItemMinimumSpace) {
    throw SetupError(
        Format("A disk must hold at least %d bytes", static_cast<int>(kDiskHeaderSize + kItemMinimumSpace)));
  }
  return DiskWriter(dir, {}, diskSize);
}

DiskWriter DiskWriter::ForLoaderData(const std::string& path) { return DiskWriter({}, path, 0); }

DiskWriter::DiskWriter(std::string dir, std::string loaderPath, uint64_t diskSize)
    : dir_(std::move(dir)), loaderPath_(std::move(loaderPath)), diskSize_(diskSize) {}

DiskWriter::DiskWriter(DiskWriter&& other) noexcept
    : dir_(std::move(other.dir_)),
      loaderPath_(std::move(other.loaderPath_)),
      diskSize_(other.diskSize_),
      out_(other.out_),
      disk_(other.disk_),
      written_(other.written_),
      files_(std::move(other.files_)) {
  other.out_ = nullptr;
}

DiskWriter::~DiskWriter() {
  if (out_) std::fclose(out_);
}

// Write never writes more than SpaceLeft, and BeginItem and ForDisks reserve room for the
// signature and header, so written_ never exceeds diskSize_ and this cannot underflow.
uint64_t DiskWriter::SpaceLeft() const { return diskSize_ == 0 ? UINT64_MAX : diskSize_ - written_; }

void DiskWriter::OpenNextDisk() {
  ++disk_;
  const std::string path = loaderPath_.empty() ? JoinHostPath(dir_, DiskFileName(disk_)) : loaderPath_;
  out_ = std::fopen(path.c_str(), "wb");
  if (!out_) WriteFailed(path);
  std::setvbuf(out_, nullptr, _IOFBF, kOutputBuffer);
  files_.push_back(path);
  written_ = 0;
  // The placeholder is patched in CloseDisk once written_ is known.
  if (loaderPath_.empty()) {
    WriteRaw(kDiskSignature, sizeof kDiskSignature);
    const uint8_t sizePlaceholder[4] = {};
    WriteRaw(sizePlaceholder, sizeof sizePlaceholder);
  }
}

void DiskWriter::CloseDisk() {
  if (!out_) return;
  // out_ is cleared before anything can fail, so WriteFailed throwing leaves nothing for the
  // destructor to close again.
  std::FILE* out = out_;
  out_ = nullptr;
  bool ok = true;
  if (loaderPath_.empty()) {
    ByteWriter size;
    // written_ includes the header, so the stored size equals the file size that VerifyDiskHeader
    // compares it with.
    size.U32(static_cast<uint32_t>(written_));
    ok = std::fseek(out, sizeof kDiskSignature, SEEK_SET) == 0 &&
         std::fwrite(size.Bytes().data(), 1, 4, out) == 4;
  }
  // Flush and close run even when the patch failed, so the file is always closed before any error
  // is reported.
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) WriteFailed(files_.back());
}

void DiskWriter::WriteRaw(const void* data, size_t n) {
  if (std::fwrite(data, 1, n, out_) != n) WriteFailed(files_.back());
  written_ += n;
}

SetupFileLocationEntry DiskWriter::BeginItem() {
  if (!out_) {
    OpenNextDisk();
  } else if (SpaceLeft() < kItemMinimumSpace) {
    CloseDisk();
    OpenNextDisk();
  }
  // Offsets are 32-bit in the setup data.
  if (written_ > INT32_MAX) throw SetupError("A disk file would grow past 2 GB; give a smaller disk size");
  SetupFileLocationEntry location;
  location.FirstDisk = disk_;
  location.LastDisk = disk_;
  location.StartOffset = static_cast<int32_t>(written_);
  WriteRaw(kItemSignature, sizeof kItemSignature);
  return location;
}

void DiskWriter::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // A full disk is closed and the next one opened, so a chunk is split across disks at the exact
    // boundary.
    if (SpaceLeft() == 0) {
      CloseDisk();
      OpenNextDisk();
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes.size(), SpaceLeft()));
    WriteRaw(bytes.data(), n);
    bytes = bytes.subspan(n);
  }
}

// Write may have opened further disks since BeginItem, so the item ends on the disk that is
// current now.
void DiskWriter::EndItem(SetupFileLocationEntry& location) { location.LastDisk = disk_; }

void DiskWriter::Finish() { CloseDisk(); }

ItemCompressor::ItemCompressor(DiskWriter& out, int level)
    : out_(out), stream_(new z_stream{}), buffer_(kZlibBufferSize) {
  if (deflateInit(stream_, level) != Z_OK) {
    delete stream_;
    throw EZlibInternalError(Z_STREAM_ERROR);
  }
}

ItemCompressor::~ItemCompressor() {
  deflateEnd(stream_);
  delete stream_;
}

void ItemCompressor::Pump(int flush) {
  for (;;) {
    stream_->next_out = buffer_.data();
    stream_->avail_out = static_cast<uInt>(buffer_.size());
    const int result = deflate(stream_, flush);
    if (result == Z_STREAM_ERROR) throw EZlibInternalError(result);
    const size_t produced = buffer_.size() - stream_->avail_out;
    out_.Write(std::span<const uint8_t>(buffer_.data(), produced));
    item_.CompressedSize += produced;
    // With Z_FINISH, the loop runs until the stream has ended. Otherwise it stops once all input
    // is taken and the buffer was not filled, since a full buffer may mean more output is pending.
    if (flush == Z_FINISH ? result == Z_STREAM_END : (stream_->avail_in == 0 && stream_->avail_out != 0))
      return;
  }
}

void ItemCompressor::Write(std::span<const uint8_t> bytes) {
  // Size and Adler-32 cover the uncompressed input; Adler starts at 1.
  item_.Adler = Adler32(bytes, item_.Adler);
  item_.UncompressedSize += bytes.size();
  while (!bytes.empty()) {
    // avail_in is a uInt, so a longer span is fed in pieces of at most UINT_MAX bytes.
    const size_t n = std::min<size_t>(bytes.size(), UINT_MAX);
    stream_->next_in = const_cast<Bytef*>(bytes.data());
    stream_->avail_in = static_cast<uInt>(n);
    Pump(Z_NO_FLUSH);
    bytes = bytes.subspan(n);
  }
}

CompressedItem ItemCompressor::Finish() {
  // With no input left, Z_FINISH flushes the remaining compressed data and the stream trailer.
  stream_->next_in = nullptr;
  stream_->avail_in = 0;
  Pump(Z_FINISH);
  return item_;
}

}  // namespace setup
