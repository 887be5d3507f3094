#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "setup/base/errors.h"

namespace setup {

// An input/output failure of the runtime: a file that cannot be opened or a read past
// the end of a file. The outermost handler shows its message.
class InOutError : public SetupError {
 public:
  using SetupError::SetupError;
};

// A read-only file positioned like a stream. Setup data is read through this, so the
// readers work the same on a host file and on bytes in memory (tests, fuzzing).
class DataSource {
 public:
  virtual ~DataSource() = default;

  // Reads up to buffer.size() bytes at the position; fewer only at the end of the file.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
  virtual void Seek(uint64_t position) = 0;
  virtual uint64_t Position() const = 0;
  virtual uint64_t Size() const = 0;

  uint64_t Remaining() const;
  // Reads exactly buffer.size() bytes or raises InOutError ("Read beyond end of file").
  void ReadExact(std::span<uint8_t> buffer);
};

// A host file opened read-only. Small reads (the headers and records of setup data, the
// compressed data of small files) are served from a buffer filled by one large read.
class HostFile : public DataSource {
 public:
  // Raises InOutError when the file cannot be opened.
  explicit HostFile(const std::string& path);
  ~HostFile() override;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  size_t Read(std::span<uint8_t> buffer) override;
  void Seek(uint64_t position) override;
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override { return size_; }
  const std::string& Path() const { return path_; }

 private:
  // Reads at `offset` straight into `buffer`; the bytes read (fewer only at the end).
  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer);

  std::string path_;
  int fd_ = -1;
  uint64_t position_ = 0;
  uint64_t size_ = 0;
  std::vector<uint8_t> buffer_;  // bufferLength_ of the file's bytes from bufferStart_ on
  uint64_t bufferStart_ = 0;
  size_t bufferLength_ = 0;
};

// Bytes in memory read like a file; the bytes must outlive the source.
class MemorySource : public DataSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Read(std::span<uint8_t> buffer) override;
  void Seek(uint64_t position) override;
  uint64_t Position() const override { return position_; }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t position_ = 0;
};

// The message of a read past the end of a file.
inline constexpr const char* kReadPastEndMessage = "Read beyond end of file";

}  // namespace setup
