/*
 * Draws the loading, loaded and title screens as green text centred in bands of the window, and
 * registers one handler for each of those modes. The main menu's handler opens its help dialog on
 * F1 and its popup menu on any other key.
 */
#include "game/screens/title_screens.h"

namespace b3 {

namespace {

constexpr int kMainMenuHelp = 159;
constexpr Point kMenuKeyPoint{47, 47};  // where a key opens the popup menu

class LoadingScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext&, Surface& surface) override { DrawLoadingScreen(surface); }
};

class LoadedScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext&, Surface& surface) override {
    // The loading text sits in a band below the title, so painting both keeps the two apart.
    DrawLoadingScreen(surface);
    DrawTitleScreen(surface);
  }
};

class MainMenuScreen : public MenuScreen {
 public:
  MainMenuScreen() : MenuScreen(PopupKind::kMain, kMainMenuHelp) {}
  void Paint(ScreenContext&, Surface& surface) override { DrawTitleScreen(surface); }
};

}  // namespace

// Fractions a and b of the client height mark out a full-width band. For example, height 600 with
// 0.4 and 0.6 gives top 240 and height 120.
Rect Band(int clientWidth, int clientHeight, double a, double b) {
  const int top = static_cast<int>(a * clientHeight);
  const int bottom = static_cast<int>(b * clientHeight);
  return {0, top, clientWidth, bottom - top};
}

void DrawLoadingScreen(Surface& surface) {
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.6, 0.8), "One moment...",
                  Font::Default(), kScreenGreen);
}

void DrawTitleScreen(Surface& surface) {
  const Font title = Font::CourierNew(47);
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.0, 0.4), "BOGWADDLE", title,
                  kScreenGreen);
  // The title and "III" use adjacent bands, 0-0.4 and 0.4-0.6.
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.4, 0.6), "III", title, kScreenGreen);
}

void MenuScreen::Key(ScreenContext& context, const KeyEvent& key) {
  if (key.key == key::kF1) {
    context.shell.ShowHelpDialog(helpDialog_);
  } else {
    // Any key other than F1 opens the popup at a fixed point.
    context.shell.ShowPopupMenu(popup_, kMenuKeyPoint.x, kMenuKeyPoint.y);
  }
}

void RegisterStartScreens(ScreenTable& screens) {
  // The loading handler covers a set of modes, while the other two each cover exactly one.
  screens.Add(mode::kLoadingModes, std::make_shared<LoadingScreen>());
  screens.Add(mode::Only(mode::kLoaded), std::make_shared<LoadedScreen>());
  screens.Add(mode::Only(mode::kMainMenu), std::make_shared<MainMenuScreen>());
}

}  // namespace b3
