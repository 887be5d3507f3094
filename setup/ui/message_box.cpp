/*
 * Maps message box kinds and button sets to their names, to the answers of their buttons from left
 * to right, and to the answer that Escape gives.
 */
#include "setup/ui/message_box.h"

namespace setup::ui {

const char* MsgKindName(MsgKind k) {
  switch (k) {
    case MsgKind::kInformation: return "information";
    case MsgKind::kConfirmation: return "confirmation";
    case MsgKind::kWarning: return "warning";
    case MsgKind::kError: return "error";
  }
  // Reached only for a value outside the enumerators, which then falls back to the first kind.
  return "information";
}

std::vector<ModalResult> ButtonAnswers(MsgButtons b) {
  using R = ModalResult;
  switch (b) {
    case MsgButtons::kOk: return {R::kOk};
    case MsgButtons::kOkCancel: return {R::kOk, R::kCancel};
    case MsgButtons::kYesNo: return {R::kYes, R::kNo};
    case MsgButtons::kYesNoCancel: return {R::kYes, R::kNo, R::kCancel};
    case MsgButtons::kRetryCancel: return {R::kRetry, R::kCancel};
    case MsgButtons::kAbortRetryIgnore: return {R::kAbort, R::kRetry, R::kIgnore};
  }
  return {R::kOk};
}

ModalResult EscapeAnswer(MsgButtons b) {
  switch (b) {
    case MsgButtons::kOk: return ModalResult::kOk;
    case MsgButtons::kOkCancel:
    case MsgButtons::kYesNoCancel:
    case MsgButtons::kRetryCancel: return ModalResult::kCancel;
    // Yes/No and Abort/Retry/Ignore have no cancel answer, so Escape cannot close those boxes.
    default: return ModalResult::kNone;
  }
}

}  // namespace setup::ui
