#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/platform/surface.h"

namespace b3 {

// The bitmap file format ("BM" files: the picture files beside the game and the pictures
// compiled into it). The game reads them; the data compiler writes them with the same code.

// What the bytes of a bitmap file gave.
enum class BitmapDecode {
  kOk,
  kNotABitmap,   // the file does not start with a complete "BM" file header
  kNotCreated,   // the header, colour table or pixel data do not fit, or the format is not one we draw
  kOutOfMemory,  // the picture is too large to hold
};

// Reads a whole bitmap file: uncompressed 1, 4, 8, 24 or 32 bits per pixel, rows bottom-up
// (or top-down when the height is negative). Only the bytes the file header's total size
// covers are used, and every count, size and offset is checked against them. The colour
// table holds (pixel offset - header size - 14) / 4 entries; an index past its end shows
// black.
BitmapDecode DecodeBitmapFile(std::span<const uint8_t> bytes, Surface* picture);

// Largest picture side the reader accepts.
constexpr int kMaxBitmapSide = 16384;

// A 24-bit bitmap file of the picture, rows bottom-up, no colour table.
std::vector<uint8_t> EncodeBitmap24(const Surface& picture);

// An indexed bitmap file (1, 4 or 8 bits per pixel): `indices` holds width x height
// colour-table indices, top row first.
std::vector<uint8_t> EncodeIndexedBitmap(int width, int height, int bitsPerPixel,
                                         std::span<const Rgb> colourTable, std::span<const uint8_t> indices);

}  // namespace b3
