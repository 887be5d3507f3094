/*
 * Reads and writes the compressed blocks of setup data. Each block is a 16-byte header (its own
 * Adler-32, the stored size, the uncompressed size and the data's Adler-32) followed by either raw
 * bytes or a zlib stream. The readers check the header before touching the data and bound every
 * allocation by the bytes the file still holds. They also leave the position just after the block,
 * so blocks can be read back to back. A record is a block whose content is length-prefixed strings
 * followed by a fixed-size part, and the encoders write exactly that layout.
 */
#include "setup/data/compressed_block.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "setup/base/byte_io.h"
#include "setup/data/zlib_stream.h"

namespace setup {

namespace {

// The four header fields in file order; headerCheck covers the other twelve bytes.
struct BlockHeader {
  uint32_t headerCheck = 0;
  uint32_t storedSize = 0;
  uint32_t uncompressedSize = 0;
  uint32_t dataCheck = 0;
};

// Reads the 16 bytes of a block header and checks them against their own checksum.
BlockHeader ReadBlockHeader(DataSource& file) {
  std::array<uint8_t, kBlockHeaderSize> bytes{};
  file.ReadExact(bytes);
  ByteReader in(bytes);
  BlockHeader header;
  header.headerCheck = in.U32();
  header.storedSize = in.U32();
  header.uncompressedSize = in.U32();
  header.dataCheck = in.U32();
  // The subspan from offset 4 skips HeaderCheck itself, so a mismatch is raised before any payload
  // byte is read.
  if (Adler32(std::span<const uint8_t>(bytes).subspan(4)) != header.headerCheck) throw EZlibDataError();
  return header;
}

}  // namespace

std::vector<uint8_t> ReadCompressedBlock(DataSource& file, uint32_t size) {
  const BlockHeader header = ReadBlockHeader(file);
  // The caller's expected size must equal the header's, so a block cannot yield a different
  // length.
  if (header.uncompressedSize != size) throw EZlibDataError();

  std::vector<uint8_t> data;
  if (header.storedSize == kStoredUncompressed) {
    // Never allocate for bytes the file cannot hold.
    if (file.Remaining() < size) throw InOutError(kReadPastEndMessage);
    data.resize(size);
    file.ReadExact(data);
    // Stored data bypasses zlib, so DataCheck is the only check of its content.
    if (Adler32(data) != header.dataCheck) throw EZlibDataError();
    return data;
  }

  // Checking up front turns a truncated file into InOutError instead of a failure inside the
  // stream.
  if (file.Remaining() < header.storedSize) throw InOutError(kReadPastEndMessage);
  const uint64_t dataStart = file.Position();
  uint64_t storedLeft = header.storedSize;
  // Gives Decompress at most the block's stored bytes, so the inflater never consumes the next
  // structure. It returns 0 once those bytes are used up.
  auto read = [&](std::span<uint8_t> buffer) -> size_t {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(buffer.size(), storedLeft));
    file.ReadExact(buffer.first(n));
    storedLeft -= n;
    return n;
  };
  // The buffer grows only with real output and never past `size`.
  data.reserve(std::min<uint32_t>(size, static_cast<uint32_t>(kZlibBufferSize)));
  // Appends at most `size` bytes in total; output beyond that is never stored.
  auto write = [&](std::span<const uint8_t> chunk) -> size_t {
    const size_t room = size - data.size();
    const size_t n = std::min(room, chunk.size());
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(n));
    return n;
  };
  const DecompressResult result = Decompress(read, write);
  // All three checks must hold. For example, a stream one byte short leaves data.size() at size -
  // 1 and fails here even when its checksum matches its own bytes.
  if (!result.ok || data.size() != size || result.adler != header.dataCheck) throw EZlibDataError();
  // The next block follows the stored bytes, wherever the stream's end marker lay.
  file.Seek(dataStart + header.storedSize);
  return data;
}

RawRecord ReadRecord(DataSource& file, int stringCount, size_t fixedSize) {
  // Peeks at the header for the uncompressed size, then seeks back because ReadCompressedBlock
  // reads and checks the header again.
  const uint64_t start = file.Position();
  const BlockHeader header = ReadBlockHeader(file);
  file.Seek(start);
  const std::vector<uint8_t> content = ReadCompressedBlock(file, header.uncompressedSize);

  ByteReader in(content);
  RawRecord record;
  for (int i = 0; i < stringCount; ++i) {
    const uint32_t length = in.U32();
    // Failed covers a length field cut short, and Has rejects a length beyond the bytes left
    // before any string is built.
    if (in.Failed() || !in.Has(length)) throw EZlibDataError();
    record.strings.push_back(in.String(length));
  }
  // Leftover and missing bytes both mean the content does not have this shape.
  if (in.Remaining() != fixedSize) throw EZlibDataError();
  auto fixed = in.Take(fixedSize);
  record.fixed.assign(fixed.begin(), fixed.end());
  return record;
}

std::vector<uint8_t> EncodeCompressedBlock(std::span<const uint8_t> data, BlockStorage storage) {
  std::vector<uint8_t> stored;
  bool compressed = storage != BlockStorage::kUncompressed;
  if (compressed) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    stored.resize(length);
    if (compress2(stored.data(), &length, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
      throw EZlibInternalError(Z_STREAM_ERROR);
    }
    stored.resize(length);
    // On a tie, when the compressed size equals the data size, kSmallest also keeps the data as it
    // is.
    if (storage == BlockStorage::kSmallest && stored.size() >= data.size()) compressed = false;
  }
  if (!compressed) stored.assign(data.begin(), data.end());

  ByteWriter out;
  out.U32(0);  // HeaderCheck, below
  out.U32(compressed ? static_cast<uint32_t>(stored.size()) : kStoredUncompressed);
  out.U32(static_cast<uint32_t>(data.size()));
  // DataCheck is always computed over the uncompressed bytes, whichever storage is chosen.
  out.U32(Adler32(data));
  // HeaderCheck is computed last, over the three fields just written at offsets 4 to 15, and
  // patched into the placeholder.
  out.PatchU32(0, Adler32(std::span<const uint8_t>(out.Bytes()).subspan(4, 12)));
  out.Raw(stored);
  return std::move(out.Bytes());
}

// Writes the layout ReadRecord parses: each string as a U32 length and its bytes, then the fixed
// bytes.
std::vector<uint8_t> EncodeRecordContent(const RawRecord& record) {
  ByteWriter out;
  for (const std::string& s : record.strings) {
    out.U32(static_cast<uint32_t>(s.size()));
    out.Raw(s.data(), s.size());
  }
  out.Raw(record.fixed);
  return std::move(out.Bytes());
}

std::vector<uint8_t> EncodeRecordBlock(const RawRecord& record, BlockStorage storage) {
  return EncodeCompressedBlock(EncodeRecordContent(record), storage);
}

}  // namespace setup
