/*
 * Joins text and advice with a blank line into one warning box; any answer other than Retry or
 * Ignore, not only Abort, throws SilentAbort.
 */
#include "setup/install/retry_ignore_abort.h"

#include "setup/base/errors.h"
#include "setup/core/msg_box.h"

namespace setup {

bool RetryIgnoreAbort(const std::string& text, const std::string& advice) {
  switch (MsgBox(text + "\r\n\r\n" + advice, "", ui::MsgKind::kWarning, ui::MsgButtons::kAbortRetryIgnore)) {
    case ui::ModalResult::kRetry: return false;
    case ui::ModalResult::kIgnore: return true;
    default: throw SilentAbort();
  }
}

}  // namespace setup
