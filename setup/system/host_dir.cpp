#include "setup/system/host_dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include "setup/base/ansi_text.h"
#include "setup/system/short_names.h"

namespace setup {

std::optional<std::vector<std::string>> ListHostDirectory(const std::filesystem::path& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(d);
  return names;
}

std::vector<std::string> WindowsNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> out;
  out.reserve(hostNames.size());
  for (const std::string& n : hostNames) out.push_back(Utf8ToAnsi(n));
  return out;
}

std::optional<std::string> FindHostEntry(const std::filesystem::path& dir, const std::string& component) {
  const std::string exact = AnsiToUtf8(component);
  struct stat st {};
  if (::lstat((dir / exact).c_str(), &st) == 0) return exact;
  const auto names = ListHostDirectory(dir);
  if (!names) return std::nullopt;
  const std::vector<std::string> windows = WindowsNames(*names);
  for (size_t i = 0; i < names->size(); ++i)
    if (SameText(windows[i], component)) return (*names)[i];
  if (component.find('~') == std::string::npos) return std::nullopt;
  const std::vector<std::string> aliases = AssignShortNames(windows);
  for (size_t i = 0; i < names->size(); ++i)
    if (SameText(aliases[i], component)) return (*names)[i];
  return std::nullopt;
}

}  // namespace setup
