#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/data/setup_records.h"

namespace setup {

// The value a registry entry writes: types 1 and 2 the expanded text with its zero,
// type 3 the first 4 bytes of the data as a dword, type 4 the data's bytes (the length
// taken modulo 256). False for an entry that writes no value (type 0 and unknown types).
bool RegistryValueData(const SetupRegistryEntry& entry, const std::string& expandedData, uint32_t* type,
                       std::vector<uint8_t>* data);

}  // namespace setup
