#pragma once

#include <cstdint>
#include <string>

#include "setup/data/setup_records.h"
#include "setup/system/file_version.h"

namespace setup {

class System;

// Compares the existing file's version with the entry's, (MS, LS) as signed 32-bit
// numbers, the first that differs deciding: > 0 when the existing file is newer.
int CompareFileVersions(const FileVersion& existing, const SetupFileEntry& file);

// Step 2 of file placement, for a destination that exists: the copy mode, the version
// and time-stamp comparisons with their questions, the overwrite question and the
// read-only attribute. Returns false when the existing file is kept (skipped). Sets
// *context to the text that explains a failure from here on.
bool ReplaceExistingFile(System& system, const SetupFileEntry& file, const std::string& dest,
                         std::string* context);

}  // namespace setup
