/*
 * Draws the wizard picture and the application icon from simple shapes, each built once on first
 * use. Mix blends colours for gradients, and RaisedBox draws bevelled rectangles. DrawDisk and
 * DrawComputer size all their parts from the rectangle they are given, so the same drawings serve
 * the large picture and the 32 x 32 icon.
 */
#include "setup/wizard/wizard_pictures.h"

#include <algorithm>

namespace setup {

namespace {

// Moves each channel num/den of the way from a to b, and the difference may be negative. For
// example, red 0x10 to 0x28 at num 108, den 217 gives 16 + 24*108/217 = 16 + 11 = 27.
ui::Rgb Mix(ui::Rgb a, ui::Rgb b, int num, int den) {
  auto part = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * num / den); };
  return ui::MakeRgb(part(ui::RedOf(a), ui::RedOf(b)), part(ui::GreenOf(a), ui::GreenOf(b)),
                     part(ui::BlueOf(a), ui::BlueOf(b)));
}

// A box with a light top-left edge and a dark bottom-right one.
void RaisedBox(ui::Canvas& c, const ui::Rect& r, ui::Rgb face, ui::Rgb light, ui::Rgb dark) {
  c.FillRect(r, face);
  // The dark lines are drawn last, so where the edges meet they cover the light ones.
  c.HLine(r.left, r.Right(), r.top, light);
  c.VLine(r.left, r.top, r.Bottom(), light);
  c.HLine(r.left, r.Right(), r.Bottom() - 1, dark);
  c.VLine(r.Right() - 1, r.top, r.Bottom(), dark);
}

// A 3.5-inch disk: dark body with a cut top-right corner, metal shutter at the top,
// white label below. What lies behind the cut corner stays.
void DrawDisk(ui::Canvas& c, const ui::Rect& r, ui::Rgb body) {
  // The cut is at least 2 pixels. For a 62-wide disk the cut is 6: row 0 stops 6 pixels short, and
  // each later row one pixel less, until row 6 spans the full width.
  const int w = r.width, h = r.height, cut = std::max(2, w / 10);
  for (int y = 0; y < h; ++y) {
    const int right = r.Right() - std::max(0, cut - y);
    c.HLine(r.left, right, r.top + y, body);
    c.SetPixel(r.left, r.top + y, ui::kBlack);
    c.SetPixel(right - 1, r.top + y, ui::kBlack);
  }
  // The black top edge stops where the cut begins; the bottom edge runs the full width.
  c.HLine(r.left, r.Right() - cut, r.top, ui::kBlack);
  c.HLine(r.left, r.Right(), r.Bottom() - 1, ui::kBlack);
  const ui::Rect shutter{r.left + w / 4, r.top + 1, w / 2, h * 3 / 10};
  RaisedBox(c, shutter, 0xB8B8C8, 0xF0F0F8, 0x707080);
  c.FillRect({shutter.left + shutter.width * 3 / 5, shutter.top + 3, shutter.width / 5, shutter.height - 6},
             0x303040);
  const ui::Rect label{r.left + w / 8, r.top + h * 9 / 20, w * 3 / 4, h / 2};
  c.FillRect(label, 0xF8F8F0);
  for (int y = label.top + 6; y < label.Bottom() - 3; y += 6)
    c.HLine(label.left + 4, label.Right() - 4, y, 0x8090C0);
  c.FillRect({label.left + 4, label.top + 2, label.width / 2, 3}, 0xC03030);
}

// A monitor on its stand, the screen showing a window with a progress bar.
void DrawComputer(ui::Canvas& c, const ui::Rect& r) {
  const ui::Rect body{r.left, r.top, r.width, r.height * 3 / 4};
  RaisedBox(c, body, 0xC8C4B8, 0xF4F0E8, 0x706C60);
  const int m = std::max(2, r.width / 10);
  const ui::Rect screen{body.left + m, body.top + m, body.width - 2 * m, body.height - 2 * m - 2};
  for (int y = 0; y < screen.height; ++y)
    c.HLine(screen.left, screen.Right(), screen.top + y, Mix(0x0000A0, 0x000030, y, screen.height));
  c.FrameRect(screen, 0x303030);
  // The window is drawn only on a screen wider than 16. For the 26-wide icon, m is 2 and the
  // screen is 22 wide, so the window appears there too.
  if (screen.width > 16) {
    const ui::Rect window{screen.left + screen.width / 8, screen.top + screen.height / 4,
                          screen.width * 3 / 4, screen.height / 2};
    c.FillRect(window, ui::kButtonFace);
    c.FillRect({window.left, window.top, window.width, 4}, ui::kNavy);
    const ui::Rect bar{window.left + 3, window.Bottom() - 8, window.width - 6, 5};
    c.FillRect(bar, ui::kWhite);
    c.FillRect({bar.left, bar.top, bar.width * 2 / 3, bar.height}, ui::kNavy);
    c.FrameRect(bar, ui::kButtonShadow);
  }
  const int neck = r.width / 5;
  c.FillRect({r.left + (r.width - neck) / 2, body.Bottom(), neck, r.height / 12}, 0x98948A);
  const ui::Rect base{r.left + r.width / 6, body.Bottom() + r.height / 12, r.width * 2 / 3, r.height / 12};
  RaisedBox(c, base, 0xC8C4B8, 0xF4F0E8, 0x706C60);
}

}  // namespace

std::shared_ptr<const ui::Canvas> WizardImage() {
  // A function-local static is initialised once, thread-safely in C++11, and every later call
  // returns the same canvas.
  static const std::shared_ptr<const ui::Canvas> image = [] {
    auto c = std::make_shared<ui::Canvas>(kWizardImageWidth, kWizardImageHeight);
    const int w = kWizardImageWidth, h = kWizardImageHeight;
    for (int y = 0; y < h; ++y) c->HLine(0, w, y, Mix(0x101850, 0x2890B0, y, h));
    // A few stars in the upper sky.
    const int stars[][2] = {{12, 10}, {80, 18}, {40, 6}, {95, 44}, {22, 40}, {62, 30}, {6, 70}};
    for (const auto& s : stars) c->SetPixel(s[0], s[1], 0xE0E8FF);
    // The desk.
    c->FillRect({0, h - 34, w, 34}, 0x6A4A2A);
    c->HLine(0, w, h - 34, 0x9A7048);
    DrawDisk(*c, {22, 22, 62, 66}, 0x202A48);
    DrawComputer(*c, {14, 112, 78, 76});
    // The canvas is handed out as const, so no caller can draw on the shared copy.
    return std::shared_ptr<const ui::Canvas>(std::move(c));
  }();
  return image;
}

std::shared_ptr<const ui::Canvas> ApplicationIcon() {
  static const std::shared_ptr<const ui::Canvas> icon = [] {
    // The third argument is kIconTransparent, the colour PaintApplicationIcon passes to Blit as
    // transparent.
    auto c = std::make_shared<ui::Canvas>(32, 32, kIconTransparent);
    DrawComputer(*c, {2, 1, 26, 24});
    // The disk is drawn after the computer, so it overlaps the monitor's lower right corner.
    DrawDisk(*c, {17, 15, 14, 16}, 0x203070);
    return std::shared_ptr<const ui::Canvas>(std::move(c));
  }();
  return icon;
}

}  // namespace setup
