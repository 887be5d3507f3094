/*
 * Builds the centred uninstall progress window, which has no close box. The constructor keeps a
 * pointer to the gauge it adds, with the record count as its maximum. SetDone later moves that
 * gauge to the number of records processed so far.
 */
#include "setup/uninstall/uninstall_form.h"

#include <algorithm>
#include <climits>

#include "setup/base/format.h"
#include "setup/ui/application.h"

namespace setup {

TUninstallForm::TUninstallForm(ui::Application& app, const std::string& appName, int recordCount)
    : ui::Form(app, "UninstallForm", 313, 89) {
  SetCaption("Uninstall");
  SetPosition(ui::FormPosition::kCenterScreen);
  // Processing cannot be interrupted halfway: the window has no close box.
  SetCloseBox(false);
  auto& status = Add<ui::Label>("StatusLabel", ui::Rect{10, 10, 293, 32});
  status.SetWordWrap(true);
  status.SetShowAccelChar(false);
  status.SetCaption(Format("Removing %s from your computer. Please wait...", appName.c_str()));
  gauge_ = &Add<TNewGauge>("ProgressGauge", ui::Rect{10, 52, 293, 21});
  // A negative record count is raised to 0, so the gauge maximum is never below zero.
  gauge_->SetMaxValue(std::clamp(recordCount, 0, INT_MAX));
}

void TUninstallForm::SetDone(size_t done) {
  // The count done is capped at INT_MAX before the narrowing cast, so a very large size_t shows a
  // full gauge rather than turning into some other value.
  gauge_->SetProgress(static_cast<int32_t>(std::min<size_t>(done, INT_MAX)));
}

}  // namespace setup
