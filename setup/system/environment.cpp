/*
 * Holds the emulated environment in a map keyed by the upper-cased name, each entry keeping the
 * name as given and its value, so lookups ignore case while All gives names in their own case.
 * Load starts from the system variables, then adds host variables prefixed QSETUP_ENV_, converted
 * from UTF-8, which override system ones of the same name.
 */
#include "setup/system/environment.h"

#include <cstring>

#include "setup/base/ansi_text.h"

extern char** environ;

namespace setup {

void Environment::Load(const std::vector<std::pair<std::string, std::string>>& systemVariables) {
  vars_.clear();
  for (const auto& [name, value] : systemVariables) vars_[AnsiUpperCase(name)] = {name, value};
  static const char kPrefix[] = "QSETUP_ENV_";
  for (char** e = environ; e && *e; ++e) {
    const char* entry = *e;
    // The prefix is cut from the name; "QSETUP_ENV_=x" leaves an empty name and is skipped below.
    if (std::strncmp(entry, kPrefix, sizeof kPrefix - 1) != 0) continue;
    const char* eq = std::strchr(entry, '=');
    if (!eq) continue;
    const std::string name = Utf8ToAnsi(std::string(entry + sizeof kPrefix - 1, eq));
    if (name.empty()) continue;
    vars_[AnsiUpperCase(name)] = {name, Utf8ToAnsi(eq + 1)};
  }
}

std::optional<std::string> Environment::Get(const std::string& name) const {
  const auto it = vars_.find(AnsiUpperCase(name));
  if (it == vars_.end()) return std::nullopt;
  return it->second.second;
}

void Environment::Set(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    vars_[AnsiUpperCase(name)] = {name, *value};
  else
    vars_.erase(AnsiUpperCase(name));
}

std::string Environment::ExpandEnvironmentStrings(const std::string& text) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%') {
      const size_t end = text.find('%', i + 1);
      if (end != std::string::npos) {
        // An unknown name or "%%" copies only the first '%' and goes on from the next character:
        // with only Y set, "%X%%Y%" gives "%X%" followed by Y's value.
        if (auto v = Get(text.substr(i + 1, end - i - 1)); v && end > i + 1) {
          out += *v;
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> Environment::All() const {
  std::vector<std::pair<std::string, std::string>> all;
  // Entries come out in the order of their upper-cased keys.
  for (const auto& [key, entry] : vars_) all.push_back(entry);
  return all;
}

}  // namespace setup
