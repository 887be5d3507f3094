#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace setup {

// Reads little-endian values from a span of bytes and never past its end. A read that
// does not fit sets the failed flag, yields zero and leaves the reader at the end, so
// a reader can take a whole record and check Failed() once.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool Failed() const { return failed_; }
  bool Has(size_t n) const { return n <= Remaining(); }

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  uint64_t U64() { return Unsigned(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }

  std::span<const uint8_t> Take(size_t n) {
    if (!Has(n)) {
      Fail();
      return {};
    }
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

  // n bytes as a string of 8-bit characters.
  std::string String(size_t n) {
    auto s = Take(n);
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
  }

 private:
  uint64_t Unsigned(size_t n) {
    if (!Has(n)) {
      Fail();
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  void Fail() {
    failed_ = true;
    pos_ = bytes_.size();
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Appends little-endian values to a byte vector; the writer side of ByteReader.
class ByteWriter {
 public:
  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t>& Bytes() { return out_; }
  size_t Size() const { return out_.size(); }

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) { Unsigned(v, 2); }
  void U32(uint32_t v) { Unsigned(v, 4); }
  void U64(uint64_t v) { Unsigned(v, 8); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  void Raw(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  // Overwrites 4 bytes at an earlier position (a size or checksum known only later).
  void PatchU32(size_t pos, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out_[pos + i] = static_cast<uint8_t>(v >> (8 * i));
  }

 private:
  void Unsigned(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> out_;
};

}  // namespace setup
