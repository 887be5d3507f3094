// The mouse cursor at the window's zoom: SDL's own cursors stay their small desktop size
// when the screens are shown 2-4 times bigger, so the arrow and the cross-hair are drawn
// here from the game's own pictures, each pixel a zoom-sized square.
#include <algorithm>
#include <cstring>

#include "game/platform/sdl/sdl_host.h"

namespace b3 {

namespace {

// 'X' black outline, '.' white inside, ' ' clear.
constexpr const char* kArrow[] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ", "X.X  X..X   ",
    "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};
constexpr const char* kCross[] = {
    "      XXX      ", "      X.X      ", "      X.X      ", "      X.X      ", "      X.X      ",
    "XXXXXXX XXXXXXX", "X.....   .....X", "XXXXXXX XXXXXXX", "      X.X      ", "      X.X      ",
    "      X.X      ", "      X.X      ", "      XXX      ", "               ", "               ",
};

template <size_t N>
SDL_Cursor* Zoomed(const char* const (&rows)[N], int hotX, int hotY, int zoom) {
  const int w = static_cast<int>(std::strlen(rows[0])), h = static_cast<int>(N);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w * zoom, h * zoom, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return nullptr;
  for (int y = 0; y < h * zoom; ++y) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < w * zoom; ++x) {
      const char c = rows[y / zoom][x / zoom];
      line[x] = c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0u;
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(picture, hotX * zoom + zoom / 2, hotY * zoom + zoom / 2);
  SDL_FreeSurface(picture);
  return cursor;
}

}  // namespace

// The arrow and the cross-hair at the zoom the window has now; at zoom 1 SDL's own.
void SdlHost::ZoomCursors() {
  if (cursorZoom_ == zoom_) return;
  cursorZoom_ = zoom_;
  for (int i = 0; i < 2; ++i) {
    if (cursors_[i]) SDL_FreeCursor(cursors_[i]);
    cursors_[i] = nullptr;
  }
  if (zoom_ > 1) {
    cursors_[0] = Zoomed(kArrow, 0, 0, zoom_);
    cursors_[1] = Zoomed(kCross, 7, 6, zoom_);
  }
  if (!cursors_[0]) cursors_[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (!cursors_[1]) cursors_[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  ShowCursorShape();
}

// The cursor of the game's shape; none while the gamepad alone plays (but the cross-hair
// of an aimed cast, which the stick moves).
void SdlHost::ShowCursorShape() {
  const bool hidden =
      cursorShape_ == CursorShape::kHidden || (padOnly_ && cursorShape_ != CursorShape::kCross);
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
  if (hidden) return;
  SDL_Cursor* c = cursors_[static_cast<int>(cursorShape_)];
  if (c) SDL_SetCursor(c);
}

void SdlHost::PadOnly(bool on) {
  if (on == padOnly_) return;
  padOnly_ = on;
  ShowCursorShape();
}

}  // namespace b3
