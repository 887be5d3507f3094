#pragma once

// The species files: "d0.b3" (the 64 base species, 438 bytes each) and "d1.b3" (the
// species-by-item reaction tables, 3328 bytes per species). The game reads them; the data
// compiler writes them with the writers below, so both sides share one format.
//
// A file that is too short loads what it holds, field by field; every field it does not
// hold whole keeps the value of a new table. Bytes after the last record are ignored.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "game/data/catalogue_file.h"
#include "game/data/species.h"

namespace b3 {

inline constexpr size_t kBaseSpeciesRecordBytes = 438;
inline constexpr size_t kBaseSpeciesFileBytes = kBaseSpeciesRecordBytes * kBaseSpeciesCount;     // 28032
inline constexpr size_t kSpeciesTablesBlockBytes = kBaitCount * 8 + kBaitLureCount * 12;         // 3328
inline constexpr size_t kSpeciesTablesFileBytes = kSpeciesTablesBlockBytes * kBaseSpeciesCount;  // 212992

// Reads "d0.b3" into `table` ("Error loading d0.b3!" when it cannot be opened).
CatalogueFileError LoadBaseSpecies(const std::filesystem::path& path, BaseSpeciesTable& table);

// Reads "d1.b3" into `tables` ("Error loading d1.b3!" when it cannot be opened).
CatalogueFileError LoadSpeciesTables(const std::filesystem::path& path, SpeciesTables& tables);

// The format itself, on bytes in memory.
void ReadBaseSpecies(std::span<const uint8_t> bytes, BaseSpeciesTable& table);
std::vector<uint8_t> WriteBaseSpecies(const BaseSpeciesTable& table);
void ReadSpeciesTables(std::span<const uint8_t> bytes, SpeciesTables& tables);
std::vector<uint8_t> WriteSpeciesTables(const SpeciesTables& tables);

}  // namespace b3
