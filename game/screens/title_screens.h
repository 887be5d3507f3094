#pragma once

#include "game/core/screen_handler.h"
#include "game/platform/surface.h"
#include "game/platform/text.h"

namespace b3 {

// The screens of the game window that only show text on the black background.

// Band a-b: the whole client width, from a x height to b x height (each product
// truncated); texts are centred in it on one line.
Rect Band(int clientWidth, int clientHeight, double a, double b);

constexpr Rgb kScreenGreen = MakeRgb(0, 255, 0);

// Loading screen (modes 101-109): "One moment..." in the window's default font, band 0.6-0.8.
void DrawLoadingScreen(Surface& surface);
// Title screen (mode 200, and 109 over the loading screen): "BOGWADDLE" in band 0.0-0.4 and
// "III" in band 0.4-0.6, Courier New 47 points, green.
void DrawTitleScreen(Surface& surface);

// The screens of a menu (the main menu, the pre-fish screen): F1 opens the screen's help
// dialog, every other key its popup menu at (47, 47), a right click the popup at the click.
class MenuScreen : public ScreenHandler {
 public:
  MenuScreen(PopupKind popup, int helpDialog) : popup_(popup), helpDialog_(helpDialog) {}
  void Key(ScreenContext& context, const KeyEvent& key) override;
  std::optional<PopupKind> Popup(GameMode) const override { return popup_; }

 private:
  PopupKind popup_;
  int helpDialog_;
};

// The loading screens (101-108), the loading screen with the title over it (109) and the
// main menu (200).
void RegisterStartScreens(ScreenTable& screens);

}  // namespace b3
