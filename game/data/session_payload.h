#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/base/byte_io.h"
#include "game/base/random.h"
#include "game/data/character.h"
#include "game/data/map_object.h"

namespace b3 {

// The pieces a session file's payload is written with. Each WriteX appends a value to the
// writer; its ReadX reads the same value back and returns false (with the reader failed,
// so that every later read yields nothing) when the bytes are cut short or hold a value the
// game cannot use. A whole payload is read with one check at the end:
//
//   ByteReader in(payload);
//   ok = ExpectSection(in, kTagRandom) && ReadRandom(in, random) && ... && in.AtEnd();

// A four-letter tag opening each part of the payload, so that a reader that has lost its
// place stops at the next part instead of reading one field as another.
constexpr uint32_t SectionTag(const char (&tag)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[3])) << 24;
}
inline void WriteSection(ByteWriter& out, uint32_t tag) { out.U32(tag); }
bool ExpectSection(ByteReader& in, uint32_t tag);

// A count of things that follow (a list's length), at most `limit`.
void WriteCount(ByteWriter& out, size_t count);
bool ReadCount(ByteReader& in, size_t limit, size_t& count);

// A text of any length up to `limit` bytes (a path, a name), as its length and its bytes.
void WriteText(ByteWriter& out, const std::string& text);
bool ReadText(ByteReader& in, size_t limit, std::string& text);

// The game's random sequence: restored, it goes on with the very numbers it would have drawn.
void WriteRandom(ByteWriter& out, const Random& random);
bool ReadRandom(ByteReader& in, Random& random);

// A character as it stands in the session: the bytes of its character file (so that the
// two can never drift apart) and the file it is saved to at the end.
void WriteCharacterRecord(ByteWriter& out, const CharacterRecord& character);
bool ReadCharacterRecord(ByteReader& in, CharacterRecord& character);

// What stands on the map: parked boats and the other players' markers. Positions are the
// world's to check; the kind and the view cell are checked here.
void WriteMapObject(ByteWriter& out, const MapObject& object);
bool ReadMapObject(ByteReader& in, MapObject& object);
void WriteMapObjects(ByteWriter& out, std::span<const MapObject> objects);
bool ReadMapObjects(ByteReader& in, std::vector<MapObject>& objects);

}  // namespace b3
