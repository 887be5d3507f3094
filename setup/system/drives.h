#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setup {

class System;

// Drive types as GetDriveType numbers them.
enum class DriveKind : uint32_t {
  kUnknown = 0,
  kNoRootDir = 1,
  kRemovable = 2,
  kFixed = 3,
  kNetwork = 4,
  kCdRom = 5,
  kRamDisk = 6,
};

// One drive letter of the emulated system and the host folder behind it.
struct DriveInfo {
  char letter = 'C';  // upper case
  DriveKind kind = DriveKind::kFixed;
  std::filesystem::path hostPath;     // absolute
  std::string label;                  // volume label
  std::string connection;             // network drives: "\\SERVER\SHARE"
  bool ready = true;                  // false: no disk in the drive, every access fails
  std::optional<uint64_t> freeBytes;  // fixed numbers for tests; else the host's
  std::optional<uint64_t> totalBytes;
  uint32_t serial = 0x1A2B3C4D;
  bool persistent = true;  // kept in system.ini (false: this process only)
};

struct VolumeInfo {
  std::string label;
  uint32_t serial = 0;
  uint32_t maxComponentLength = 255;
  uint32_t flags = 0;      // kFsCasePreservedNames: names keep their case, compared without it
  std::string fileSystem;  // "FAT" on the Windows 95 family, "NTFS" on NT; "CDFS" for CD-ROMs
};
constexpr uint32_t kFsCaseSensitive = 0x1;
constexpr uint32_t kFsCasePreservedNames = 0x2;

// GetDiskFreeSpace's four numbers. Cluster counts are capped so that bytes per sector x
// sectors per cluster x clusters stays below 2 GB, as Windows 95 reports big drives, so
// that 32-bit arithmetic on them cannot overflow.
struct DiskFreeSpace {
  uint32_t sectorsPerCluster = 0;
  uint32_t bytesPerSector = 0;
  uint32_t freeClusters = 0;
  uint32_t totalClusters = 0;
};

// The drive table: letters A-Z, each mapped to a host folder. Unmapped letters and drives
// that are not ready fail like a missing drive.
class Drives {
 public:
  explicit Drives(System& system) : system_(system) {}

  // Bit n set for each mapped letter 'A' + n (GetLogicalDrives).
  uint32_t GetLogicalDrives() const;
  // Mapped drives in letter order.
  std::vector<DriveInfo> List() const;
  // The drive of a letter (either case), or nothing.
  const DriveInfo* Find(char letter) const;

  // GetDriveType for "C:\", "C:" or "C": kNoRootDir for an unmapped letter.
  DriveKind GetDriveType(const std::string& root) const;
  // Fails (last error kErrorNotReady / kErrorInvalidDrive / kErrorPathNotFound) for a drive
  // that is not ready or not mapped.
  bool GetVolumeInformation(const std::string& root, VolumeInfo* info) const;
  bool GetDiskFreeSpace(const std::string& root, DiskFreeSpace* space) const;
  bool GetDiskFreeSpaceEx(const std::string& root, uint64_t* freeBytes, uint64_t* totalBytes) const;
  // The connection name of a network drive ("\\SERVER\SHARE"); fails for other drives.
  bool WNetGetConnection(const std::string& drive, std::string* connection) const;

  // Maps (or remaps) a drive. A persistent mapping is written to system.ini.
  bool MapDrive(const DriveInfo& drive);
  bool UnmapDrive(char letter);

  // Loaded from system.ini by System; replaced wholesale.
  void SetTable(std::vector<DriveInfo> drives) { drives_ = std::move(drives); }

 private:
  const DriveInfo* ReadyDrive(const std::string& root) const;

  System& system_;
  std::vector<DriveInfo> drives_;
};

}  // namespace setup
