#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace setup {

class System;

// Environment variables of the emulated system. The rule:
//  1. The system's own variables come from the [Environment] section of the root's
//     system.ini (set per profile when the root is made: TMP, TEMP, PATH, windir, and
//     SystemDrive, SystemRoot, OS ... on NT).
//  2. The host process's variables named QSETUP_ENV_<NAME> override them for this run
//     (QSETUP_ENV_TMP=C:\SCRATCH sets TMP), as a user would set TMP before starting setup.
//     The host's own TMP, TEMP, PATH ... are Linux paths and never reach the setup program.
//  3. SetEnvironmentVariable changes this process's view only, as on Windows.
// Names are compared without regard to case.
class Environment {
 public:
  explicit Environment(System&) {}

  // The value, or nothing when the variable is not set.
  std::optional<std::string> Get(const std::string& name) const;
  std::string GetOrEmpty(const std::string& name) const { return Get(name).value_or(""); }
  // Sets (or with no value removes) a variable of this process.
  void Set(const std::string& name, const std::optional<std::string>& value);
  // Replaces %NAME% by the variable's value (unknown names stay as written).
  std::string ExpandEnvironmentStrings(const std::string& text) const;
  // Every variable, sorted by name.
  std::vector<std::pair<std::string, std::string>> All() const;

  // Loaded by System: the system's variables (rule 1), then the host overrides (rule 2).
  void Load(const std::vector<std::pair<std::string, std::string>>& systemVariables);

 private:
  std::map<std::string, std::pair<std::string, std::string>> vars_;  // key: upper-cased name
};

}  // namespace setup
