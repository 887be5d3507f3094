#include "setup/data/zlib_stream.h"

#include <zlib.h>

#include <memory>
#include <new>
#include <vector>

#ifdef QSETUP_WITH_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include "setup/base/format.h"

namespace setup {

EZlibDataError::EZlibDataError() : EZlibError("zlib: Compressed data is corrupted") {}

EZlibInternalError::EZlibInternalError(int code)
    : EZlibError(Format("zlib: Internal error. Code %d", code)), code_(code) {}

namespace {

#ifndef QSETUP_WITH_ISAL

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

// Hands one chunk of output to the writer and adds it to the running Adler-32; false
// when the writer refused part of it.
bool Deliver(const ZlibWriteFn& writeFn, std::span<const uint8_t> chunk, uint32_t* adler) {
  if (chunk.empty()) return true;
  if (writeFn(chunk) < chunk.size()) return false;
  *adler = Adler32(chunk, *adler);
  return true;
}

#endif

}  // namespace

#ifdef QSETUP_WITH_ISAL

// ISA-L's inflate reads the same zlib format several times faster than zlib. It checks
// the header and the stream's own Adler-32 trailer as zlib does; every kind of damage
// it finds is a data error, a stream that needs a preset dictionary is the error zlib
// gives for it.
DecompressResult Decompress(const ZlibReadFn& readFn, const ZlibWriteFn& writeFn) {
  // The state (with its tables, some hundred KB) and the buffers are made once per
  // thread: an install inflates thousands of files, and giving that memory back to the
  // system after each of them costs more than small files take to inflate.
  struct Workspace {
    inflate_state state;
    std::vector<uint8_t> input = std::vector<uint8_t>(kZlibBufferSize);
    std::vector<uint8_t> output = std::vector<uint8_t>(kZlibBufferSize);
  };
  static thread_local std::unique_ptr<Workspace> cached;
  // A callback that inflates again (while this call runs) gets a workspace of its own.
  std::unique_ptr<Workspace> workspace = cached ? std::move(cached) : std::make_unique<Workspace>();
  struct GiveBack {
    std::unique_ptr<Workspace>& from;
    ~GiveBack() { cached = std::move(from); }
  } giveBack{workspace};
  std::vector<uint8_t>& input = workspace->input;
  std::vector<uint8_t>& output = workspace->output;
  inflate_state* const state = &workspace->state;
  isal_inflate_init(state);
  state->crc_flag = ISAL_ZLIB;
  bool endOfInput = false;
  uint32_t adler = 1;  // of an empty output

  for (;;) {
    if (state->avail_in == 0 && !endOfInput) {
      const size_t got = readFn(input);
      if (got == 0) endOfInput = true;
      state->next_in = input.data();
      state->avail_in = static_cast<uint32_t>(got);
    }
    state->next_out = output.data();
    state->avail_out = static_cast<uint32_t>(output.size());
    const uint32_t inputBefore = state->avail_in;
    const int result = isal_inflate(state);
    const size_t produced = output.size() - state->avail_out;
    if (result == ISAL_NEED_DICT) throw EZlibInternalError(Z_NEED_DICT);
    if (result < 0) throw EZlibDataError();
    // The inflate keeps the Adler-32 of its output itself (to check the stream's trailer).
    if (produced > 0 && writeFn({output.data(), produced}) < produced) return {false, state->crc};
    if (state->block_state == ISAL_BLOCK_FINISH) {
      adler = state->crc;
      break;
    }
    // No progress with no input left: the stream ends before its end marker.
    if (endOfInput && produced == 0 && state->avail_in == inputBefore) throw EZlibDataError();
  }
  return {true, adler};
}

uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler) {
  return isal_adler32(adler, bytes.data(), bytes.size());
}

#else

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

    if (!Deliver(writeFn, {output.data(), produced}, &adler)) {
      stream.End();
      return {false, adler};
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

#endif

}  // namespace setup
