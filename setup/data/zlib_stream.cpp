#include "setup/data/zlib_stream.h"

#include <zlib.h>

#include <new>
#include <vector>

#include "setup/base/format.h"

namespace setup {

EZlibDataError::EZlibDataError() : EZlibError("zlib: Compressed data is corrupted") {}

EZlibInternalError::EZlibInternalError(int code)
    : EZlibError(Format("zlib: Internal error. Code %d", code)), code_(code) {}

namespace {

// Ends the inflate stream however Decompress leaves.
class InflateStream {
 public:
  InflateStream() {
    // Any failure to start (a version or structure mismatch, no memory) is internal.
    const int result = inflateInit(&stream_);
    if (result != Z_OK) throw EZlibInternalError(result);
    open_ = true;
  }
  ~InflateStream() {
    if (open_) inflateEnd(&stream_);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  z_stream* operator->() { return &stream_; }
  z_stream* get() { return &stream_; }

  void End() {
    open_ = false;
    const int result = inflateEnd(&stream_);
    if (result != Z_OK) throw EZlibInternalError(result);
  }

 private:
  z_stream stream_{};
  bool open_ = false;
};

}  // namespace

DecompressResult Decompress(const ZlibReadFn& readFn, const ZlibWriteFn& writeFn) {
  std::vector<uint8_t> input(kZlibBufferSize);
  std::vector<uint8_t> output(kZlibBufferSize);
  InflateStream stream;
  bool endOfInput = false;
  uint32_t adler = 1;

  for (;;) {
    if (stream->avail_in == 0 && !endOfInput) {
      const size_t got = readFn(input);
      if (got == 0) endOfInput = true;
      stream->next_in = input.data();
      stream->avail_in = static_cast<uInt>(got);
    }
    stream->next_out = output.data();
    stream->avail_out = static_cast<uInt>(output.size());
    const uInt inputBefore = stream->avail_in;
    int result = inflate(stream.get(), endOfInput ? Z_FINISH : Z_NO_FLUSH);
    const size_t produced = output.size() - stream->avail_out;
    if (result == Z_DATA_ERROR) throw EZlibDataError();
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    if (result == Z_BUF_ERROR && endOfInput) {
      // With Z_FINISH a full output buffer is reported this way; without any progress
      // the input ended before the stream's end marker: the data is cut short.
      if (produced == 0 && stream->avail_in == inputBefore) throw EZlibDataError();
      result = Z_OK;
    }
    if (result != Z_OK && result != Z_STREAM_END) throw EZlibInternalError(result);

    if (produced > 0) {
      std::span<const uint8_t> chunk(output.data(), produced);
      if (writeFn(chunk) < produced) {
        stream.End();
        return {false, adler};
      }
      adler = Adler32(chunk, adler);
    }
    if (result == Z_STREAM_END) break;
  }
  stream.End();
  return {true, adler};
}

uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler) {
  // zlib takes lengths as uInt; feed very large spans in pieces.
  while (!bytes.empty()) {
    const size_t n = bytes.size() < (1u << 30) ? bytes.size() : (1u << 30);
    adler = static_cast<uint32_t>(adler32(adler, bytes.data(), static_cast<uInt>(n)));
    bytes = bytes.subspan(n);
  }
  return adler;
}

}  // namespace setup
