/*
 * Implements the two data sources. HostFile reads a regular host file with pread: small reads come
 * from a 64 KiB window refilled at the current position, and large ones go straight to the file.
 * MemorySource copies from a span. Both keep their own position, which Seek only records. Reads
 * past the end return fewer bytes, which ReadExact turns into InOutError.
 */
#include "setup/data/data_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "setup/base/format.h"

namespace setup {

uint64_t DataSource::Remaining() const {
  const uint64_t pos = Position();
  const uint64_t size = Size();
  // A position that Seek put past the end counts as nothing remaining instead of wrapping around.
  return pos < size ? size - pos : 0;
}

void DataSource::ReadExact(std::span<uint8_t> buffer) {
  if (Read(buffer) != buffer.size()) throw InOutError(kReadPastEndMessage);
}

HostFile::HostFile(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    // errno is saved before Format and strerror are called.
    const int error = errno;
    throw InOutError(Format("Cannot open file \"%s\". %s", path.c_str(), std::strerror(error)));
  }
  struct stat st {};
  // Only regular files are accepted. The descriptor is closed before throwing because no
  // destructor runs for an object whose constructor failed.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw InOutError(Format("Cannot open file \"%s\". Not a file", path.c_str()));
  }
  // The size is taken once at open and never queried again.
  size_ = static_cast<uint64_t>(st.st_size);
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

HostFile::~HostFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t HostFile::Read(std::span<uint8_t> buffer) {
  // Reads as large as the buffer go straight to the file.
  constexpr size_t kBufferSize = 64 * 1024;
  size_t total = 0;
  while (total < buffer.size()) {
    // Serves from the window when the position lies inside it. For example, with the window at 0
    // to 65535, a read of 10 bytes at 65530 takes 6 here, and the other 4 come from a refill at
    // 65536.
    if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
      const size_t at = static_cast<size_t>(position_ - bufferStart_);
      const size_t n = std::min(buffer.size() - total, bufferLength_ - at);
      std::memcpy(buffer.data() + total, buffer_.data() + at, n);
      total += n;
      position_ += n;
      continue;
    }
    // When 64 KiB or more are still wanted, the read goes to ReadAt, which fills the request
    // unless the file ends, so the loop can stop.
    if (buffer.size() - total >= kBufferSize) {
      const size_t n = ReadAt(position_, buffer.subspan(total));
      total += n;
      position_ += n;
      break;
    }
    buffer_.resize(kBufferSize);
    // The window is emptied before refilling, so if ReadAt throws, no stale range claims bytes of
    // buffer_.
    bufferLength_ = 0;
    bufferStart_ = position_;
    bufferLength_ = ReadAt(position_, buffer_);
    // Reading nothing means end of file, and the partial total is returned.
    if (bufferLength_ == 0) break;
  }
  return total;
}

size_t HostFile::ReadAt(uint64_t offset, std::span<uint8_t> buffer) {
  size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t n =
        ::pread(fd_, buffer.data() + total, buffer.size() - total, static_cast<off_t>(offset + total));
    if (n < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      const int error = errno;
      throw InOutError(Format("Cannot read file \"%s\". %s", path_.c_str(), std::strerror(error)));
    }
    // pread returns 0 only at end of file, which ends the loop with a short total.
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  return total;
}

void HostFile::Seek(uint64_t position) { position_ = position; }

size_t MemorySource::Read(std::span<uint8_t> buffer) {
  // A position at or past the end yields 0 bytes.
  if (position_ >= bytes_.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(buffer.size(), bytes_.size() - position_));
  std::memcpy(buffer.data(), bytes_.data() + position_, n);
  position_ += n;
  return n;
}

void MemorySource::Seek(uint64_t position) { position_ = position; }

}  // namespace setup
