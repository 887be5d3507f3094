#pragma once

#include <string>
#include <vector>

#include "setup/ui/control.h"

namespace setup::ui {

// The four kinds of the setup program's message boxes; each has its icon.
enum class MsgKind { kInformation, kConfirmation, kWarning, kError };
const char* MsgKindName(MsgKind k);  // "information", "confirmation", "warning", "error"

enum class MsgButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel, kAbortRetryIgnore };
// The answers of the buttons, left to right.
std::vector<ModalResult> ButtonAnswers(MsgButtons b);

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  MsgKind kind = MsgKind::kInformation;
  MsgButtons buttons = MsgButtons::kOk;
  int defaultButton = 0;  // index into ButtonAnswers
};

// What Escape or the close box gives, or kNone when the box cannot be closed that way.
ModalResult EscapeAnswer(MsgButtons b);

}  // namespace setup::ui
