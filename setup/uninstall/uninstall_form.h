#pragma once

#include <string>

#include "setup/controls/gauge.h"
#include "setup/ui/form.h"

namespace setup {

// The window the uninstall program shows while it removes a program: what it does and
// a gauge of the records done.
class TUninstallForm : public ui::Form {
 public:
  TUninstallForm(ui::Application& app, const std::string& appName, int recordCount);

  void SetDone(size_t done);
  TNewGauge& Gauge() { return *gauge_; }

 private:
  TNewGauge* gauge_;
};

}  // namespace setup
