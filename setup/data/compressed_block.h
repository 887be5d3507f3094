#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "setup/data/data_source.h"
#include "setup/data/setup_records.h"

namespace setup {

// A compressed block: HeaderCheck, StoredSize, UncompressedSize, DataCheck, then the data.
inline constexpr size_t kBlockHeaderSize = 16;
// StoredSize of a block whose data is stored as it is.
inline constexpr uint32_t kStoredUncompressed = 0xFFFFFFFFu;

// Reads one compressed block at the file's position; it must hold exactly `size` bytes
// of data. Raises EZlibDataError when a checksum fails, the size differs or the data
// inflates to more or fewer bytes; InOutError when the file ends inside the block.
std::vector<uint8_t> ReadCompressedBlock(DataSource& file, uint32_t size);

// Reads one record block at the file's position: `stringCount` strings, each a uint32
// length and its bytes, then exactly `fixedSize` bytes of fixed part. A block whose
// content does not match this shape raises EZlibDataError.
RawRecord ReadRecord(DataSource& file, int stringCount, size_t fixedSize);

// Reads a record block and decodes it as an entry of type T (a Setup*Entry or SetupHeader).
template <typename T>
T ReadEntry(DataSource& file) {
  return T::Decode(ReadRecord(file, T::kStringCount, T::kFixedSize));
}

// How the writer stores a block's data.
enum class BlockStorage {
  kSmallest,      // compressed, unless that is not smaller than the data itself
  kCompressed,    // always a zlib stream
  kUncompressed,  // always stored as it is
};

// Encodes one compressed block holding `data`.
std::vector<uint8_t> EncodeCompressedBlock(std::span<const uint8_t> data,
                                           BlockStorage storage = BlockStorage::kSmallest);
// The uncompressed content of a record block: length-prefixed strings, then the fixed part.
std::vector<uint8_t> EncodeRecordContent(const RawRecord& record);
std::vector<uint8_t> EncodeRecordBlock(const RawRecord& record,
                                       BlockStorage storage = BlockStorage::kSmallest);

}  // namespace setup
