/*
 * Encodes a canvas as a PNG file in memory and writes it in one piece. WritePng flattens the
 * pixels into unfiltered RGB rows and deflates them with zlib. It then wraps the result in IHDR,
 * IDAT and IEND chunks, each built by PutChunk as length, type, data and CRC. A failed compression
 * or write fills error; a failed close only returns false.
 */
#include "setup/ui/png.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace setup::ui {

namespace {

// Appends v most significant byte first, the order PNG uses for all integers.
void PutU32BE(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32BE(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, so start is taken after the length is
  // written.
  PutU32BE(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& path, std::string* error) {
  std::vector<uint8_t> raw;
  // Each row is one filter byte plus three bytes per pixel, so an 800x600 canvas needs 600 * 2401
  // = 1440600 bytes.
  raw.reserve(static_cast<size_t>(canvas.Height()) * (1 + 3 * static_cast<size_t>(canvas.Width())));
  for (int y = 0; y < canvas.Height(); ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgb c = canvas.Pixel(x, y);
      raw.insert(raw.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    if (error) *error = "cannot compress the picture";
    return false;
  }
  packed.resize(packedSize);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32BE(header, static_cast<uint32_t>(canvas.Width()));
  PutU32BE(header, static_cast<uint32_t>(canvas.Height()));
  // Bit depth 8 and colour type 2 (truecolour RGB), then the default compression and filter
  // methods and no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size()) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    if (f) std::fclose(f);
    return false;
  }
  return std::fclose(f) == 0;
}

}  // namespace setup::ui
