/*
 * Decodes and encodes uncompressed bitmap files held in memory. DecodeBitmapFile checks the
 * 14-byte file header, narrows the input to the window the declared total size covers, then reads
 * the information header, colour table and rows from that window, bounding every offset against it
 * before it resizes the output Surface; DecodeRow turns one stored row into Rgb values. The two
 * encoders share WriteFileHeader, WriteInfoHeader and RowStride with the reader, so the files they
 * write decode back through the same rules.
 */
#include "game/graphics/bitmap/bitmap_format.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "game/base/byte_io.h"

namespace b3 {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
// 2^26 = 67,108,864 pixels; with kMaxBitmapSide this caps the Surface the decoder asks for.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// Bytes per row of pixel data: rows are padded to whole 32-bit words.
int64_t RowStride(int width, int bitsPerPixel) { return (int64_t{width} * bitsPerPixel + 31) / 32 * 4; }

// The fields of the information header the game uses.
struct InfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = kUncompressed;
};

// Reads from the start of the window after the file header; any short read shows in in.Failed(),
// and Has(size - 4) requires the whole declared header past its 4-byte size field to lie in the
// window.
bool ReadInfoHeader(ByteReader& in, InfoHeader* info) {
  info->size = in.U32();
  // A header shorter than 16 bytes does not hold the fields below where we read them.
  if (in.Failed() || info->size < 16 || !in.Has(info->size - 4)) return false;
  info->width = in.I32();
  info->height = in.I32();
  in.U16();  // planes
  info->bitsPerPixel = in.U16();
  if (info->size > 16) info->compression = in.U32();
  return !in.Failed();
}

Rgb TableColour(std::span<const Rgb> table, unsigned index) {
  return index < table.size() ? table[index] : 0;
}

void DecodeRow(const uint8_t* row, int width, int bitsPerPixel, std::span<const Rgb> table, Rgb* out) {
  switch (bitsPerPixel) {
    case 1:
      // Pixels are packed from the most significant bit: x = 0 reads bit 7 of byte 0, x = 9 reads
      // bit 6 of byte 1.
      for (int x = 0; x < width; ++x) out[x] = TableColour(table, (row[x >> 3] >> (7 - (x & 7))) & 1);
      break;
    case 4:
      // Even x takes the high nibble, odd x the low one: x = 3 reads the low nibble of byte 1.
      for (int x = 0; x < width; ++x) out[x] = TableColour(table, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
      break;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = TableColour(table, row[x]);
      break;
    case 24:
      for (int x = 0; x < width; ++x) out[x] = MakeRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      break;
    case 32:
      for (int x = 0; x < width; ++x) out[x] = MakeRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
      break;
  }
}

void WriteFileHeader(ByteWriter& out, uint32_t totalSize, uint32_t pixelOffset) {
  out.U8('B');
  out.U8('M');
  out.U32(totalSize);
  out.U32(0);
  out.U32(pixelOffset);
}

void WriteInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel, uint32_t imageSize,
                     uint32_t coloursUsed) {
  out.U32(kInfoHeaderSize);
  out.I32(width);
  out.I32(height);
  out.U16(1);
  out.U16(static_cast<uint16_t>(bitsPerPixel));
  out.U32(kUncompressed);
  out.U32(imageSize);
  out.I32(3780);  // 96 dots per inch
  out.I32(3780);
  out.U32(coloursUsed);
  out.U32(0);
}

}  // namespace

BitmapDecode DecodeBitmapFile(std::span<const uint8_t> bytes, Surface* picture) {
  ByteReader file(bytes);
  // The file header: "BM", the total size S and the offset O of the pixel data.
  if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return BitmapDecode::kNotABitmap;
  file.Skip(2);
  const uint32_t totalSize = file.U32();
  file.Skip(4);
  const uint32_t pixelOffset = file.U32();

  // Only the S - 14 bytes after the file header were read, and only as far as the file goes.
  const size_t available = bytes.size() - kFileHeaderSize;
  // Example: a 78-byte file declaring 60 bytes gives a 46-byte window; declaring 0x7FFFFFFF is cut
  // to the 64 bytes present; a size under 14 gives an empty window, which fails the header read.
  const size_t readSize =
      totalSize < kFileHeaderSize ? 0 : std::min<size_t>(totalSize - kFileHeaderSize, available);
  const std::span<const uint8_t> rest = bytes.subspan(kFileHeaderSize, readSize);
  ByteReader in(rest);

  InfoHeader info;
  if (!ReadInfoHeader(in, &info)) return BitmapDecode::kNotCreated;
  const int bpp = info.bitsPerPixel;
  if (info.compression != kUncompressed || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return BitmapDecode::kNotCreated;
  const bool topDown = info.height < 0;
  // The height widens to 64 bits before std::abs, so the most negative 32-bit height becomes 2^31
  // and fails the side limit instead of overflowing.
  const int64_t width = info.width, height = std::abs(int64_t{info.height});
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxPixels)
    return BitmapDecode::kNotCreated;

  // The colour table lies between the information header and the pixel data.
  const int64_t tableBytes = int64_t{pixelOffset} - int64_t{info.size} - int64_t{kFileHeaderSize};
  // Example: a 24-bit file with pixel offset 54 and a 40-byte header has 54 - 40 - 14 = 0 table
  // bytes; an offset of 20 gives a negative size and is refused.
  if (tableBytes < 0) return BitmapDecode::kNotCreated;
  const int64_t tableEntries = tableBytes / 4;
  if (int64_t{info.size} + tableEntries * 4 > static_cast<int64_t>(rest.size()))
    return BitmapDecode::kNotCreated;
  std::vector<Rgb> table;
  // Seek skips header fields beyond those read, so the table starts right after the declared
  // header size; 24- and 32-bit files read no table at all.
  in.Seek(info.size);
  if (bpp <= 8) {
    // Only the first 2^bpp entries can be indexed.
    const int64_t used = std::min<int64_t>(tableEntries, int64_t{1} << bpp);
    table.resize(static_cast<size_t>(used));
    for (auto& c : table) {
      const uint8_t b = in.U8(), g = in.U8(), r = in.U8();
      in.U8();
      c = MakeRgb(r, g, b);
    }
  }

  // The pixel data at O must lie inside what was read: every row but the last with its
  // padding, the last at least up to its last pixel.
  const int64_t stride = RowStride(static_cast<int>(width), bpp);
  // lastRow counts only the bytes the last row's pixels fill, without padding. Example: 3 pixels
  // at 24 bits give stride 12 and lastRow 9, so pixels at window offset 40 over 2 rows need 40 +
  // 12 + 9 = 61 bytes.
  const int64_t lastRow = (width * bpp + 7) / 8;
  const int64_t pixelStart = int64_t{pixelOffset} - int64_t{kFileHeaderSize};
  if (pixelStart + stride * (height - 1) + lastRow > static_cast<int64_t>(rest.size()))
    return BitmapDecode::kNotCreated;

  // Only the allocation is guarded: on failure the picture is emptied and kOutOfMemory returned,
  // leaving no partly sized Surface.
  try {
    picture->Resize(static_cast<int>(width), static_cast<int>(height));
  } catch (const std::bad_alloc&) {
    *picture = Surface();
    return BitmapDecode::kOutOfMemory;
  }
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = rest.data() + pixelStart + row * stride;
    const int y = static_cast<int>(topDown ? row : height - 1 - row);
    DecodeRow(src, static_cast<int>(width), bpp, table, picture->Row(y));
  }
  return BitmapDecode::kOk;
}

std::vector<uint8_t> EncodeBitmap24(const Surface& picture) {
  const int width = picture.Width(), height = picture.Height();
  const auto stride = static_cast<uint32_t>(RowStride(width, 24));
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  ByteWriter out;
  WriteFileHeader(out, offset + imageSize, offset);
  WriteInfoHeader(out, width, height, 24, imageSize, 0);
  // Rows go out bottom row first, bytes blue, green, red, each row padded with zeros to the
  // stride; the colours-used count is 0 as no table follows.
  for (int y = height - 1; y >= 0; --y) {
    const Rgb* row = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      out.U8(BlueOf(row[x]));
      out.U8(GreenOf(row[x]));
      out.U8(RedOf(row[x]));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.U8(0);
  }
  return std::move(out.Bytes());
}

std::vector<uint8_t> EncodeIndexedBitmap(int width, int height, int bitsPerPixel,
                                         std::span<const Rgb> colourTable, std::span<const uint8_t> indices) {
  const auto stride = static_cast<uint32_t>(RowStride(width, bitsPerPixel));
  const auto tableSize = static_cast<uint32_t>(colourTable.size() * 4);
  // Pixel data starts after both headers and 4 bytes per table entry, which is the spacing the
  // decoder's table-size rule reads back.
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableSize;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  ByteWriter out;
  WriteFileHeader(out, offset + imageSize, offset);
  WriteInfoHeader(out, width, height, bitsPerPixel, imageSize, static_cast<uint32_t>(colourTable.size()));
  for (Rgb c : colourTable) {
    out.U8(BlueOf(c));
    out.U8(GreenOf(c));
    out.U8(RedOf(c));
    out.U8(0);
  }
  const int perByte = 8 / bitsPerPixel;
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      const uint8_t v = i < indices.size() ? indices[i] : 0;
      // Pixels fill each byte from its high bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0; at 1
      // bit x = 0 shifts by 7. Indices missing from `indices` write 0, and each value is masked to
      // bitsPerPixel bits.
      const int shift = 8 - bitsPerPixel * (x % perByte + 1);
      row[x / perByte] |= static_cast<uint8_t>((v & ((1 << bitsPerPixel) - 1)) << shift);
    }
    out.Raw(row.data(), row.size());
  }
  return std::move(out.Bytes());
}

}  // namespace b3
