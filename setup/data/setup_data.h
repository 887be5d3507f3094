#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/base/errors.h"
#include "setup/data/data_source.h"
#include "setup/data/setup_records.h"
#include "setup/data/version_check.h"

namespace setup {

// Signatures of the header file, the disk files and a file's data item.
inline constexpr char kSetupSignature[8] = {'q', '1', '1', '1', '-', '3', '2', 0x1A};
inline constexpr char kDiskSignature[8] = {'q', 'd', 's', 'k', 'a', '3', '2', 0x1A};
inline constexpr char kItemSignature[4] = {'z', 'l', 'b', 0x1A};
inline constexpr const char* kHeaderFileName = "SETUP.0";

// Start-up messages of the setup data.
inline constexpr const char* kSetupMissingMessage =
    "The file SETUP.0 is missing from the installation directory. Please correct the problem or obtain a "
    "new copy of the program.";
inline constexpr const char* kSetupIncompatibleMessage =
    "The setup files are corrupted, or are incompatible with this version of Setup. Please correct the "
    "problem or obtain a new copy of the program.";
inline constexpr const char* kSetupCorruptedMessage =
    "The setup files are corrupted. Please obtain a new copy of the program.";

// A start-up failure while loading the setup data (a missing or corrupted SETUP.0, or
// a header that excludes the running Windows). Start-up shows its text with
// ShowErrorAndAbort.
class SetupDataError : public SetupError {
 public:
  using SetupError::SetupError;
};

// The setup data as loaded: the header, the three texts and the ten entry lists, after
// the version filter.
struct SetupData {
  SetupHeader Header;
  std::string LicenseText;
  std::string InfoBeforeText;
  std::string InfoAfterText;
  std::vector<SetupDirEntry> DirEntries;
  std::vector<SetupFileEntry> FileEntries;
  std::vector<SetupFileLocationEntry> FileLocationEntries;  // same index as FileEntries
  std::vector<SetupIconEntry> IconEntries;
  std::vector<SetupIniEntry> IniEntries;
  std::vector<SetupRegistryEntry> RegistryEntries;
  std::vector<SetupDeleteEntry> InstallDeleteEntries;
  std::vector<SetupDeleteEntry> UninstallDeleteEntries;
  std::vector<SetupRunEntry> RunEntries;
  std::vector<SetupRunEntry> UninstallRunEntries;
};

// Where the setup data lies and which Windows it is loaded for.
struct SetupDataLocation {
  std::string SourceDir;    // host folder of SETUP.0 (and of the disk files)
  bool LoaderMode = false;  // "/SL": the header lies in LoaderFile at HeaderOffset
  std::string LoaderFile;   // host path
  int64_t HeaderOffset = 0;
  WindowsPlatform Platform;
};

// Opens SETUP.0 (or the loader file), checks the signature, reads the header and checks
// its version range, reads the texts, the entry lists and the file locations, dropping
// entries whose range excludes the running Windows (a dropped file entry takes its
// location entry with it). Raises SetupDataError with the start-up messages, InOutError
// when the file cannot be opened or ends too early, EZlibInternalError when zlib fails.
SetupData LoadSetupData(const SetupDataLocation& location);

// Reads the setup data from an open file positioned at the signature (used by
// LoadSetupData; the fuzz target feeds it bytes).
SetupData ReadSetupData(DataSource& file, const WindowsPlatform& platform);

// Sum of the uncompressed sizes of the file entries (32-bit, as the wizard shows it).
uint32_t TotalSize(const SetupData& data);

}  // namespace setup
