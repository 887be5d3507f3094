/*
 * Tests the block and record readers against blocks made by the encoder and against hand-built
 * ones. MakeBlock sets each header field freely while keeping HeaderCheck correct, so each case
 * damages only what its name says. Round trips check both the data and the final position. Every
 * inflation, size or checksum mismatch must raise EZlibDataError, while truncated files and
 * oversized claims must raise InOutError. A counting source shows how far a rejected read gets.
 */
#include "setup/data/compressed_block.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "setup/base/byte_io.h"
#include "setup/data/data_test_util.h"
#include "setup/data/zlib_stream.h"

namespace setup {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Compresses with zlib directly at level 9, apart from EncodeCompressedBlock, so payloads can be
// paired with headers that disagree with them.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(length);
  compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 9);
  out.resize(length);
  return out;
}

// A block with chosen fields and a correct HeaderCheck.
std::vector<uint8_t> MakeBlock(uint32_t storedSize, uint32_t uncompressedSize, uint32_t dataCheck,
                               const std::vector<uint8_t>& payload) {
  ByteWriter out;
  out.U32(0);
  out.U32(storedSize);
  out.U32(uncompressedSize);
  out.U32(dataCheck);
  // The checksum covers bytes 4 to 15, the three fields after HeaderCheck, which is what
  // ReadBlockHeader verifies.
  out.PatchU32(0, Adler32(std::span<const uint8_t>(out.Bytes()).subspan(4)));
  out.Raw(payload);
  return out.Bytes();
}

// Counts the bytes the reader takes, to show where it stopped.
class CountingSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  // Counts only the bytes MemorySource actually delivers, so a short read at the end counts as
  // short.
  size_t Read(std::span<uint8_t> buffer) override {
    const size_t n = MemorySource::Read(buffer);
    bytesRead += n;
    return n;
  }
  size_t bytesRead = 0;
};

// Each storage mode must return the text and leave the position on the trailing 0x77, which shows
// the reader consumes exactly the block.
TEST(CompressedBlock, RoundTripsCompressedAndStoredBlocks) {
  const std::vector<uint8_t> text = Bytes(std::string(5000, 'a') + "the end");
  for (BlockStorage storage :
       {BlockStorage::kCompressed, BlockStorage::kUncompressed, BlockStorage::kSmallest}) {
    std::vector<uint8_t> file = EncodeCompressedBlock(text, storage);
    file.push_back(0x77);  // the next structure
    MemorySource source(file);
    EXPECT_EQ(ReadCompressedBlock(source, static_cast<uint32_t>(text.size())), text);
    EXPECT_EQ(source.Position(), file.size() - 1);
  }
}

// The payload is not a zlib stream, so success shows that stored blocks are never inflated.
TEST(CompressedBlock, StoredBlockWithRightCheckIsAcceptedWithoutInflating) {
  const std::vector<uint8_t> data = Bytes("plain bytes, not a zlib stream");
  const auto block = MakeBlock(kStoredUncompressed, static_cast<uint32_t>(data.size()), Adler32(data), data);
  MemorySource source(block);
  EXPECT_EQ(ReadCompressedBlock(source, static_cast<uint32_t>(data.size())), data);
}

// 300 noisy bytes do not compress to fewer bytes, so kSmallest writes the stored marker; the first
// U32 skipped is HeaderCheck.
TEST(CompressedBlock, SmallestStorageKeepsIncompressibleDataAsItIs) {
  const std::vector<uint8_t> noise = testing::NoisyBytes(300, 7);
  const auto block = EncodeCompressedBlock(noise, BlockStorage::kSmallest);
  ByteReader in(block);
  in.U32();
  EXPECT_EQ(in.U32(), kStoredUncompressed);
}

struct BadBlock {
  const char* name;
  std::vector<uint8_t> block;
  uint32_t size;
};

// Builds one valid deflate stream and variants one byte longer, one byte shorter and with a
// flipped middle byte. Each is wrapped in a header that disagrees with its payload in exactly one
// way.
std::vector<BadBlock> BadBlocks() {
  const std::vector<uint8_t> data = Bytes("Some licence text that is long enough. Some licence text.");
  const uint32_t n = static_cast<uint32_t>(data.size());
  const auto z = Deflate(data);
  std::vector<uint8_t> longer = data;
  longer.push_back('!');
  const auto zLonger = Deflate(longer);
  const std::vector<uint8_t> shorter(data.begin(), data.end() - 1);
  const auto zShorter = Deflate(shorter);
  auto damaged = z;
  damaged[z.size() / 2] ^= 0x55;

  std::vector<BadBlock> cases;
  cases.push_back(
      {"inflates one byte too long", MakeBlock(uint32_t(zLonger.size()), n, Adler32(data), zLonger), n});
  cases.push_back(
      {"too long with its own check", MakeBlock(uint32_t(zLonger.size()), n, Adler32(longer), zLonger), n});
  cases.push_back(
      {"inflates one byte short", MakeBlock(uint32_t(zShorter.size()), n, Adler32(shorter), zShorter), n});
  cases.push_back({"damaged stream", MakeBlock(uint32_t(z.size()), n, Adler32(data), damaged), n});
  cases.push_back({"wrong data check", MakeBlock(uint32_t(z.size()), n, Adler32(data) + 1, z), n});
  cases.push_back(
      {"stored with wrong data check", MakeBlock(kStoredUncompressed, n, Adler32(data) ^ 1, data), n});
  // This block is self-consistent; only the caller's expected size, n + 1, differs.
  cases.push_back(
      {"size differs from the expected", MakeBlock(uint32_t(z.size()), n, Adler32(data), z), n + 1});
  // Dropping the last 6 bytes removes zlib's 4-byte Adler-32 trailer and part of the deflate data.
  // StoredSize shrinks to match, so the file itself does not end early.
  cases.push_back(
      {"stream cut short",
       MakeBlock(uint32_t(z.size() - 6), n, Adler32(data), std::vector<uint8_t>(z.begin(), z.end() - 6)), n});
  return cases;
}

TEST(CompressedBlock, DamagedBlocksAreDataErrors) {
  for (const BadBlock& c : BadBlocks()) {
    MemorySource source(c.block);
    EXPECT_THROW(ReadCompressedBlock(source, c.size), EZlibDataError) << c.name;
  }
}

TEST(CompressedBlock, DataErrorHasItsMessage) {
  // A stored block whose DataCheck of 0 cannot equal the nonzero Adler-32 of "abc".
  const auto block = MakeBlock(kStoredUncompressed, 3, 0, Bytes("abc"));
  MemorySource source(block);
  try {
    ReadCompressedBlock(source, 3);
    FAIL();
  } catch (const EZlibDataError& e) {
    EXPECT_STREQ(e.what(), "zlib: Compressed data is corrupted");
  }
}

TEST(CompressedBlock, AlteredHeaderCheckIsRejectedBeforeAnyDataIsRead) {
  auto block = EncodeCompressedBlock(Bytes(std::string(1000, 'x')), BlockStorage::kCompressed);
  // Flipping a bit of HeaderCheck must fail the header comparison, so exactly the 16 header bytes
  // are read.
  block[0] ^= 0x01;
  CountingSource source(block);
  EXPECT_THROW(ReadCompressedBlock(source, 1000), EZlibDataError);
  EXPECT_EQ(source.bytesRead, kBlockHeaderSize);
}

TEST(CompressedBlock, FileEndingInsideTheBlockIsAnInputOutputError) {
  const std::vector<uint8_t> data = Bytes(std::string(2000, 'q'));
  for (BlockStorage storage : {BlockStorage::kCompressed, BlockStorage::kUncompressed}) {
    auto block = EncodeCompressedBlock(data, storage);
    // One cut at 5 bytes lands inside the header and one a byte short of the end lands inside the
    // data. Both must raise InOutError rather than a data error.
    for (size_t keep : {size_t{5}, block.size() - 1}) {
      std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<ptrdiff_t>(keep));
      MemorySource source(cut);
      EXPECT_THROW(ReadCompressedBlock(source, 2000), InOutError) << keep;
    }
  }
}

TEST(CompressedBlock, HugeClaimedSizeOfAStoredBlockAllocatesNothing) {
  // A claim of 0xFFFFFFF0 bytes against the 4 bytes actually present is rejected by the Remaining
  // check before data is resized.
  const auto block = MakeBlock(kStoredUncompressed, 0xFFFFFFF0u, 0, Bytes("tiny"));
  MemorySource source(block);
  EXPECT_THROW(ReadCompressedBlock(source, 0xFFFFFFF0u), InOutError);
}

RawRecord SampleRecord() { return RawRecord{{"{app}\\x.exe", "", "Font"}, {1, 2, 3, 4, 5}}; }

// Three strings and 5 fixed bytes must rebuild the sample and leave the position at the block's
// end.
TEST(ReadRecord, RoundTripsStringsAndFixedPart) {
  const auto block = EncodeRecordBlock(SampleRecord());
  MemorySource source(block);
  const RawRecord r = ReadRecord(source, 3, 5);
  EXPECT_EQ(r.strings, SampleRecord().strings);
  EXPECT_EQ(r.fixed, SampleRecord().fixed);
  EXPECT_EQ(source.Position(), block.size());
}

TEST(ReadRecord, ContentThatDoesNotMatchTheRecordIsADataError) {
  struct Case {
    const char* name;
    std::vector<uint8_t> content;
    int strings;
    size_t fixed;
  };
  // A length of 100 followed by only 5 bytes makes Has fail.
  ByteWriter runsPast;
  runsPast.U32(100);
  runsPast.Raw(Bytes("short"));
  const auto good = EncodeRecordContent(SampleRecord());
  // Good content read with wrong shapes: 4 fixed bytes leaves one byte over and 6 asks for one
  // more than exists. A fourth string reads four fixed bytes as a length far beyond the one byte
  // left. The two-byte content cannot hold a U32 length at all.
  const std::vector<Case> cases = {
      {"string runs past the end", runsPast.Bytes(), 1, 0},
      {"fixed part too long", good, 3, 4},
      {"fixed part too short", good, 3, 6},
      {"one string too many", good, 4, 0},
      {"length cut short", std::vector<uint8_t>{1, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    const auto block = EncodeCompressedBlock(c.content);
    MemorySource source(block);
    EXPECT_THROW(ReadRecord(source, c.strings, c.fixed), EZlibDataError) << c.name;
  }
}

TEST(ReadRecord, AlteredHeaderCheckIsRejected) {
  auto block = EncodeRecordBlock(SampleRecord());
  // Byte 2 lies inside HeaderCheck, so the header comparison rejects the record.
  block[2] ^= 0x40;
  MemorySource source(block);
  EXPECT_THROW(ReadRecord(source, 3, 5), EZlibDataError);
}

}  // namespace
}  // namespace setup
