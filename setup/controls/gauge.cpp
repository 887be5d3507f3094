/*
 * Keeps a progress value clamped to a min..max range and draws it as a bar with a centred
 * percentage. Changing either bound re-clamps the progress, so the range rule holds after every
 * setter. PercentText and FilledWidth both scale progress - min by the range in 64-bit arithmetic,
 * and Paint uses them to compose the bar and the text off-screen.
 */
#include "setup/controls/gauge.h"

#include <algorithm>
#include <climits>

#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/ui/font.h"

namespace setup {

namespace {

constexpr const char* kRangeError = "Value must be between %d and %d";

}  // namespace

TNewGauge::TNewGauge(std::string name, ui::Rect bounds) : ui::CustomControl(std::move(name), bounds) {}

void TNewGauge::SetMinValue(int32_t value) {
  if (value > max_) throw SetupError(Format(kRangeError, -INT_MAX, max_));
  min_ = value;
  // Re-clamps the current progress into the new range, e.g. progress 10 becomes 20 when the
  // minimum rises to 20.
  SetProgress(progress_);
  Invalidate();
}

void TNewGauge::SetMaxValue(int32_t value) {
  if (value < min_) throw SetupError(Format(kRangeError, min_, INT_MAX));
  max_ = value;
  SetProgress(progress_);
  Invalidate();
}

void TNewGauge::SetProgress(int32_t value) {
  const int32_t clamped = std::clamp(value, min_, max_);
  // An unchanged value returns early and does not repaint.
  if (clamped == progress_) return;
  progress_ = clamped;
  Invalidate();
}

void TNewGauge::AddProgress(int64_t amount) {
  // The 64-bit sum and clamp keep a large amount from wrapping, e.g. progress 90 plus 50 with
  // maximum 100 gives 100.
  SetProgress(static_cast<int32_t>(std::clamp<int64_t>(progress_ + amount, min_, max_)));
}

std::string TNewGauge::PercentText() const {
  if (min_ == max_) return "0 %";
  // 64-bit arithmetic: the range can span every 32-bit value.
  const int64_t percent = int64_t{100} * (int64_t{progress_} - min_) / (int64_t{max_} - min_);
  // Example: min 0, max 200, progress 50 gives 100 x 50 / 200 = 25, shown as "25 %".
  return Format("%d %%", static_cast<int>(percent));
}

int TNewGauge::FilledWidth(int innerWidth) const {
  if (min_ == max_ || innerWidth <= 0) return 0;
  // Example: inner width 96, range 0..100 and progress 50 give 96 x 50 / 100 = 48 filled pixels.
  return static_cast<int>(int64_t{innerWidth} * (int64_t{progress_} - min_) / (int64_t{max_} - min_));
}

void TNewGauge::Paint(ui::Canvas& canvas) {
  const ui::Rect outer = canvas.Bounds();
  canvas.Edge(outer, true, 2);
  const ui::Rect inner = outer.Inset(2);
  if (inner.Empty()) return;
  // Composed on its own canvas and copied at once.
  ui::Canvas area(inner.width, inner.height, back_);
  const int filled = FilledWidth(inner.width);
  const ui::Rect bar{0, 0, filled, inner.height};
  const ui::Rect rest{filled, 0, inner.width - filled, inner.height};
  area.FillRect(bar, fore_);
  if (showText_) {
    const auto font = ui::Font::Get(GetFont());
    const std::string text = PercentText();
    const unsigned flags = ui::kTextCenter | ui::kTextVCenter | ui::kTextSingleLine | ui::kTextNoPrefix;
    // The text is drawn twice with different clips, so every glyph contrasts with what lies under
    // it: back colour over the bar and fore colour over the rest.
    area.SetClip(bar);
    ui::DrawText(area, *font, text, area.Bounds(), back_, flags);
    area.SetClip(rest);
    ui::DrawText(area, *font, text, area.Bounds(), fore_, flags);
    area.ResetClip();
  }
  canvas.Blit(inner.left, inner.top, area);
}

std::string TNewGauge::Describe() const {
  // Adds the range, the progress and the shown percentage to the common description.
  return DescribeCommon() +
         Format(" progress=%d min=%d max=%d text=\"%s\"", progress_, min_, max_, PercentText().c_str());
}

}  // namespace setup
