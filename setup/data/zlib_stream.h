#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "setup/base/errors.h"

namespace setup {

// Failures of the zlib layer. A data error means the compressed data is damaged; an
// internal error means zlib itself refused to work.
class EZlibError : public SetupError {
 public:
  using SetupError::SetupError;
};

class EZlibDataError : public EZlibError {
 public:
  EZlibDataError();
};

class EZlibInternalError : public EZlibError {
 public:
  explicit EZlibInternalError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// Both buffers of the streaming inflater are this big.
inline constexpr size_t kZlibBufferSize = 64 * 1024;

// Fills the buffer with up to its size in compressed bytes; 0 means the end of input.
using ZlibReadFn = std::function<size_t(std::span<uint8_t> buffer)>;
// Consumes one chunk of output (at most kZlibBufferSize bytes); returns how many bytes it
// accepted. Accepting less than the whole chunk stops decompression with failure.
using ZlibWriteFn = std::function<size_t(std::span<const uint8_t> chunk)>;

struct DecompressResult {
  bool ok = false;     // false when the write function refused output
  uint32_t adler = 1;  // Adler-32 of all output handed to the write function
};

// Inflates one zlib stream from readFn into writeFn with two 64 KiB buffers, so memory
// stays the same whatever the size of the data. Raises EZlibDataError for damaged data
// (also for a stream that ends before its end marker) and EZlibInternalError for other
// zlib failures; exceptions from readFn or writeFn pass through.
DecompressResult Decompress(const ZlibReadFn& readFn, const ZlibWriteFn& writeFn);

// Adler-32 of bytes, continuing from a running value (1 to start).
uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

}  // namespace setup
