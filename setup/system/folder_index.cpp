#include "setup/system/folder_index.h"

#include <dirent.h>
#include <limits.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "setup/base/ansi_text.h"
#include "setup/system/host_dir.h"

namespace setup {

namespace {

// The changes of a folder's names, and of the folder itself (moved or deleted); the watch
// ends by itself (IN_IGNORED) when the folder goes.
constexpr uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Folders indexed at once; the least recently used goes first.
constexpr size_t kMaxFolders = 1024;

// The key of a host name: its Windows name in capitals.
std::string Folded(const std::string& hostName) { return AnsiUpperCase(Utf8ToAnsi(hostName)); }

// A Windows name added to the key of a known folder.
void AppendKey(std::string* key, const std::string& part) {
  key->push_back('\0');  // never in a host path or a Windows name
  *key += AnsiUpperCase(part);
}

// Without an index: one pass over the folder for another case of the name, then, for a name
// with a tilde, the short aliases of the whole folder.
std::optional<std::string> ScanFolder(const std::filesystem::path& dir, const std::string& component) {
  // A Windows-1252 name is never longer than its UTF-8 form, so shorter host names are
  // passed over unconverted.
  if (DIR* d = ::opendir(dir.c_str())) {
    std::optional<std::string> found;
    while (const dirent* e = ::readdir(d)) {
      const std::string_view name = e->d_name;
      if (name.size() < component.size() || name == "." || name == "..") continue;
      if (SameText(Utf8ToAnsi(std::string(name)), component)) {
        found = std::string(name);
        break;
      }
    }
    ::closedir(d);
    if (found) return found;
  }
  if (component.find('~') != std::string::npos) {
    if (const auto names = ListHostDirectory(dir)) {
      const std::vector<std::string> aliases = ShortAliases(dir, *names, WindowsNames(*names));
      for (size_t i = 0; i < names->size(); ++i)
        if (SameText(aliases[i], component)) return (*names)[i];
    }
  }
  return std::nullopt;
}

// Set in a child process made by fork: the notices and the known folders of the parent are
// not the child's to use.
std::atomic<bool> forked{false};

// The indexes of the folders this process looked into, kept current by the kernel's notices
// of their changes (inotify), whoever makes them; and the known folders, forgotten by the
// same notices.
class FolderIndexes {
 public:
  static FolderIndexes& Get() {
    static FolderIndexes indexes;
    return indexes;
  }

  std::optional<std::string> Find(const std::filesystem::path& dir, const std::string& component) {
    std::lock_guard lock(mutex_);
    Folder* folder = Current() ? Watch(dir, true).first : nullptr;
    if (!folder) return ScanFolder(dir, component);
    const std::string key = AnsiUpperCase(component);
    if (const auto it = folder->names.find(key); it != folder->names.end()) return it->second.front();
    if (component.find('~') == std::string::npos) return std::nullopt;
    if (!folder->aliases) {
      const auto names = ListHostDirectory(dir);
      if (!names) return std::nullopt;
      folder->aliases.emplace();
      const std::vector<std::string> aliases = ShortAliases(dir, *names, WindowsNames(*names));
      for (size_t i = 0; i < names->size(); ++i)
        folder->aliases->emplace(AnsiUpperCase(aliases[i]), (*names)[i]);
    }
    if (const auto it = folder->aliases->find(key); it != folder->aliases->end()) return it->second;
    return std::nullopt;
  }

  KnownLookup FindKnown(const std::filesystem::path& root, const std::vector<std::string>& parts) {
    std::lock_guard lock(mutex_);
    KnownLookup out;
    if (parts.empty() || !Current() || known_.empty()) return out;
    std::string key = root.native();
    size_t holderKeySize = 0;
    for (const std::string& part : parts) {
      holderKeySize = key.size();
      AppendKey(&key, part);
    }
    if (const auto it = known_.find(key); it != known_.end()) {
      out.folder = it->second;
      return out;
    }
    key.resize(holderKeySize);
    const auto it = known_.find(key);
    if (it == known_.end()) return out;
    out.folder = it->second;
    // The holder's index, when it has one, tells whether the last name is there.
    const auto watch = knownWatches_.find(out.folder.host.native());
    if (watch == knownWatches_.end() || watch->second < 0) return out;
    const auto folder = folders_.find(watch->second);
    if (folder == folders_.end() || !folder->second.listed) return out;
    const std::string& last = parts.back();
    const auto names = folder->second.names.find(AnsiUpperCase(last));
    if (names == folder->second.names.end()) {
      out.lastAnswered = last.find('~') == std::string::npos;  // an alias is worked out on the disk
      return out;
    }
    const std::vector<std::string>& hosts = names->second;
    const std::string exact = AnsiToUtf8(last);
    out.lastAnswered = true;
    out.lastName = std::find(hosts.begin(), hosts.end(), exact) != hosts.end() ? exact : hosts.front();
    return out;
  }

  void WatchBeforeLookup(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex_);
    if (Fresh()) Watch(dir, false);
  }

  void Remember(const std::filesystem::path& parent, const std::string& key, const std::string& requested,
                const std::string& hostName, size_t depth, const std::string& windowsPath) {
    std::lock_guard lock(mutex_);
    // The notices that came since the look-up are read after the folder is known, so that
    // a change in between forgets it again. A folder that was not watched before the
    // look-up (its watch ended since) may have changed unseen: it is not remembered.
    if (!Fresh()) return;
    const auto [folder, added] = Watch(parent, false);
    if (!folder || added) return;
    const std::string folded = Folded(hostName);
    folder->through.insert(folded);
    const std::string asked = AnsiUpperCase(requested);
    if (asked != folded) {
      // Asked for by its short alias: the aliases of the folder change with its names.
      folder->through.insert(asked);
      folder->anyChange = true;
    }
    KnownFolder& known = known_[key];
    known.host = parent / hostName;
    known.windows = windowsPath;
    known.depth = depth;
    knownWatches_.try_emplace(known.host.native(), -1);
  }

 private:
  struct Folder {
    bool listed = false;                                                  // `names` holds the folder's names
    std::unordered_map<std::string, std::vector<std::string>> names;      // folded name: host names
    std::optional<std::unordered_map<std::string, std::string>> aliases;  // short alias: host name
    uint64_t lastUse = 0;
    // Known folders pass through this one: by these folded names (a change of one of them
    // forgets them), or by a short alias (any change forgets them).
    std::unordered_set<std::string> through;
    bool anyChange = false;
    bool known = false;  // itself a known folder whose watch is remembered
  };

  FolderIndexes() {
    ::pthread_atfork(nullptr, nullptr, [] { forked = true; });
  }
  ~FolderIndexes() {
    if (fd_ >= 0) ::close(fd_);
  }

  // True when the notices can be had; a new process (or the first call) starts afresh.
  bool Fresh() {
    if (started_ && !forked) return fd_ >= 0;
    forked = false;
    started_ = true;
    folders_.clear();
    ForgetKnown();
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd_ >= 0;
  }

  // Fresh, with every change made before this call applied.
  bool Current() {
    if (!Fresh()) return false;
    ReadNotices();
    return true;
  }

  // The folder of `dir`, watched (and its names indexed when `list` asks for them); null
  // when the folder cannot be watched or read. True with it when the watch is new.
  std::pair<Folder*, bool> Watch(const std::filesystem::path& dir, bool list) {
    int wd = -1;
    const auto knownWatch = knownWatches_.find(dir.native());
    if (knownWatch != knownWatches_.end() && folders_.count(knownWatch->second)) {
      wd = knownWatch->second;
    } else {
      wd = ::inotify_add_watch(fd_, dir.c_str(), kWatchMask);
      if (wd < 0) return {nullptr, false};
      if (knownWatch != knownWatches_.end()) knownWatch->second = wd;
    }
    auto [it, added] = folders_.try_emplace(wd);
    Folder& folder = it->second;
    folder.lastUse = ++useClock_;
    if (knownWatch != knownWatches_.end()) folder.known = true;
    if (list && !folder.listed) {
      // Watched first, then read: a change in between comes as a notice as well, and
      // applying it again changes nothing.
      const auto names = ListHostDirectory(dir);
      if (!names) {
        Forget(it);
        return {nullptr, false};
      }
      folder.names.reserve(names->size());
      for (const std::string& name : *names) folder.names[Folded(name)].push_back(name);
      folder.listed = true;
    }
    if (added && folders_.size() > kMaxFolders) ForgetLeastUsed(wd);
    return {&folder, added};
  }

  void ReadNotices() {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n <= 0) return;  // EAGAIN: every notice read
      for (size_t at = 0; at < static_cast<size_t>(n);) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer_.data() + at);
        Apply(*e);
        at += sizeof(inotify_event) + e->len;
      }
      // A read gives every notice queued before it that fits: with room left for the
      // longest one, none was left behind.
      if (static_cast<size_t>(n) + sizeof(inotify_event) + NAME_MAX + 1 <= buffer_.size()) return;
    }
  }

  void Apply(const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {
      // Notices were lost: every index is made anew, and no folder is known.
      while (!folders_.empty()) Forget(folders_.begin());
      ForgetKnown();
      return;
    }
    const auto it = folders_.find(e.wd);
    if (it == folders_.end()) return;
    Folder& folder = it->second;
    if (e.mask & IN_IGNORED) {
      // The folder is gone, and its watch with it (the number may come again for another).
      folders_.erase(it);
      ForgetKnown();
      return;
    }
    if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
      if (!folder.through.empty()) ForgetKnown();
      return;
    }
    if (e.len == 0) return;
    const std::string name = e.name;
    const std::string key = Folded(name);
    if (folder.anyChange || folder.through.count(key)) ForgetKnown();
    if (!folder.listed) return;
    folder.aliases.reset();
    std::vector<std::string>& hosts = folder.names[key];
    const auto at = std::find(hosts.begin(), hosts.end(), name);
    if (e.mask & (IN_CREATE | IN_MOVED_TO)) {
      if (at == hosts.end()) hosts.push_back(name);
    } else if (at != hosts.end()) {
      hosts.erase(at);
    }
    if (hosts.empty()) folder.names.erase(key);
  }

  void ForgetKnown() {
    if (known_.empty() && knownWatches_.empty()) return;
    known_.clear();
    knownWatches_.clear();
    for (auto& [wd, folder] : folders_) {
      folder.through.clear();
      folder.anyChange = false;
      folder.known = false;
    }
  }

  void Forget(std::unordered_map<int, Folder>::iterator it) {
    if (it->second.known || !it->second.through.empty()) ForgetKnown();
    ::inotify_rm_watch(fd_, it->first);
    folders_.erase(it);
  }

  // The folder used least recently but `keep`, preferring one no known folder needs.
  void ForgetLeastUsed(int keep) {
    auto oldest = folders_.end();
    for (auto it = folders_.begin(); it != folders_.end(); ++it) {
      if (it->first == keep) continue;
      if (oldest == folders_.end()) {
        oldest = it;
        continue;
      }
      const bool needed = it->second.known || !it->second.through.empty();
      const bool oldestNeeded = oldest->second.known || !oldest->second.through.empty();
      if (needed != oldestNeeded ? oldestNeeded : it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest != folders_.end()) Forget(oldest);
  }

  std::mutex mutex_;
  bool started_ = false;
  int fd_ = -1;
  uint64_t useClock_ = 0;
  std::unordered_map<int, Folder> folders_;             // by watch descriptor: one per folder
  std::unordered_map<std::string, KnownFolder> known_;  // by KnownFolderKey
  std::unordered_map<std::string, int> knownWatches_;   // a known folder's host path: its watch, or -1
  std::vector<char> buffer_ = std::vector<char>(64 * 1024);
};

}  // namespace

std::optional<std::string> FindFolderEntry(const std::filesystem::path& dir, const std::string& component) {
  return FolderIndexes::Get().Find(dir, component);
}

KnownLookup FindKnownFolder(const std::filesystem::path& root, const std::vector<std::string>& parts) {
  return FolderIndexes::Get().FindKnown(root, parts);
}

void WatchBeforeLookup(const std::filesystem::path& dir) { FolderIndexes::Get().WatchBeforeLookup(dir); }

std::string KnownFolderKey(const std::filesystem::path& root, const std::vector<std::string>& parts,
                           size_t count) {
  std::string key = root.native();
  for (size_t i = 0; i < count && i < parts.size(); ++i) AppendKey(&key, parts[i]);
  return key;
}

void RememberKnownFolder(const std::filesystem::path& parent, const std::string& key,
                         const std::string& requested, const std::string& hostName, size_t depth,
                         const std::string& windowsPath) {
  FolderIndexes::Get().Remember(parent, key, requested, hostName, depth, windowsPath);
}

}  // namespace setup
