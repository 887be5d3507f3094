/*
 * Writes and reads 8-bit PNG files with zlib. Writing lays out each row as a filter byte 0
 * followed by its pixel bytes and compresses them all into one IDAT chunk placed after the
 * signature and IHDR. It ends the file with IEND and writes it atomically. Reading checks the
 * signature, walks the chunks, joins the data of every IDAT and inflates it to the exact expected
 * size. It then undoes each row's filter against the row above and copies red, green and blue into
 * a Surface, dropping any alpha.
 */
#include "game/platform/png.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "game/base/byte_io.h"
#include "game/base/files.h"

namespace b3 {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, as PNG stores its numbers: 13 becomes 00 00 00 0D.
void PutU32BE(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32BE(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A chunk is length, type, data and CRC; the CRC covers type and data but not the length, which is
// why the start offset is taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32BE(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uint32_t crc =
      static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start)));
  PutU32BE(out, crc);
}

// The Paeth predictor returns whichever of left (a), above (b) and upper-left (c) is nearest to a
// + b - c, preferring a and then b on ties: a=10, b=20, c=15 gives p=15 and returns c.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Sets the message only when the caller asked for one, and returns false so that callers can
// return its result.
bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

}  // namespace

namespace {

// Writes rows of filter byte 0 and `channels` bytes a pixel (3: RGB, 4: RGBA).
bool WriteRawPng(int w, int h, int channels, const std::vector<uint8_t>& raw,
                 const std::filesystem::path& path, std::string* error) {
  // compressBound gives the largest size compression can produce; the buffer is cut to the real
  // size afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return Fail(error, "cannot compress the picture");
  packed.resize(packedSize);

  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  PutU32BE(header, static_cast<uint32_t>(w));
  PutU32BE(header, static_cast<uint32_t>(h));
  // 8-bit RGB or RGBA, deflate, no interlace
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return WriteFileAtomically(path, out, error);
}

}  // namespace

bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string* error) {
  const int w = surface.Width(), h = surface.Height();
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    const Rgb* row = surface.Row(y);
    for (int x = 0; x < w; ++x) {
      raw.push_back(RedOf(row[x]));
      raw.push_back(GreenOf(row[x]));
      raw.push_back(BlueOf(row[x]));
    }
  }
  return WriteRawPng(w, h, 3, raw, path, error);
}

bool WriteRgbaPng(int width, int height, const std::vector<uint32_t>& argb, const std::filesystem::path& path,
                  std::string* error) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height)
    return Fail(error, "the picture's size does not match its pixels");
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 4 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * width + x];
      // The top byte of 0xAARRGGBB is alpha; it moves to the end because PNG stores RGBA.
      raw.insert(raw.end(), {RedOf(p), GreenOf(p), BlueOf(p), static_cast<uint8_t>(p >> 24)});
    }
  }
  return WriteRawPng(width, height, 4, raw, path, error);
}

std::optional<Surface> ReadPng(const std::filesystem::path& path, std::string* error) {
  auto file = ReadWholeFile(path);
  if (!file) {
    Fail(error, "cannot read the file");
    return std::nullopt;
  }
  const std::vector<uint8_t>& bytes = *file;
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    Fail(error, "not a PNG file");
    return std::nullopt;
  }
  uint32_t w = 0, h = 0;
  int channels = 0;
  std::vector<uint8_t> packed;
  size_t pos = 8;
  // Besides its data, each chunk needs 12 bytes for length, type and CRC. A length running past
  // the end of the file stops the walk, and chunks other than IHDR, IDAT and IEND are skipped.
  while (pos + 12 <= bytes.size()) {
    const uint32_t len = GetU32BE(&bytes[pos]);
    if (len > bytes.size() - pos - 12) break;
    const std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
    const uint8_t* data = &bytes[pos + 8];
    if (type == "IHDR" && len >= 13) {
      w = GetU32BE(data);
      h = GetU32BE(data + 4);
      // Byte 8 is the bit depth, byte 9 the colour type and byte 12 the interlace method.
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
        Fail(error, "only 8-bit RGB or RGBA pictures without interlacing are read");
        return std::nullopt;
      }
      channels = data[9] == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + len);
    } else if (type == "IEND") {
      break;
    }
    pos += 12 + len;
  }
  // Without a usable IHDR the sizes stay zero; the 16384 limit bounds the buffer allocated below.
  if (channels == 0 || w == 0 || h == 0 || w > 16384 || h > 16384) {
    Fail(error, "damaged PNG header");
    return std::nullopt;
  }
  const size_t stride = static_cast<size_t>(w) * channels;
  std::vector<uint8_t> raw((stride + 1) * h);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // The inflated data must fill the buffer exactly: one filter byte plus stride bytes for every
  // row.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    Fail(error, "damaged PNG data");
    return std::nullopt;
  }
  Surface surface(static_cast<int>(w), static_cast<int>(h));
  std::vector<uint8_t> prev(stride, 0), cur(stride);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* line = &raw[y * (stride + 1)];
    const uint8_t filter = line[0];
    for (size_t i = 0; i < stride; ++i) {
      // a is the same channel of the pixel to the left, b the byte above and c the byte
      // above-left, with a and c 0 at the left edge; prev starts zeroed, so the first row has
      // nothing above it.
      const int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
      const int b = prev[i];
      const int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int v = line[1 + i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: Fail(error, "damaged PNG data"); return std::nullopt;
      }
      // The cast wraps sums modulo 256, as PNG filters require.
      cur[i] = static_cast<uint8_t>(v);
    }
    Rgb* row = surface.Row(static_cast<int>(y));
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &cur[x * channels];
      // Only the first three bytes of each pixel are read, so alpha is dropped.
      row[x] = MakeRgb(p[0], p[1], p[2]);
    }
    // The row just decoded becomes the row above for the next one.
    std::swap(prev, cur);
  }
  return surface;
}

}  // namespace b3
