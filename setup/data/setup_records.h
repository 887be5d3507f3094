#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// The raw content of a record block: its string slots in order, then its fixed part.
struct RawRecord {
  std::vector<std::string> strings;
  std::vector<uint8_t> fixed;
};

// Version range of the header and of every entry. Each value holds two 16-bit halves:
// the low half for the Windows 95 family, the high half for Windows NT; a half is the
// major version in its high byte and the minor in its low byte (4.0 = 0x0400). A
// MinVersion half of 0 excludes that platform; an OnlyBelowVersion half of 0 sets no
// upper limit.
struct VersionRange {
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  bool operator==(const VersionRange&) const = default;
};

// Builds one 32-bit version value from its two halves.
constexpr uint32_t MakeVersion(uint16_t windows, uint16_t nt) {
  return static_cast<uint32_t>(windows) | (static_cast<uint32_t>(nt) << 16);
}

// The header record: application names, defaults, counts of every list, text sizes,
// the version range of the whole setup, the background colour and the option bits.
struct SetupHeader {
  static constexpr int kStringCount = 6;
  static constexpr size_t kFixedSize = 62;

  // Options1 bits (0x01 is not used by the setup program).
  static constexpr uint8_t kUninstallable = 0x02;
  static constexpr uint8_t kCreateAppDir = 0x04;
  static constexpr uint8_t kDisableDirPage = 0x08;
  static constexpr uint8_t kDisableDirExistsWarning = 0x10;
  static constexpr uint8_t kDisableProgramGroupPage = 0x20;
  static constexpr uint8_t kAllowNoIcons = 0x40;
  static constexpr uint8_t kAlwaysRestart = 0x80;
  // Options2 bits.
  static constexpr uint8_t kSolidBackground = 0x01;
  static constexpr uint8_t kAlwaysCreateUninstallIcon = 0x02;
  static constexpr uint8_t kOverwriteUninstRegEntries = 0x04;

  std::string AppName;            // window caption, big title, [name]
  std::string AppVerName;         // [name/ver], uninstall display name
  std::string AppNotice;          // small text at the bottom right of the background
  std::string DefaultDirName;     // expanded with constants
  std::string DefaultGroupName;   // used unexpanded
  std::string UninstallIconName;  // empty means "Uninstall " + AppName

  int32_t DirEntryCount = 0;
  int32_t FileEntryCount = 0;
  int32_t IconEntryCount = 0;
  int32_t IniEntryCount = 0;
  int32_t RegistryEntryCount = 0;
  int32_t InstallDeleteEntryCount = 0;
  int32_t UninstallDeleteEntryCount = 0;
  int32_t RunEntryCount = 0;
  int32_t UninstallRunEntryCount = 0;
  int32_t LicenseSize = 0;
  int32_t InfoBeforeSize = 0;
  int32_t InfoAfterSize = 0;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  int32_t BackColor = 0;  // 0x00BBGGRR, or a system colour 0x80000000 + index
  uint8_t Options1 = 0;
  uint8_t Options2 = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  bool Uninstallable() const { return Options1 & kUninstallable; }
  bool CreateAppDir() const { return Options1 & kCreateAppDir; }
  bool DisableDirPage() const { return Options1 & kDisableDirPage; }
  bool DisableDirExistsWarning() const { return Options1 & kDisableDirExistsWarning; }
  bool DisableProgramGroupPage() const { return Options1 & kDisableProgramGroupPage; }
  bool AllowNoIcons() const { return Options1 & kAllowNoIcons; }
  bool AlwaysRestart() const { return Options1 & kAlwaysRestart; }
  bool SolidBackground() const { return Options2 & kSolidBackground; }
  bool AlwaysCreateUninstallIcon() const { return Options2 & kAlwaysCreateUninstallIcon; }
  bool OverwriteUninstRegEntries() const { return Options2 & kOverwriteUninstRegEntries; }

  static SetupHeader Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupHeader&) const = default;
};

struct SetupDirEntry {
  static constexpr int kStringCount = 1;
  static constexpr size_t kFixedSize = 9;
  static constexpr uint8_t kNeverUninstall = 0x01;
  static constexpr uint8_t kDeleteAfterInstall = 0x02;
  static constexpr uint8_t kAlwaysUninstall = 0x04;

  std::string DirName;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  uint8_t Options = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupDirEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupDirEntry&) const = default;
};

struct SetupFileEntry {
  static constexpr int kStringCount = 2;
  static constexpr size_t kFixedSize = 43;

  // CopyMode values.
  static constexpr uint8_t kCopyNormal = 0;
  static constexpr uint8_t kOnlyIfDoesntExist = 1;
  static constexpr uint8_t kAlwaysOverwrite = 2;
  static constexpr uint8_t kAlwaysSkipIfSameOrOlder = 3;
  // Options1 bits.
  static constexpr uint8_t kConfirmOverwrite = 0x01;
  static constexpr uint8_t kNeverUninstall = 0x02;
  static constexpr uint8_t kRestartReplace = 0x04;
  static constexpr uint8_t kDeleteAfterInstall = 0x08;
  static constexpr uint8_t kRegisterServer = 0x10;
  static constexpr uint8_t kSharedFile = 0x20;
  static constexpr uint8_t kIsReadme = 0x40;
  static constexpr uint8_t kIsUninstallProgram = 0x80;
  // Options2 bits (0x02 is carried but has no effect).
  static constexpr uint8_t kCompareTimeStamp = 0x01;
  static constexpr uint8_t kHasVersionInfo = 0x04;

  std::string DestName;     // destination path with constants
  std::string FontInstall;  // font name to register, empty for ordinary files
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  uint64_t FileTime = 0;  // last-write time, 100-ns ticks since 1601, local time
  int32_t FileVersionMS = 0;
  int32_t FileVersionLS = 0;
  int32_t UncompressedSize = 0;
  int32_t CompressedSize = 0;  // bytes of the zlib stream in the disk files
  uint32_t Adler = 1;          // Adler-32 of the uncompressed contents
  uint32_t Attributes = 0;     // Windows attribute bits added to the installed file
  uint8_t CopyMode = kCopyNormal;
  uint8_t Options1 = 0;
  uint8_t Options2 = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupFileEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupFileEntry&) const = default;
};

// Where a file's data item lies: one per file entry, same order.
struct SetupFileLocationEntry {
  static constexpr size_t kSize = 12;

  int32_t FirstDisk = 1;    // n of the disk file SETUP.n where the item starts
  int32_t LastDisk = 1;     // the disk file where it ends
  int32_t StartOffset = 0;  // offset of the item in FirstDisk, or from DataOffset in loader mode

  static SetupFileLocationEntry Decode(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Encode() const;
  bool operator==(const SetupFileLocationEntry&) const = default;
};

struct SetupIconEntry {
  static constexpr int kStringCount = 5;
  static constexpr size_t kFixedSize = 13;
  static constexpr uint8_t kNeverUninstall = 0x01;
  static constexpr uint8_t kRunMinimized = 0x02;
  static constexpr uint8_t kOnlyIfFileExists = 0x04;

  std::string IconName;  // path of the icon; for Program Manager a leading "{group}\" is removed
  std::string Filename;  // target
  std::string Parameters;
  std::string WorkingDir;
  std::string IconFilename;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  int32_t IconIndex = 0;
  uint8_t Options = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupIconEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupIconEntry&) const = default;
};

struct SetupIniEntry {
  static constexpr int kStringCount = 4;
  static constexpr size_t kFixedSize = 9;
  static constexpr uint8_t kCreateKeyIfDoesntExist = 0x01;
  static constexpr uint8_t kUninsDeleteEntry = 0x02;
  static constexpr uint8_t kUninsDeleteSection = 0x04;
  static constexpr uint8_t kUninsDeleteSectionIfEmpty = 0x08;
  static constexpr uint8_t kHasValue = 0x10;

  std::string Filename;  // empty means the Windows profile file, WIN.INI
  std::string Section;
  std::string Entry;
  std::string Value;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  uint8_t Options = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupIniEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupIniEntry&) const = default;
};

struct SetupRegistryEntry {
  static constexpr int kStringCount = 3;
  static constexpr size_t kFixedSize = 14;

  // RootKey values.
  static constexpr int32_t kHkeyClassesRoot = static_cast<int32_t>(0x80000000u);
  static constexpr int32_t kHkeyCurrentUser = static_cast<int32_t>(0x80000001u);
  static constexpr int32_t kHkeyLocalMachine = static_cast<int32_t>(0x80000002u);
  // ValueType values.
  static constexpr uint8_t kTypeNone = 0;  // key only
  static constexpr uint8_t kTypeString = 1;
  static constexpr uint8_t kTypeExpandString = 2;
  static constexpr uint8_t kTypeDword = 3;  // first 4 bytes of ValueData, little-endian
  static constexpr uint8_t kTypeBinary = 4;
  // Options bits.
  static constexpr uint8_t kCreateValueIfDoesntExist = 0x01;
  static constexpr uint8_t kUninsDeleteValue = 0x02;
  static constexpr uint8_t kUninsClearValue = 0x04;
  static constexpr uint8_t kUninsDeleteKey = 0x08;
  static constexpr uint8_t kUninsDeleteKeyIfEmpty = 0x10;

  std::string Subkey;
  std::string ValueName;
  std::string ValueData;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  int32_t RootKey = kHkeyCurrentUser;
  uint8_t ValueType = kTypeNone;
  uint8_t Options = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupRegistryEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupRegistryEntry&) const = default;
};

// Install-delete and uninstall-delete entries.
struct SetupDeleteEntry {
  static constexpr int kStringCount = 1;
  static constexpr size_t kFixedSize = 9;
  static constexpr uint8_t kFiles = 0;           // a file name or wildcard pattern
  static constexpr uint8_t kFilesAndOrDirs = 1;  // matching files and whole directory trees
  static constexpr uint8_t kDirIfEmpty = 2;      // a directory, removed only when empty

  std::string Name;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  uint8_t Type = kFiles;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupDeleteEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupDeleteEntry&) const = default;
};

// Run and uninstall-run entries.
struct SetupRunEntry {
  static constexpr int kStringCount = 3;
  static constexpr size_t kFixedSize = 9;
  static constexpr uint8_t kNoWait = 0x01;

  std::string Filename;
  std::string Parameters;
  std::string WorkingDir;
  uint32_t MinVersion = 0;
  uint32_t OnlyBelowVersion = 0;
  uint8_t Options = 0;

  VersionRange Range() const { return {MinVersion, OnlyBelowVersion}; }
  static SetupRunEntry Decode(const RawRecord& raw);
  RawRecord Encode() const;
  bool operator==(const SetupRunEntry&) const = default;
};

}  // namespace setup
