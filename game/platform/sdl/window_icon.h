#pragma once

// How the desktop knows the game's windows: their class (the menu entry's StartupWMClass
// names it, so the desktop groups the windows under the game's entry) and their icon.

#include <cstdint>

struct SDL_Window;

namespace b3 {

// The window class of every game window, as the menu entry names it.
inline constexpr const char* kGameWindowClass = "bogwaddle3";

// The icon, size x size pixels 0xAARRGGBB row by row: the desktop icon's picture, compiled
// in by the data compiler from content/icon (window_icon_pixels.cpp of the generated folder).
struct WindowIcon {
  int size = 0;
  const uint32_t* argb = nullptr;
};
WindowIcon GameWindowIcon();

// Before SDL_Init: the game's windows carry its window class.
void NameGameWindows();
// Shows the game's icon on the window.
void SetGameWindowIcon(SDL_Window* window);

}  // namespace b3
