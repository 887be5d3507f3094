// Feeds arbitrary bytes to the session file's reader and to the payload readers: they must
// refuse what they cannot use with an error, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/data/session_file.h"
#include "game/data/session_payload.h"

namespace {

// The parts whose shape is settled, in the order a session writes them.
void ReadPayload(std::span<const uint8_t> bytes) {
  b3::ByteReader in(bytes);
  b3::Random random;
  size_t players = 0;
  if (!b3::ReadRandom(in, random) || !b3::ReadCount(in, 4, players)) return;
  for (size_t p = 0; p < players; ++p) {
    b3::CharacterRecord character;
    if (!b3::ReadCharacterRecord(in, character)) return;
  }
  std::vector<b3::MapObject> objects;
  b3::ReadMapObjects(in, objects);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const b3::SessionFileRead read = b3::ParseSessionFile(bytes);
  if (read.error == b3::SessionFileError::kOk) ReadPayload(read.payload);
  // A checksum keeps almost every changed file out of the payload readers: feed them too.
  ReadPayload(bytes);
  return 0;
}
