#pragma once

#include <string>

namespace setup {

class System;

// Arranges for `tempFile` to replace `destFile` when Windows restarts (an empty
// destination deletes the temporary file then). On NT through MoveFileEx with a delay
// until the restart (failure: "MoveFileEx failed; code N"); on the Windows 95 family
// through the [rename] section of WININIT.INI in `winDir`, with short 8.3 paths. Raises
// SetupError (SystemError) on failure.
void RestartReplace(System& system, bool isNT, const std::string& winDir, const std::string& tempFile,
                    const std::string& destFile);

// The WININIT.INI text with the line "DEST=TEMP" added at the end of its [rename]
// section (before the next section header), or a new [rename] section at the end when
// it has none. Lines end with CR LF.
std::string AddWininitRename(const std::string& oldText, const std::string& line);

}  // namespace setup
