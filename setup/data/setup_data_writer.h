#pragma once

#include <cstdint>
#include <vector>

#include "setup/data/compressed_block.h"
#include "setup/data/setup_data.h"

namespace setup {

// The header record as it is written for `data`: the given header with every count
// and text size taken from the lists and texts.
SetupHeader CompleteHeader(const SetupData& data);

// Encodes the whole header file SETUP.0 for `data` (signature, header, texts, entry
// lists, file locations), with the counts and sizes from CompleteHeader.
std::vector<uint8_t> EncodeSetupHeaderFile(const SetupData& data,
                                           BlockStorage storage = BlockStorage::kSmallest);

}  // namespace setup
