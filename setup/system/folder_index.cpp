#include "setup/system/folder_index.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "setup/base/ansi_text.h"
#include "setup/system/host_dir.h"

namespace setup {

namespace {

// The changes of a folder's names; the watch ends by itself (IN_IGNORED) when the folder goes.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
// Folders indexed at once; the least recently used goes first.
constexpr size_t kMaxFolders = 1024;

// The key of a host name: its Windows name in capitals.
std::string Folded(const std::string& hostName) { return AnsiUpperCase(Utf8ToAnsi(hostName)); }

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

// The indexes of the folders this process looked into, kept current by the kernel's notices
// of their changes (inotify), whoever makes them.
class FolderIndexes {
 public:
  static FolderIndexes& Get() {
    static FolderIndexes indexes;
    return indexes;
  }

  std::optional<std::string> Find(const std::filesystem::path& dir, const std::string& component) {
    std::lock_guard lock(mutex_);
    Folder* folder = Open(dir);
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

 private:
  struct Folder {
    std::unordered_map<std::string, std::vector<std::string>> names;      // folded name: host names
    std::optional<std::unordered_map<std::string, std::string>> aliases;  // short alias: host name
    uint64_t lastUse = 0;
  };

  ~FolderIndexes() {
    if (fd_ >= 0) ::close(fd_);
  }

  // The index of `dir`, current with every change made before this call; null when the
  // folder cannot be watched or read.
  Folder* Open(const std::filesystem::path& dir) {
    if (pid_ != ::getpid()) {
      // A new process (or the first call): the notices of a parent are not ours to read.
      folders_.clear();
      if (fd_ >= 0) ::close(fd_);
      fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      pid_ = ::getpid();
    }
    if (fd_ < 0) return nullptr;
    ReadNotices();
    const int wd = ::inotify_add_watch(fd_, dir.c_str(), kWatchMask);
    if (wd < 0) return nullptr;
    auto [it, added] = folders_.try_emplace(wd);
    Folder& folder = it->second;
    folder.lastUse = ++useClock_;
    if (added) {
      // Watched first, then read: a change in between comes as a notice as well, and
      // applying it again changes nothing.
      const auto names = ListHostDirectory(dir);
      if (!names) {
        Forget(it);
        return nullptr;
      }
      folder.names.reserve(names->size());
      for (const std::string& name : *names) folder.names[Folded(name)].push_back(name);
      if (folders_.size() > kMaxFolders) ForgetLeastUsed();
    }
    return &folder;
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
    }
  }

  void Apply(const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {
      // Notices were lost: every index is made anew.
      while (!folders_.empty()) Forget(folders_.begin());
      return;
    }
    const auto it = folders_.find(e.wd);
    if (it == folders_.end()) return;
    if (e.mask & IN_IGNORED) {
      folders_.erase(it);  // the folder is gone, and its watch with it
      return;
    }
    if (e.len == 0) return;
    Folder& folder = it->second;
    folder.aliases.reset();
    const std::string name = e.name;
    const std::string key = Folded(name);
    std::vector<std::string>& hosts = folder.names[key];
    const auto at = std::find(hosts.begin(), hosts.end(), name);
    if (e.mask & (IN_CREATE | IN_MOVED_TO)) {
      if (at == hosts.end()) hosts.push_back(name);
    } else if (at != hosts.end()) {
      hosts.erase(at);
    }
    if (hosts.empty()) folder.names.erase(key);
  }

  void Forget(std::unordered_map<int, Folder>::iterator it) {
    ::inotify_rm_watch(fd_, it->first);
    folders_.erase(it);
  }

  void ForgetLeastUsed() {
    auto oldest = folders_.begin();
    for (auto it = folders_.begin(); it != folders_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    Forget(oldest);
  }

  std::mutex mutex_;
  pid_t pid_ = 0;
  int fd_ = -1;
  uint64_t useClock_ = 0;
  std::unordered_map<int, Folder> folders_;  // by watch descriptor: one per folder
  std::vector<char> buffer_ = std::vector<char>(64 * 1024);
};

}  // namespace

std::optional<std::string> FindFolderEntry(const std::filesystem::path& dir, const std::string& component) {
  return FolderIndexes::Get().Find(dir, component);
}

}  // namespace setup
