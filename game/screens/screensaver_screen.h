#pragma once

#include <memory>

#include "game/core/screen_handler.h"
#include "game/graphics/artwork.h"
#include "game/graphics/screensaver.h"

namespace b3 {

// Mode 900: the screensaver, with its fish and drawing buffers and its 125 ms timer.
class ScreensaverScreen : public ScreenHandler {
 public:
  // Command 32774: builds the fish sprites if needed, creates and places the fish, enters
  // mode 900, repaints, sets the first switch time and starts the timer.
  void Start(ScreenContext& context);

  void Paint(ScreenContext& context, Surface& surface) override;
  // Any key or a left-button release: back to the main menu, the timer stopped, the
  // drawing buffers and the fish released.
  void Key(ScreenContext& context, const KeyEvent&) override { Stop(context); }
  void LeftClick(ScreenContext& context, int, int) override { Stop(context); }
  void Timer(ScreenContext& context, TimerId timer) override;
  // The next paint makes the water and the back buffer at the new size.
  void Resize(ScreenContext&) override { screensaver_.buffersReady = false; }

 private:
  void Stop(ScreenContext& context);

  Screensaver screensaver_;
  ScopedTimer timer_{TimerId::kScreensaver};
};

// Adds the screensaver's screen; the command that starts it calls Start.
std::shared_ptr<ScreensaverScreen> RegisterScreensaverScreen(ScreenTable& screens);

}  // namespace b3
