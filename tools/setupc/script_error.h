#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace setupc {

// A fault in a setup script, or in a file it names; the message names the script and
// the line ("setup.toml:12: ...").
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int64_t line, const std::string& message)
      : std::runtime_error(Where(file, line) + message) {}

 private:
  static std::string Where(const std::string& file, int64_t line) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
  }
};

}  // namespace setupc
