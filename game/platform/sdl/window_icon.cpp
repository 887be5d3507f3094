#include "game/platform/sdl/window_icon.h"

#include <SDL.h>

#include <cstdlib>

namespace b3 {

void NameGameWindows() {
  // SDL 2.26 reads the class from the environment (X11 and Wayland alike); without it the
  // class would be the program file's name, which a renamed copy changes.
  ::setenv("SDL_VIDEO_X11_WMCLASS", kGameWindowClass, 1);
}

void SetGameWindowIcon(SDL_Window* window) {
  const WindowIcon icon = GameWindowIcon();
  if (!window || !icon.argb) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.argb), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace b3
