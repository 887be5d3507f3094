#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/base/byte_io.h"
#include "game/data/scramble.h"

namespace b3 {

// Reads the scrambled and plain fields of one file kind from one bounds-checked reader,
// field by field in file order. Every scrambled byte is turned back with the file kind's
// addend at its own offset; a read past the end yields 0 and marks the reader failed.
class ScrambledReader {
 public:
  ScrambledReader(ByteReader& in, ScrambledFile file) : in_(in), file_(file) {}

  ByteReader& Plain() { return in_; }
  bool Failed() const { return in_.Failed(); }

  uint8_t U8() {
    const size_t pos = in_.Position();
    const uint8_t stored = in_.U8();
    return in_.Failed() ? 0 : UnscrambleAt(file_, pos, stored);
  }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  void Bytes(uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = U8();
  }
  // A fixed-width text field of n bytes: the characters before the first zero, at most
  // n - 1 of them (the last byte always ends the text).
  std::string Text(size_t n) {
    std::string s;
    bool ended = false;
    for (size_t i = 0; i < n; ++i) {
      const char c = static_cast<char>(U8());
      if (c == 0 || i + 1 == n) ended = true;
      if (!ended) s.push_back(c);
    }
    return s;
  }

 private:
  ByteReader& in_;
  ScrambledFile file_;
};

// The writer side; the writer holds the file from its first byte, so its size is the
// offset of the next byte.
class ScrambledWriter {
 public:
  ScrambledWriter(ByteWriter& out, ScrambledFile file) : out_(out), file_(file) {}

  ByteWriter& Plain() { return out_; }

  void U8(uint8_t v) { out_.U8(UnscrambleAt(file_, out_.Size(), v)); }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    U32(bits);
  }
  void Bytes(const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) U8(data[i]);
  }
  // n bytes: the text cut to n - 1 characters, zero-padded.
  void Text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) U8(i + 1 < n && i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }

 private:
  ByteWriter& out_;
  ScrambledFile file_;
};

}  // namespace b3
