#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace b3 {

// Reads little-endian values from a span of bytes and never past its end. A read that
// does not fit sets the failed flag, yields zero and consumes nothing further, so a
// loader can read a whole record and check once at the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool Failed() const { return failed_; }
  bool Has(size_t n) const { return n <= Remaining(); }

  void Seek(size_t pos) {
    if (pos > bytes_.size()) {
      failed_ = true;
      pos_ = bytes_.size();
    } else {
      pos_ = pos;
    }
  }
  void Skip(size_t n) { Seek(Has(n) ? pos_ + n : bytes_.size() + 1); }

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  double F64() {
    const uint64_t bits = Unsigned(8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  // Copies n bytes into out; on a short read out is zero-filled and the reader fails.
  bool Bytes(void* out, size_t n) {
    if (!Has(n)) {
      std::memset(out, 0, n);
      Fail();
      return false;
    }
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  std::span<const uint8_t> Take(size_t n) {
    if (!Has(n)) {
      Fail();
      return {};
    }
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

  // Marks the read as failed (a value read whole but unusable) and stops it there.
  void Fail() {
    failed_ = true;
    pos_ = bytes_.size();
  }

  // A fixed-width text field: the characters up to the first zero byte, at most n.
  std::string FixedString(size_t n) {
    auto s = Take(n);
    size_t len = 0;
    while (len < s.size() && s[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(s.data()), len);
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
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    U32(bits);
  }
  void F64(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Unsigned(bits, 8);
  }
  void Raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  // A fixed-width text field of n bytes: the text cut to n - 1 characters, zero-padded.
  void FixedString(const std::string& s, size_t n) {
    const size_t len = s.size() < n ? s.size() : (n ? n - 1 : 0);
    Raw(s.data(), len);
    out_.insert(out_.end(), n - len, 0);
  }

 private:
  void Unsigned(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> out_;
};

}  // namespace b3
