/*
 * Writes the pieces of a session payload to a ByteWriter and reads them back from a ByteReader.
 * Each reader refuses values the game cannot use by failing the reader through Check, so a caller
 * can chain reads with && and any refusal or short read stops the chain. A list is a 32-bit count
 * followed by its entries, and a text is a count followed by its raw bytes. A character record is
 * the fixed-size character file followed by its name and path texts. A map object must have a
 * known kind and a view cell either inside the 16 by 12 view or exactly (-1, -1).
 */
#include "game/data/session_payload.h"

#include "game/data/character_file.h"

namespace b3 {

namespace {

// More than a world's map ever holds (its boats and three other players).
constexpr size_t kMaxMapObjects = 4096;
// A character's file name and path, as the file dialog gave them.
constexpr size_t kMaxPathText = 4096;
// The map view is 16 cells wide and 12 high; -1 is outside it.
constexpr int32_t kViewColumns = 16;
constexpr int32_t kViewRows = 12;

// Accepts a removed object, parked boats 3 to 5 and the two player markers; any other kind byte
// makes ReadMapObject fail the reader.
bool KnownObjectKind(uint8_t kind) {
  switch (kind) {
    case MapObject::kRemoved:
    case 3:
    case 4:
    case 5:  // parked boats of types 3-5
    case MapObject::kPlayerOnFoot:
    case MapObject::kPlayerInBoat: return true;
    default: return false;
  }
}

// Fails the reader when a value read whole cannot be used.
bool Check(ByteReader& in, bool usable) {
  if (!usable) in.Fail();
  return !in.Failed();
}

}  // namespace

// The tag is read whatever it holds, and a mismatch fails the reader: a "MAPO" read where "PLYR"
// is expected returns false.
bool ExpectSection(ByteReader& in, uint32_t tag) { return Check(in, in.U32() == tag); }

void WriteCount(ByteWriter& out, size_t count) { out.U32(static_cast<uint32_t>(count)); }

// On refusal the count is set to 0, so a caller that resizes by it allocates nothing. For example,
// with limit 4096 a stored 100000 fails the reader and leaves count at 0.
bool ReadCount(ByteReader& in, size_t limit, size_t& count) {
  count = in.U32();
  if (!Check(in, count <= limit)) count = 0;
  return !in.Failed();
}

void WriteText(ByteWriter& out, const std::string& text) {
  WriteCount(out, text.size());
  out.Raw(text.data(), text.size());
}

// The length is checked against the limit before any bytes are taken, so a stored length of 11
// with a limit of 10 is refused without touching the text's bytes.
bool ReadText(ByteReader& in, size_t limit, std::string& text) {
  size_t length = 0;
  if (!ReadCount(in, limit, length)) return false;
  const auto bytes = in.Take(length);
  text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return !in.Failed();
}

void WriteRandom(ByteWriter& out, const Random& random) { out.U32(random.State()); }

// The generator is seeded only when the read succeeded, so a failed read leaves it as it was.
bool ReadRandom(ByteReader& in, Random& random) {
  const uint32_t state = in.U32();
  if (!in.Failed()) random.Seed(state);
  return !in.Failed();
}

// The character file carries no length prefix: ReadCharacterRecord takes exactly
// kCharacterFileSize bytes, so WriteCharacter's output must be that size or every later field
// shifts.
void WriteCharacterRecord(ByteWriter& out, const CharacterRecord& character) {
  const std::vector<uint8_t> file = WriteCharacter(character);
  out.Raw(file.data(), file.size());
  WriteText(out, character.fileName);
  WriteText(out, character.filePath);
}

// If ReadCharacter rejects the file bytes, the reader is failed and the name and path are not
// read.
bool ReadCharacterRecord(ByteReader& in, CharacterRecord& character) {
  const auto file = in.Take(kCharacterFileSize);
  if (!Check(in, ReadCharacter({file.begin(), file.end()}, character) == kCharacterOk)) return false;
  return ReadText(in, kMaxPathText, character.fileName) && ReadText(in, kMaxPathText, character.filePath);
}

void WriteMapObject(ByteWriter& out, const MapObject& o) {
  out.U8(o.kind);
  out.I32(o.picture);
  out.I32(o.x);
  out.I32(o.y);
  out.I32(o.cellColumn);
  out.I32(o.cellRow);
}

// All six fields are read before any check, so a refused object has still consumed its 21 bytes.
// Some refused examples: kind 7; cell (16, 0), whose column is one past 15; and cell (-1, 4),
// which is only half outside.
bool ReadMapObject(ByteReader& in, MapObject& o) {
  o.kind = in.U8();
  o.picture = in.I32();
  o.x = in.I32();
  o.y = in.I32();
  o.cellColumn = in.I32();
  o.cellRow = in.I32();
  const bool inView =
      o.cellColumn >= 0 && o.cellColumn < kViewColumns && o.cellRow >= 0 && o.cellRow < kViewRows;
  const bool outside = o.cellColumn == -1 && o.cellRow == -1;
  return Check(in, KnownObjectKind(o.kind) && (inView || outside));
}

void WriteMapObjects(ByteWriter& out, std::span<const MapObject> objects) {
  WriteCount(out, objects.size());
  for (const MapObject& o : objects) WriteMapObject(out, o);
}

// The count is limited to 4096 before resize, so a damaged count cannot force a huge allocation.
// On failure the vector may hold a partly read list, so callers go by the return value.
bool ReadMapObjects(ByteReader& in, std::vector<MapObject>& objects) {
  objects.clear();
  size_t count = 0;
  if (!ReadCount(in, kMaxMapObjects, count)) return false;
  objects.resize(count);
  for (MapObject& o : objects)
    if (!ReadMapObject(in, o)) return false;
  return true;
}

}  // namespace b3
