/*
 * Runs the progress window of the install run. It keeps its own 64-bit gauge position and maximum,
 * clamped to range, and hands the gauge control values capped at INT32_MAX. The transcript gets a
 * progress line only when the position has changed. Cancel and the close box both pass through
 * CloseQuery, which only sets a flag that CheckCancel turns into SilentAbort.
 */
#include "setup/install/install_form.h"

#include <algorithm>

#include "setup/base/errors.h"
#include "setup/controls/gauge.h"
#include "setup/controls/path_label.h"
#include "setup/core/msg_box.h"
#include "setup/steps/main_form.h"
#include "setup/ui/application.h"

namespace setup {

namespace {

constexpr int kClientWidth = 313;
constexpr int kClientHeight = 113;

}  // namespace

TInstallForm::TInstallForm(ui::Application& app, ui::Form* mainForm)
    : TSetupChildForm(app, "InstallForm", kClientWidth, kClientHeight, mainForm) {
  SetCaption("Setup");
  statusLabel_ = &Add<ui::Label>("StatusLabel", ui::Rect{8, 8, 297, 13});
  filenameLabel_ = &Add<TNewPathLabel>("FilenameLabel", ui::Rect{8, 24, 297, 13});
  gauge_ = &Add<TNewGauge>("ProgressGauge", ui::Rect{8, 44, 297, 21});
  auto& cancel = Add<ui::Button>("CancelButton", ui::Rect{119, 80, 75, 23});
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
  // Goes through Close, so the Cancel button asks the same exit question as the close box.
  cancel.onClick = [this] { Close(); };
  onCloseQuery = [this] { return CloseQuery(); };
}

void TInstallForm::SetStatus(const std::string& text) {
  statusLabel_->SetCaption(text);
  App().Record().Status(text);
  RecordProgress();
}

void TInstallForm::SetFilename(const std::string& path) { filenameLabel_->SetCaption(path); }

void TInstallForm::SetGaugeMaximum(int64_t maximum) {
  // A negative maximum becomes 0, and the position is pulled down so it never exceeds the maximum.
  maximum_ = std::max<int64_t>(maximum, 0);
  position_ = std::min(position_, maximum_);
  gauge_->SetMaxValue(static_cast<int32_t>(std::min<int64_t>(maximum_, INT32_MAX)));
  gauge_->SetProgress(static_cast<int32_t>(std::min<int64_t>(position_, INT32_MAX)));
}

void TInstallForm::SetGaugePosition(int64_t position) {
  // Keeps AdvanceGauge and a restored position within 0 to the maximum.
  position_ = std::clamp<int64_t>(position, 0, maximum_);
  gauge_->SetProgress(static_cast<int32_t>(std::min<int64_t>(position_, INT32_MAX)));
}

void TInstallForm::RecordProgress() {
  if (position_ == recorded_) return;
  recorded_ = position_;
  App().Record().Progress(position_, maximum_);
}

void TInstallForm::CheckCancel() {
  // Tested before and after processing messages, so a cancel confirmed while messages are
  // processed raises at once.
  if (cancelRequested_) throw SilentAbort();
  App().ProcessMessages();
  if (cancelRequested_) throw SilentAbort();
}

// Closing is refused while the run goes on; the exit question decides whether the run
// is cancelled.
bool TInstallForm::CloseQuery() {
  if (finished_) return true;
  if (MsgBox(kExitSetupMessage, "Exit Setup", ui::MsgKind::kConfirmation, ui::MsgButtons::kYesNo, 1) ==
      ui::ModalResult::kYes)
    cancelRequested_ = true;
  // Closing is refused even after Yes; the run ends at the next CheckCancel instead.
  return false;
}

}  // namespace setup
