#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/data/character.h"

namespace b3 {

// Results of LoadCharacter and SaveCharacter.
enum CharacterError : int {
  kCharacterOk = 0,
  kCharacterCannotOpen = 1,  // load: cannot open; save: cannot create
  kCharacterNotCharacter = 1575,
  kCharacterDamaged = 1675,
};

constexpr int32_t kCharacterStartMarker = 1575;
constexpr int32_t kCharacterEndMarker = 1675;
constexpr size_t kCharacterFileSize = 2933;

// Writes the character file. The bytes go to a temporary file that replaces the old one
// only when complete, so a failed save leaves the previous file as it was.
CharacterError SaveCharacter(const CharacterRecord& record, const std::filesystem::path& path);

// Reads a character file into `record` (fileName and filePath are left alone). A record
// that failed with kCharacterDamaged has been filled from the file and must not be used.
CharacterError LoadCharacter(CharacterRecord& record, const std::filesystem::path& path);

std::vector<uint8_t> WriteCharacter(const CharacterRecord& record);
CharacterError ReadCharacter(const std::vector<uint8_t>& bytes, CharacterRecord& record);

// "Error: " followed by the text for a load error code.
std::string CharacterLoadMessage(CharacterError error);

}  // namespace b3
