#pragma once

#include "game/core/screen_handler.h"

namespace b3 {

// At a hole (2000-2999; casting, 2100, gets a screen of its own once aiming is built): the
// "AtHole" popup for 2000-2032. The hole's view and keys come with the fishing screens.
class HoleScreen : public ScreenHandler {
 public:
  std::optional<PopupKind> Popup(int mode) const override {
    if (mode::kHolePopupModes.Contains(mode)) return PopupKind::kAtHole;
    return std::nullopt;
  }
};

void RegisterHoleScreen(ScreenTable& screens);

}  // namespace b3
