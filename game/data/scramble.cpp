#include "game/data/scramble.h"

namespace b3 {

uint8_t ScrambleAddend(ScrambledFile file, size_t offset) {
  // A cheap mix of the offset: neighbouring bytes, and the same byte of neighbouring
  // records, get different addends. The salt keeps the file kinds apart.
  static constexpr uint8_t kSalt[] = {0x47, 0x2B, 0x9D, 0x5E, 0xC3, 0x71, 0x18};
  const auto kind = static_cast<size_t>(file);
  const uint8_t salt = kind < sizeof kSalt ? kSalt[kind] : 0x47;
  const size_t mixed = offset * 29u + (offset >> 7) * 11u + (offset >> 13) * 5u;
  return static_cast<uint8_t>(mixed + salt);
}

bool ReadScrambledBytes(ByteReader& in, ScrambledFile file, std::span<uint8_t> out) {
  if (!in.Has(out.size())) {
    in.Skip(out.size());  // marks the reader failed
    return false;
  }
  const size_t start = in.Position();
  for (size_t i = 0; i < out.size(); ++i) out[i] = UnscrambleAt(file, start + i, in.U8());
  return true;
}

void WriteScrambledBytes(ByteWriter& out, ScrambledFile file, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) out.U8(UnscrambleAt(file, out.Size(), b));
}

}  // namespace b3
