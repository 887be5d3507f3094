/*
 * Draws the loading and title screens as centred green text, each line in a horizontal band that
 * Band builds from fractions of the client height.
 */
#include "game/shell/screens.h"

namespace b3 {

// Example: height 480 with a 0.6 and b 0.8 gives top 288, bottom 384 and a full-width band of
// height 96.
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
  // The title takes the top 40 percent and the numeral sits in the band from 0.4 to 0.6.
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.4, 0.6), "III", title, kScreenGreen);
}

}  // namespace b3
