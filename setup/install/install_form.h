#pragma once

#include <cstdint>
#include <string>

#include "setup/steps/setup_child_form.h"

namespace setup {

class TNewGauge;
class TNewPathLabel;

// The progress window of the install run (client 313 x 113, caption "Setup"): the
// phase, the destination of the current file, the gauge and Cancel. Its Cancel button
// and close box ask the exit question while the run goes on; Yes marks the run
// cancelled, and the next CheckCancel ends it (the install then rolls back).
//
// The transcript gets `status "TEXT"` and `progress N/MAX` at each phase.
class TInstallForm : public TSetupChildForm {
 public:
  TInstallForm(ui::Application& app, ui::Form* mainForm);

  // The phase shown in StatusLabel.
  void SetStatus(const std::string& text);
  // The destination path shown (shortened to fit) in FilenameLabel.
  void SetFilename(const std::string& path);

  // The gauge in the install's units (compressed bytes, 1000 per icon, ...).
  void SetGaugeMaximum(int64_t maximum);
  int64_t GaugeMaximum() const { return maximum_; }
  int64_t GaugePosition() const { return position_; }
  void SetGaugePosition(int64_t position);
  void AdvanceGauge(int64_t amount) { SetGaugePosition(position_ + amount); }
  // Writes `progress N/MAX` into the transcript (unless it was the last one written).
  void RecordProgress();

  // Between units of work: a requested cancel raises SilentAbort; otherwise pending
  // window messages are processed (the Cancel button among them) and it is tested again.
  void CheckCancel();
  bool CancelRequested() const { return cancelRequested_; }
  void RequestCancel() { cancelRequested_ = true; }

  // Set when the run has completed; closing is allowed then.
  bool Finished() const { return finished_; }
  void SetFinished(bool finished) { finished_ = finished; }

 private:
  bool CloseQuery();

  TNewPathLabel* filenameLabel_;
  TNewGauge* gauge_;
  ui::Label* statusLabel_;
  int64_t maximum_ = 0;
  int64_t position_ = 0;
  int64_t recorded_ = -1;
  bool cancelRequested_ = false;
  bool finished_ = false;
};

}  // namespace setup
