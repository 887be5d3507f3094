/*
 * Converts a CharacterRecord to and from its file bytes. The file holds a plain start marker, then
 * a body passed through a ScrambledWriter over the same byte buffer, then a plain end marker.
 * ReadCharacter reads the same fields in the same order. Saving goes through an atomic write, and
 * loading reads the whole file first.
 */
#include "game/data/character_file.h"

#include "game/base/files.h"
#include "game/data/scrambled_io.h"

namespace b3 {

std::vector<uint8_t> WriteCharacter(const CharacterRecord& c) {
  ByteWriter plain;
  ScrambledWriter out(plain, ScrambledFile::Character);
  // Both markers bypass the scrambling, so a reader can recognise the file before it unscrambles
  // anything.
  plain.I32(kCharacterStartMarker);
  for (size_t i = 0; i < 64; ++i) {
    out.I32(c.careerCatch[i]);
    // The world file name is interleaved one byte per species count. It keeps at most 63
    // characters, and byte 63 is always 0.
    out.U8(i < 63 && i < c.worldFile.size() ? static_cast<uint8_t>(c.worldFile[i]) : 0);
  }
  out.I32(c.hoursFished);
  out.F32(c.money);
  out.U8(c.worldIdentity);
  out.Text(c.name, 32);
  for (size_t i = 0; i < 512; ++i) {
    out.I32(c.inventory[i]);
    out.I8(c.holeFish[i]);
  }
  out.I32(c.careerPoints);
  plain.I32(kCharacterEndMarker);
  return plain.Bytes();
}

CharacterError ReadCharacter(const std::vector<uint8_t>& bytes, CharacterRecord& c) {
  ByteReader plain(bytes);
  // Failed() covers a file too short for even the marker.
  if (plain.I32() != kCharacterStartMarker || plain.Failed()) return kCharacterNotCharacter;
  ScrambledReader in(plain, ScrambledFile::Character);
  char worldFile[64] = {};
  for (size_t i = 0; i < 64; ++i) {
    c.careerCatch[i] = in.I32();
    worldFile[i] = static_cast<char>(in.U8());
  }
  // A file with no terminator within the 64 bytes would otherwise leave the array without one.
  worldFile[63] = 0;  // the text always ends inside its field
  c.worldFile = worldFile;
  c.hoursFished = in.I32();
  c.money = in.F32();
  c.worldIdentity = in.U8();
  c.name = in.Text(32);
  for (size_t i = 0; i < 512; ++i) {
    c.inventory[i] = in.I32();
    c.holeFish[i] = in.I8();
  }
  c.careerPoints = in.I32();
  // The clamp runs before the end-marker check, so even a record that is reported damaged has been
  // filled and clamped.
  ClampCounts(c);
  // A truncated body makes the reader fail or misplaces the marker, so any short file ends here as
  // kCharacterDamaged.
  if (plain.I32() != kCharacterEndMarker || plain.Failed()) return kCharacterDamaged;
  return kCharacterOk;
}

CharacterError SaveCharacter(const CharacterRecord& record, const std::filesystem::path& path) {
  const auto bytes = WriteCharacter(record);
  // Any failure to write or replace the file is reported as kCharacterCannotOpen.
  return WriteFileAtomically(path, bytes) ? kCharacterOk : kCharacterCannotOpen;
}

CharacterError LoadCharacter(CharacterRecord& record, const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return kCharacterCannotOpen;
  return ReadCharacter(*bytes, record);
}

std::string CharacterLoadMessage(CharacterError error) {
  switch (error) {
    case kCharacterCannotOpen: return "Error: Can't find or open file!";
    case kCharacterNotCharacter: return "Error: Not a Bogwaddle III character file!";
    case kCharacterDamaged: return "Error: File damaged!";
    // Codes outside the three listed errors, including kCharacterOk, get the generic text.
    default: return "Error: opening file!";
  }
}

}  // namespace b3
