/*
 * Turns an emulated system root into a sorted map of text entries and compares two such maps.
 * TakeSnapshot first walks the files under the root, skipping the layer's bookkeeping files. It
 * then opens the root as a System and adds one entry per registry line of both hives and one per
 * Program Manager group. DiffSnapshots compares the maps key by key: removals and changes come
 * first in key order, then additions, and each can be filtered out by the optional `allowed`
 * predicate.
 */
#include "tests/setup_install/root_snapshot.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "setup/base/ansi_text.h"
#include "setup/system/system.h"

namespace setup::testing {

namespace fs = std::filesystem;

namespace {

// FNV-1a over the file's bytes.
std::string HashFile(const fs::path& path, uint64_t* size) {
  // If the file cannot be opened the loop never runs, so the size stays 0 and the hash keeps its
  // starting value.
  std::ifstream in(path, std::ios::binary);
  uint64_t hash = 1469598103934665603ull;
  char buffer[65536];
  *size = 0;
  // The last read hits end of file and fails, but gcount still reports the partial block, so the
  // tail is hashed before the loop ends.
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto n = in.gcount();
    for (std::streamsize i = 0; i < n; ++i)
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    *size += static_cast<uint64_t>(n);
  }
  char text[17];
  // Sixteen zero-padded hex digits plus the terminator, so every hash has the same width.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string Attributes(const fs::path& path) {
  char value[64];
  // One byte is kept back from the buffer, and the string is built from the returned length. A
  // missing attribute, an error (-1) or an empty value all give "-".
  const ssize_t n = ::lgetxattr(path.c_str(), "user.qsetup.attrib", value, sizeof value - 1);
  return n > 0 ? std::string(value, static_cast<size_t>(n)) : "-";
}

bool Bookkeeping(const std::string& relative) {
  // rfind(..., 0) == 0 is a prefix test, so any path starting with "registry.db" is skipped; the
  // other two names must match the whole relative path.
  return relative.rfind("registry.db", 0) == 0 || relative == "events.log" || relative == "restart-requested";
}

void AddFiles(const fs::path& root, RootSnapshot* s) {
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (Bookkeeping(relative)) continue;
    struct stat st {};
    // An entry that vanished or cannot be stat'ed during the walk is left out rather than failing
    // the snapshot.
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      s->entries["dir " + relative] = "attrib " + Attributes(it->path());
      continue;
    }
    uint64_t size = 0;
    const std::string hash = HashFile(it->path(), &size);
    std::string mode;
    // Only the owner's write and execute bits are kept: "w-" for a writable data file, "--" for a
    // read-only one.
    mode += (st.st_mode & S_IWUSR) ? 'w' : '-';
    mode += (st.st_mode & S_IXUSR) ? 'x' : '-';
    s->entries["file " + relative] = "size " + std::to_string(size) + " hash " + hash + " mode " + mode +
                                     " attrib " + Attributes(it->path());
  }
}

void AddRegistry(System& system, RootSnapshot* s) {
  for (uint32_t root : {kHkeyLocalMachine, kHkeyUsers}) {
    std::istringstream lines(AnsiToUtf8(system.registry().Dump(root, "")));
    std::string key, line;
    while (std::getline(lines, line)) {
      // Value lines are keyed under the latest '[' header, so equal value names under different
      // keys stay distinct entries.
      if (!line.empty() && line.front() == '[') {
        key = line;
        s->entries["reg " + line] = "";
      } else {
        s->entries["reg " + key + " " + line] = "";
      }
    }
  }
}

void AddProgramManager(System& system, RootSnapshot* s) {
  // A whole group is one entry with its items joined in order, so an added, removed, changed or
  // reordered item shows as a changed group.
  for (const ProgmanGroup& group : system.progman().Groups()) {
    std::string items;
    for (const ProgmanItem& item : group.items)
      items += "[" + AnsiToUtf8(item.name + " = " + item.commandLine) + "]";
    s->entries["progman " + AnsiToUtf8(group.name)] = items;
  }
}

}  // namespace

RootSnapshot TakeSnapshot(const fs::path& root) {
  RootSnapshot s;
  AddFiles(root, &s);
  std::string error;
  std::unique_ptr<System> system = System::Open(root, &error);
  // When the root cannot be opened, the file entries are kept and the error goes in under "error",
  // so a diff against a good snapshot shows it.
  if (!system) {
    s.entries["error"] = error;
    return s;
  }
  AddRegistry(*system, &s);
  AddProgramManager(*system, &s);
  return s;
}

std::string DiffSnapshots(const RootSnapshot& before, const RootSnapshot& after,
                          const std::function<bool(const std::string&)>& allowed) {
  std::string out;
  auto report = [&](const std::string& key, const std::string& line) {
    // An empty std::function reports everything.
    if (!allowed || !allowed(key)) out += line + "\n";
  };
  // std::map iterates in key order, so the same two snapshots always give the same text.
  for (const auto& [key, value] : before.entries) {
    const auto it = after.entries.find(key);
    if (it == after.entries.end())
      report(key, "- " + key + " " + value);
    else if (it->second != value)
      report(key, "~ " + key + ": " + value + " -> " + it->second);
  }
  for (const auto& [key, value] : after.entries)
    if (!before.entries.count(key)) report(key, "+ " + key + " " + value);
  return out;
}

}  // namespace setup::testing
