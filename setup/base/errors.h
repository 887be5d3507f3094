#pragma once

#include <stdexcept>
#include <string>

namespace setup {

// A failure with the text the user is shown. The outermost handler shows it in an
// "Error" message box.
class SetupError : public std::runtime_error {
 public:
  explicit SetupError(const std::string& message) : std::runtime_error(message) {}
};

// Ends an operation without any message (the user cancelled, or the message was
// already shown). No handler reports it.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "aborted"; }
};

}  // namespace setup
