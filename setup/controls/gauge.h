#pragma once

#include <cstdint>
#include <string>

#include "setup/ui/controls.h"

namespace setup {

// A progress bar with its percentage in the middle. Progress always lies within
// MinValue .. MaxValue; a MinValue above MaxValue (or a MaxValue below MinValue) raises
// SetupError "Value must be between %d and %d".
class TNewGauge : public ui::CustomControl {
 public:
  TNewGauge(std::string name, ui::Rect bounds = {0, 0, 100, 100});

  int32_t MinValue() const { return min_; }
  int32_t MaxValue() const { return max_; }
  int32_t Progress() const { return progress_; }
  void SetMinValue(int32_t value);
  void SetMaxValue(int32_t value);
  void SetProgress(int32_t value);
  // Adds to Progress (and stays within the range).
  void AddProgress(int64_t amount);

  bool ShowText() const { return showText_; }
  void SetShowText(bool s) {
    showText_ = s;
    Invalidate();
  }
  ui::Rgb ForeColor() const { return fore_; }
  void SetForeColor(ui::Rgb c) {
    fore_ = c;
    Invalidate();
  }
  ui::Rgb BackColor() const { return back_; }
  void SetBackColor(ui::Rgb c) {
    back_ = c;
    Invalidate();
  }

  // 100 x (Progress - MinValue) / (MaxValue - MinValue) as "%d %%"; "0 %" when
  // MinValue = MaxValue.
  std::string PercentText() const;
  // The width of the filled part of an inner area `innerWidth` wide.
  int FilledWidth(int innerWidth) const;

  // A sunken 2-pixel edge; inside, the filled part in ForeColor and the rest in
  // BackColor, and the percentage centred across both, in BackColor over the bar and in
  // ForeColor over the rest.
  void Paint(ui::Canvas& canvas) override;
  std::string Text() const override { return PercentText(); }
  std::string Describe() const override;

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t progress_ = 0;
  bool showText_ = true;
  ui::Rgb fore_ = ui::kNavy;
  ui::Rgb back_ = ui::kWhite;
};

}  // namespace setup
