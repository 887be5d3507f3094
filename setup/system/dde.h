#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "setup/system/program_manager.h"

namespace setup {

class System;

// The longest a transaction may take (the emulated services answer at once).
inline constexpr uint32_t kDdeTimeoutMs = 7500;

// A client of the DDE interface of the emulated system (Program Manager). Every
// operation raises SetupError with its "DDE: ..." message when it fails.
class TDDE {
 public:
  // Initialises as a client ("DDE: Unable to initialize DDE (code: %d)").
  explicit TDDE(System& system);
  ~TDDE();
  TDDE(const TDDE&) = delete;
  TDDE& operator=(const TDDE&) = delete;

  // Connects to a service and topic ("DDE: Unable to establish DDE connection (code:
  // %d)"); a service or topic name that cannot become a string handle (empty, or longer
  // than 255 characters) gives "DDE: Unable to create string handle".
  void Connect(const std::string& service, const std::string& topic);
  bool Connected() const { return conversation_.has_value(); }
  void Disconnect() { conversation_.reset(); }

  // Executes a command ("DDE: Error during execute transaction (code: %d)"). A reply of
  // "not processed" raises "DDE: Command was not successful", unless `ignoreNotProcessed`
  // is set: then the result is just false.
  bool Execute(const std::string& command, bool ignoreNotProcessed = false);

  // Requests an item in text format ("DDE: Error during request transaction (code: %d)").
  // The reply is the text up to its first zero.
  std::string Request(const std::string& item);

 private:
  void RequireConnection() const;

  System& system_;
  std::optional<DdeConversation> conversation_;
};

}  // namespace setup
