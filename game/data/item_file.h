#pragma once

// The item files: "d3.b3" (512 item names and prices, 36 bytes each, all plain) and
// "d4.b3" (bait kinds, the lure block, rods, reels and motors; 19200 bytes). The game
// reads them; the data compiler writes them with the writers below.
//
// "d3.b3" is read in text mode, as the game always has: a carriage return followed by a
// line feed reads as one line feed, and a byte 0x1A ends the file. The compiler refuses
// content whose bytes that reading would change, so the file always reads back as written.
//
// A file that is too short loads what it holds, field by field; every field it does not
// hold whole keeps the value of a new table.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "game/data/catalogue_file.h"
#include "game/data/items.h"
#include "game/data/tackle.h"

namespace b3 {

inline constexpr size_t kItemRecordBytes = 36;
inline constexpr size_t kItemNamesFileBytes = kItemRecordBytes * kItemCount;  // 18432
inline constexpr size_t kBaitKindRecordBytes = 60;
inline constexpr size_t kLureKindRecordBytes = 69;
inline constexpr size_t kRodRecordBytes = 29;
inline constexpr size_t kReelRecordBytes = 24;
inline constexpr size_t kMotorRecordBytes = 16;
inline constexpr size_t kTackleFileBytes = 32 * kBaitKindRecordBytes + 224 * kLureKindRecordBytes +
                                           kRodCount * kRodRecordBytes + kReelCount * kReelRecordBytes +
                                           kMotorCount * kMotorRecordBytes;  // 19200

// Reads "d3.b3" into `table` ("Error loading d3.b3!" when it cannot be opened).
CatalogueFileError LoadItemNames(const std::filesystem::path& path, ItemTable& table);

// Reads "d4.b3" into `tables` and fills the built-in tables ("Error loading d4.b3!" when it
// cannot be opened).
CatalogueFileError LoadTackle(const std::filesystem::path& path, TackleTables& tables);

// What a text-mode read of these bytes yields: CR LF becomes LF, and 0x1A ends the data.
std::vector<uint8_t> TextModeBytes(std::span<const uint8_t> raw);

// The offset of the first byte that a text-mode read would change or cut off (a 0x1A, or
// the 0x0D of a 0x0D 0x0A pair), or nothing when the bytes read back unchanged.
std::optional<size_t> FindTextModeChange(std::span<const uint8_t> bytes);

// The formats on bytes in memory. ReadItemNames takes the raw file bytes and reads them
// as the text-mode read sees them. ReadTackle reads the file's blocks only; the loader
// then runs FinishTackleLoad.
void ReadItemNames(std::span<const uint8_t> rawFile, ItemTable& table);
std::vector<uint8_t> WriteItemNames(const ItemTable& table);
void ReadTackle(std::span<const uint8_t> bytes, TackleTables& tables);
std::vector<uint8_t> WriteTackle(const TackleTables& tables);

}  // namespace b3
