/*
 * Keeps the emulated drive table and answers the Windows drive queries from it. Letters are
 * matched without case, and a root that names no mapped drive, or a drive that is not ready, fails
 * with a last error. Sizes come from a DriveInfo's fixed numbers when set, otherwise from statvfs
 * on its host folder. Mapping and unmapping change the table in place and, for persistent drives,
 * save the system configuration through System.
 */
#include "setup/system/drives.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/system/system.h"
#include "setup/system/win_errors.h"

namespace setup {

namespace {

// The letter of "C:\", "C:" or "C"; 0 when there is none.
char LetterOf(const std::string& root) {
  // "C:\" and "C:" have ':' second and a lone "C" passes too, while "CD" or "\dir" gives 0.
  if (root.empty()) return 0;
  if (root.size() > 1 && root[1] != ':') return 0;
  const char c = AnsiUpperChar(root[0]);
  return c >= 'A' && c <= 'Z' ? c : 0;
}

}  // namespace

uint32_t Drives::GetLogicalDrives() const {
  uint32_t mask = 0;
  // Letter A sets bit 0 and C bit 2 (mask 4); MapDrive keeps letters upper-case A-Z so the shift
  // stays within 0-25.
  for (const DriveInfo& d : drives_) mask |= 1u << (d.letter - 'A');
  return mask;
}

std::vector<DriveInfo> Drives::List() const {
  // Sorts a copy, so the table keeps its mapping order.
  std::vector<DriveInfo> list = drives_;
  std::sort(list.begin(), list.end(),
            [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
  return list;
}

const DriveInfo* Drives::Find(char letter) const {
  const char up = AnsiUpperChar(letter);
  for (const DriveInfo& d : drives_)
    if (d.letter == up) return &d;
  return nullptr;
}

DriveKind Drives::GetDriveType(const std::string& root) const {
  const DriveInfo* d = Find(LetterOf(root));
  return d ? d->kind : DriveKind::kNoRootDir;
}

// Tells a letter that is missing or unmapped (kErrorPathNotFound) apart from a mapped drive with
// no disk in it (kErrorNotReady).
const DriveInfo* Drives::ReadyDrive(const std::string& root) const {
  const char letter = LetterOf(root);
  const DriveInfo* d = letter ? Find(letter) : nullptr;
  if (!d) {
    SetLastError(kErrorPathNotFound);
    return nullptr;
  }
  if (!d->ready) {
    SetLastError(kErrorNotReady);
    return nullptr;
  }
  return d;
}

bool Drives::GetVolumeInformation(const std::string& root, VolumeInfo* info) const {
  const DriveInfo* d = ReadyDrive(root);
  if (!d) return false;
  info->label = d->label;
  info->serial = d->serial;
  info->flags = kFsCasePreservedNames;
  info->maxComponentLength = 255;
  if (d->kind == DriveKind::kCdRom) {
    info->fileSystem = "CDFS";
    // CD-ROMs report CDFS with a shorter 110-character component limit; network drives always
    // report NTFS.
    info->maxComponentLength = 110;
  } else if (d->kind == DriveKind::kNetwork) {
    info->fileSystem = "NTFS";
  } else {
    info->fileSystem = system_.IsNT() ? "NTFS" : "FAT";
  }
  return true;
}

bool Drives::GetDiskFreeSpaceEx(const std::string& root, uint64_t* freeBytes, uint64_t* totalBytes) const {
  const DriveInfo* d = ReadyDrive(root);
  if (!d) return false;
  uint64_t free = 0, total = 0;
  struct statvfs st {};
  // The host is asked only when a fixed number is missing; a failed statvfs leaves both at zero.
  // f_bavail counts blocks free to an unprivileged user, times the fragment size.
  if ((!d->freeBytes || !d->totalBytes) && ::statvfs(d->hostPath.c_str(), &st) == 0) {
    free = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    total = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
  }
  // A CD-ROM shows no free space even when its host folder has room, unless a fixed freeBytes
  // overrides it on the next line.
  if (d->kind == DriveKind::kCdRom) free = 0;  // a CD-ROM has no room to write
  if (d->freeBytes) free = *d->freeBytes;
  if (d->totalBytes) total = *d->totalBytes;
  // Keeps total at least free: a fixed free of 10 GB over a host total of 5 GB reports 10 GB
  // total.
  if (total < free) total = free;
  if (freeBytes) *freeBytes = free;
  if (totalBytes) *totalBytes = total;
  return true;
}

bool Drives::GetDiskFreeSpace(const std::string& root, DiskFreeSpace* space) const {
  uint64_t free = 0, total = 0;
  if (!GetDiskFreeSpaceEx(root, &free, &total)) return false;
  // FAT's 32 KiB clusters, NTFS's 4 KiB; counts capped below 2 GB of bytes.
  space->bytesPerSector = 512;
  space->sectorsPerCluster = system_.IsNT() ? 8 : 64;
  const uint64_t cluster = uint64_t{space->bytesPerSector} * space->sectorsPerCluster;
  // On NT the cluster is 512 x 8 = 4096 bytes, so cap = 2147483647 / 4096 = 524287 clusters
  // (2147479552 bytes); on Windows 95 it is 32768 bytes and 65535 clusters.
  const uint64_t cap = 0x7FFFFFFFull / cluster;
  space->freeClusters = static_cast<uint32_t>(std::min(free / cluster, cap));
  space->totalClusters = static_cast<uint32_t>(std::min(total / cluster, cap));
  return true;
}

bool Drives::WNetGetConnection(const std::string& drive, std::string* connection) const {
  const DriveInfo* d = Find(LetterOf(drive));
  if (!d || d->kind != DriveKind::kNetwork || d->connection.empty()) {
    SetLastError(kErrorInvalidDrive);
    return false;
  }
  *connection = d->connection;
  return true;
}

bool Drives::MapDrive(const DriveInfo& drive) {
  DriveInfo d = drive;
  d.letter = AnsiUpperChar(d.letter);
  if (d.letter < 'A' || d.letter > 'Z' || d.hostPath.empty()) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  // Stored absolute, with dot segments removed; a relative host path is resolved against the
  // current folder at mapping time.
  d.hostPath = std::filesystem::absolute(d.hostPath).lexically_normal();
  bool replaced = false;
  // Every entry with the same letter is overwritten, so remapping never leaves two drives with one
  // letter.
  for (DriveInfo& old : drives_) {
    if (old.letter == d.letter) {
      old = d;
      replaced = true;
    }
  }
  if (!replaced) drives_.push_back(d);
  // The table has already changed when saving fails, so the call reports kErrorWriteFault while
  // the new mapping stays in effect.
  if (d.persistent && !system_.SaveConfiguration()) {
    SetLastError(kErrorWriteFault);
    return false;
  }
  return true;
}

bool Drives::UnmapDrive(char letter) {
  const char up = AnsiUpperChar(letter);
  const auto it =
      std::find_if(drives_.begin(), drives_.end(), [&](const DriveInfo& d) { return d.letter == up; });
  if (it == drives_.end()) {
    SetLastError(kErrorInvalidDrive);
    return false;
  }
  const bool persistent = it->persistent;
  // As in MapDrive, the drive is gone from the table even if the save that follows fails.
  drives_.erase(it);
  if (persistent && !system_.SaveConfiguration()) {
    SetLastError(kErrorWriteFault);
    return false;
  }
  return true;
}

}  // namespace setup
