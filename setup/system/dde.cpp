/*
 * Wraps a DdeConversation of the emulated system as a client that turns each failure into a
 * SetupError carrying its DDE message and, where there is one, a numeric code. Connect checks both
 * names and drops any earlier conversation before opening a new one. Execute and Request need a
 * live conversation first and otherwise fail with the connection message. The conversation lives
 * in an optional, so Disconnect or a failed Connect leaves the client unconnected.
 */
#include "setup/system/dde.h"

#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// DDE names are atoms: at most 255 characters, never empty.
void CheckStringHandle(const std::string& name) {
  // A zero byte inside a name is refused as well, since the name would be cut short there.
  if (name.empty() || name.size() > 255 || name.find('\0') != std::string::npos)
    throw SetupError("DDE: Unable to create string handle");
}

}  // namespace

TDDE::TDDE(System& system) : system_(system) {}

TDDE::~TDDE() = default;

void TDDE::RequireConnection() const {
  if (!conversation_)
    throw SetupError(Format("DDE: Unable to establish DDE connection (code: %d)", kDdeNoConvEstablished));
}

void TDDE::Connect(const std::string& service, const std::string& topic) {
  CheckStringHandle(service);
  CheckStringHandle(topic);
  // Dropped before connecting, so a failed Connect leaves the client unconnected rather than still
  // on the old conversation.
  conversation_.reset();
  const uint32_t code = DdeConversation::Connect(system_, service, topic, &conversation_);
  // A success code with no conversation set still counts as a failure.
  if (code != kDdeNoError || !conversation_) {
    conversation_.reset();
    throw SetupError(Format("DDE: Unable to establish DDE connection (code: %d)", static_cast<int>(code)));
  }
}

bool TDDE::Execute(const std::string& command, bool ignoreNotProcessed) {
  RequireConnection();
  const uint32_t code = conversation_->Execute(command);
  if (code == kDdeNoError) return true;
  if (code == kDdeNotProcessed) {
    if (ignoreNotProcessed) return false;
    throw SetupError("DDE: Command was not successful");
  }
  throw SetupError(Format("DDE: Error during execute transaction (code: %d)", static_cast<int>(code)));
}

std::string TDDE::Request(const std::string& item) {
  RequireConnection();
  CheckStringHandle(item);
  uint32_t code = kDdeNoError;
  const auto reply = conversation_->Request(item, &code);
  if (!reply) {
    // A failed request that reported no error code is shown with kDdeNotProcessed's code.
    throw SetupError(Format("DDE: Error during request transaction (code: %d)",
                            static_cast<int>(code == kDdeNoError ? kDdeNotProcessed : code)));
  }
  // Text data ends at its first zero, as a client reads CF_TEXT.
  const size_t end = reply->find('\0');
  if (end != std::string::npos) return reply->substr(0, end);
  return *reply;
}

}  // namespace setup
