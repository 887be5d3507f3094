#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/platform/surface.h"

namespace b3 {

// A window that shows a game script being played (--script without --headless): each
// frame once the real time since the start has caught up with the script's clock, so
// the game goes at its real pace. It takes no input; closing it ends the run.
class SdlViewer {
 public:
  // zoom 0: the largest that fits the display.
  static std::unique_ptr<SdlViewer> Open(int zoom, std::string* error);
  ~SdlViewer();

  // Shows the client area at script time `clockMs`; false when the window was closed.
  bool Show(const Surface& client, uint64_t clockMs);

 private:
  SdlViewer() = default;
  bool Present(const Surface& client);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int zoom_ = 1;
  uint64_t start_ = 0;
  Surface zoomed_;
};

}  // namespace b3
