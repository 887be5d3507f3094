/*
 * Builds the snapshot text with a recursive walk through the System's file layer, one line per
 * folder or file, and for a whole system adds the registry dumps after the files. Walk appends
 * everything to one string owned by SnapshotFolder, and HashFile rereads each file through the
 * same layer when hashes are wanted.
 */
#include "setup/system/snapshot.h"

#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/system/system.h"

namespace setup {

// The result is always four characters in the order R, H, S, A, so a read-only archived file gives
// "R--A".
std::string AttributeLetters(uint32_t attributes) {
  std::string s;
  s += (attributes & kFileAttributeReadOnly) ? 'R' : '-';
  s += (attributes & kFileAttributeHidden) ? 'H' : '-';
  s += (attributes & kFileAttributeSystem) ? 'S' : '-';
  s += (attributes & kFileAttributeArchive) ? 'A' : '-';
  return s;
}

namespace {

uint64_t HashFile(System& sys, const std::string& path) {
  uint64_t h = 1469598103934665603ULL;
  auto f = sys.files().OpenForReading(path);
  // A file that cannot be opened hashes to 0, and a read that fails partway leaves the hash of the
  // bytes read up to that point.
  if (!f) return 0;
  std::vector<uint8_t> buffer(1 << 16);
  while (auto n = f->Read(buffer)) {
    if (*n == 0) break;
    for (size_t i = 0; i < *n; ++i) h = (h ^ buffer[i]) * 1099511628211ULL;
  }
  return h;
}

void Walk(System& sys, const std::string& dir, bool hashes, std::string* out) {
  const auto found = sys.files().FindFiles(AddBackslash(dir) + "*");
  if (!found) return;
  for (const FindData& d : *found) {
    if (d.name == "." || d.name == "..") continue;
    const std::string path = AddBackslash(dir) + d.name;
    if (d.attributes & kFileAttributeDirectory) {
      *out += "D " + path + "\n";
      Walk(sys, path, hashes, out);
    } else {
      *out += Format("F %s %llu %s", path.c_str(), static_cast<unsigned long long>(d.size),
                     AttributeLetters(d.attributes).c_str());
      if (hashes) *out += Format(" %016llx", static_cast<unsigned long long>(HashFile(sys, path)));
      *out += "\n";
    }
  }
}

}  // namespace

std::string SnapshotFolder(System& system, const std::string& folder, bool hashes) {
  std::string out;
  // The trailing backslash is dropped unless the path is a drive root, because Walk adds one
  // itself for both the search pattern and each child path.
  Walk(system, RemoveBackslashUnlessRoot(folder), hashes, &out);
  return out;
}

std::string SnapshotSystem(System& system) {
  std::string out;
  for (const DriveInfo& d : system.drives().List()) {
    // Removable, network, CD-ROM and RAM drives are skipped, and so is any drive marked not ready.
    if (d.kind != DriveKind::kFixed || !d.ready) continue;
    out += SnapshotFolder(system, std::string(1, d.letter) + ":\\");
  }
  out += system.registry().Dump(kHkeyLocalMachine, "");
  out += system.registry().Dump(kHkeyUsers, "");
  return out;
}

}  // namespace setup
