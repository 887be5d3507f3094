/*
 * Tests Decompress and Adler32 against streams made by zlib's own compressor. A reader hands out
 * bounded pieces, so inflation crosses buffer boundaries. The cases cover large output in chunks,
 * a writer that refuses part of a chunk, and damaged, cut and empty streams. They also cover a
 * stream needing a preset dictionary, exceptions thrown by the callbacks, and the text of the
 * internal error.
 */
#include "setup/data/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "setup/data/data_test_util.h"

namespace setup {
namespace {

// The buffer is sized with compressBound and then shrunk to the length compress2 reports, at level
// 6.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(length);
  compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 6);
  out.resize(length);
  return out;
}

// Feeds `stream` in pieces of at most `piece` bytes.
ZlibReadFn Reader(const std::vector<uint8_t>& stream, size_t& pos, size_t piece) {
  // The lambda holds references to stream and pos, so both must outlive the returned reader.
  return [&stream, &pos, piece](std::span<uint8_t> buffer) {
    // It copies the smallest of the buffer room, the piece size and the bytes left. Once pos
    // reaches the end it returns 0, which Decompress takes as the end of input.
    const size_t n = std::min({buffer.size(), piece, stream.size() - pos});
    std::copy_n(stream.begin() + static_cast<ptrdiff_t>(pos), n, buffer.begin());
    pos += n;
    return n;
  };
}

TEST(Decompress, InflatesLargeDataInChunksAndReturnsItsAdler) {
  // Half noise, half runs: output chunks come both smaller and full.
  std::vector<uint8_t> data = testing::NoisyBytes(300000, 3);
  data.insert(data.end(), 500000, 'z');
  const auto stream = Deflate(data);
  // The test runs once with 1000-byte pieces, so inflate often waits for input, and once with full
  // 64 KiB reads.
  for (size_t piece : {size_t{1000}, kZlibBufferSize}) {
    size_t pos = 0;
    std::vector<uint8_t> out;
    size_t largestChunk = 0;
    const DecompressResult r = Decompress(Reader(stream, pos, piece), [&](std::span<const uint8_t> chunk) {
      largestChunk = std::max(largestChunk, chunk.size());
      out.insert(out.end(), chunk.begin(), chunk.end());
      return chunk.size();
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.adler, Adler32(data));
    EXPECT_EQ(out, data);
    EXPECT_LE(largestChunk, kZlibBufferSize);
  }
}

TEST(Decompress, WriterRefusingOutputEndsWithFailure) {
  const std::vector<uint8_t> data(200000, 'k');
  const auto stream = Deflate(data);
  size_t pos = 0;
  size_t total = 0;
  const DecompressResult r =
      Decompress(Reader(stream, pos, kZlibBufferSize), [&](std::span<const uint8_t> chunk) {
        // Accepts bytes until 100000 in total. The first 65536-byte chunk is taken whole, and the
        // second only for 34464 bytes, which makes Decompress end with ok false.
        const size_t n = std::min<size_t>(chunk.size(), 100000 - total);
        total += n;
        return n;
      });
  EXPECT_FALSE(r.ok);
}

TEST(Decompress, DamagedOrCutStreamsAreDataErrors) {
  const std::vector<uint8_t> data = testing::NoisyBytes(5000, 9);
  const auto stream = Deflate(data);
  auto garbage = stream;
  garbage[0] = 0x00;  // not a zlib header
  // Dropping the last 100 bytes removes the trailer and the end of the deflate data.
  auto cut = std::vector<uint8_t>(stream.begin(), stream.end() - 100);
  auto badTrailer = stream;
  // Flipping one bit of the Adler-32 trailer leaves the deflate data intact, so only the checksum
  // check can catch it.
  badTrailer.back() ^= 1;
  // An empty input ends before the header, which is also a data error.
  for (const auto& s : {garbage, cut, badTrailer, std::vector<uint8_t>{}}) {
    size_t pos = 0;
    EXPECT_THROW(Decompress(Reader(s, pos, kZlibBufferSize), [](auto c) { return c.size(); }),
                 EZlibDataError);
  }
}

TEST(Decompress, AStreamThatNeedsAPresetDictionaryIsAnInternalError) {
  // Whichever inflater the build uses, the error is zlib's: Z_NEED_DICT.
  z_stream z{};
  // The stream is built by hand because compress2 has no way to set a dictionary, and a dictionary
  // flags the header as needing one.
  ASSERT_EQ(deflateInit(&z, 6), Z_OK);
  const std::string dictionary = "perch pike carp";
  deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                       static_cast<uInt>(dictionary.size()));
  std::string text = "pike and carp and perch";
  std::vector<uint8_t> stream(256);
  z.next_in = reinterpret_cast<Bytef*>(text.data());
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = stream.data();
  z.avail_out = static_cast<uInt>(stream.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // total_out is the finished stream's length; 256 bytes are ample for this short text.
  stream.resize(z.total_out);
  deflateEnd(&z);
  size_t pos = 0;
  try {
    Decompress(Reader(stream, pos, kZlibBufferSize), [](auto c) { return c.size(); });
    // This line is reached only if Decompress returns normally. Any exception other than
    // EZlibInternalError escapes the catch and fails the test.
    FAIL() << "no error";
  } catch (const EZlibInternalError& e) {
    EXPECT_EQ(e.Code(), Z_NEED_DICT);
  }
}

TEST(Decompress, ExceptionsFromTheCallbacksPassThrough) {
  const auto stream = Deflate(std::vector<uint8_t>(1000, 'a'));
  size_t pos = 0;
  // The writer throws on the first chunk. SilentAbort must reach the caller as itself, not wrapped
  // in a zlib error.
  EXPECT_THROW(Decompress(Reader(stream, pos, 10), [](auto) -> size_t { throw SilentAbort(); }), SilentAbort);
}

TEST(Decompress, InternalErrorMessageCarriesTheCode) {
  // The code is printed as a signed decimal.
  EXPECT_STREQ(EZlibInternalError(-2).what(), "zlib: Internal error. Code -2");
}

}  // namespace
}  // namespace setup
