#pragma once

// Scrambled game files. Most numeric fields of the species, tackle, world, terrain-set,
// character and records files are stored scrambled byte by byte: a stored byte s holds
// the value byte v = (255 - s - k) mod 256, where k is the byte's addend. The same
// operation turns a value back into the stored byte, so readers and writers share it.
//
// The addend schedule is one function of the file kind and the byte's offset in the file.
// In a fixed-layout table the offset already says which record, which field and which
// byte of the field a byte is, so every field and byte position has its own addend. Every
// reader and every writer of a scrambled file (the game and the data compiler) uses
// ScrambleAddend and nothing else.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "game/base/byte_io.h"

namespace b3 {

// The kinds of scrambled file. Each has its own salt in the schedule; the numbers are
// part of the file formats and never change.
enum class ScrambledFile : uint8_t {
  Species = 0,        // d0.b3
  SpeciesTables = 1,  // d1.b3
  Tackle = 2,         // d4.b3
  World = 3,          // w0.b3 ... (worlds)
  TerrainSet = 4,     // d2.b3
  Character = 5,      // .c3
  Records = 6,        // b3record.b3
};

// value byte = (255 - stored - addend) mod 256; its own inverse.
constexpr uint8_t UnscrambleByte(uint8_t stored, uint8_t addend) {
  return static_cast<uint8_t>(255u - stored - addend);
}
constexpr uint8_t ScrambleByte(uint8_t value, uint8_t addend) { return UnscrambleByte(value, addend); }

// The addend of the byte at `offset` (from the start of the file) in a file of this kind.
uint8_t ScrambleAddend(ScrambledFile file, size_t offset);

// The stored byte at `offset` turned into its value (and a value into its stored byte).
inline uint8_t UnscrambleAt(ScrambledFile file, size_t offset, uint8_t byte) {
  return UnscrambleByte(byte, ScrambleAddend(file, offset));
}

// Reads out.size() scrambled bytes at the reader's position, which must be their offset in
// the file. When fewer bytes remain, nothing is read, `out` is left as it was, the reader
// is marked failed and the result is false.
bool ReadScrambledBytes(ByteReader& in, ScrambledFile file, std::span<uint8_t> out);

// Appends scrambled bytes; the writer must hold the file from its first byte, so that its
// size is the offset of the next byte.
void WriteScrambledBytes(ByteWriter& out, ScrambledFile file, std::span<const uint8_t> bytes);

// A scrambled little-endian number (int8/uint8 ... int32/uint32, float). On a short file
// `value` keeps what it held and the result is false.
template <typename T>
bool ReadScrambled(ByteReader& in, ScrambledFile file, T& value) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8);
  uint8_t bytes[sizeof(T)];
  if (!ReadScrambledBytes(in, file, bytes)) return false;
  std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>
      bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<decltype(bits)>(bytes[i]) << (8 * i);
  std::memcpy(&value, &bits, sizeof(T));
  return true;
}

template <typename T>
void WriteScrambled(ByteWriter& out, ScrambledFile file, T value) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8);
  std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>
      bits;
  std::memcpy(&bits, &value, sizeof(T));
  uint8_t bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  WriteScrambledBytes(out, file, bytes);
}

// A plain (unscrambled) number with the same short-file rule as ReadScrambled.
template <typename T>
bool ReadPlain(ByteReader& in, T& value) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8);
  if (!in.Has(sizeof(T))) {
    in.Skip(sizeof(T));  // marks the reader failed
    return false;
  }
  uint8_t bytes[sizeof(T)];
  in.Bytes(bytes, sizeof(T));
  std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>
      bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<decltype(bits)>(bytes[i]) << (8 * i);
  std::memcpy(&value, &bits, sizeof(T));
  return true;
}

}  // namespace b3
