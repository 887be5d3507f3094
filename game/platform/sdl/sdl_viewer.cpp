/*
 * Plays a script's frames in a window at their real pace. Open starts SDL video, picks the zoom,
 * and makes the window and a renderer. Show waits until the real time since Open reaches the
 * frame's script clock, watching meanwhile for the window being closed. Present zooms the client
 * surface and streams it into a texture, which is made again, and the window resized, whenever the
 * zoomed size changes. The destructor frees the texture, renderer and window, then shuts SDL down.
 */
#include "game/platform/sdl/sdl_viewer.h"

#include <algorithm>

#include "game/platform/sdl/sdl_host.h"
#include "game/platform/sdl/window_icon.h"
#include "game/platform/window_file.h"
#include "game/platform/zoomed_frame.h"

namespace b3 {

// `error` must point to a string; it is set whenever nullptr is returned.
std::unique_ptr<SdlViewer> SdlViewer::Open(int zoom, std::string* error) {
  NameGameWindows();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlViewer> viewer(new SdlViewer);
  // A zoom of 0 or below asks the display, which needs the video subsystem started above. For
  // example, 640 x 480 on a 1920 x 1080 usable area gives 2, since zoom 3 would need 1936 pixels
  // across.
  viewer->zoom_ = zoom > 0 ? std::clamp(zoom, 1, kMaxZoom) : LargestFittingZoom(640, 480);
  viewer->window_ = SDL_CreateWindow("Bogwaddle III (playing a script)", 0, 0, 640 * viewer->zoom_,
                                     480 * viewer->zoom_, SDL_WINDOW_SHOWN);
  SetGameWindowIcon(viewer->window_);
  if (viewer->window_) viewer->renderer_ = SDL_CreateRenderer(viewer->window_, -1, SDL_RENDERER_ACCELERATED);
  // A failed accelerated renderer is tried again in software. A failed window leaves renderer_
  // null, so the check below reports both failures.
  if (viewer->window_ && !viewer->renderer_)
    viewer->renderer_ = SDL_CreateRenderer(viewer->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!viewer->renderer_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The script clock's zero is the moment the window is ready.
  viewer->start_ = SDL_GetTicks64();
  return viewer;
}

SdlViewer::~SdlViewer() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlViewer::Show(const Surface& client, uint64_t clockMs) {
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return false;
    const uint64_t real = SDL_GetTicks64() - start_;
    if (real >= clockMs) break;
    // Sleeps at most 20 ms at a time, so a close is seen promptly; a frame 95 ms ahead waits 20,
    // 20, 20, 20 and then 15.
    SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(clockMs - real, 20)));
  }
  return Present(client);
}

bool SdlViewer::Present(const Surface& client) {
  ZoomFrame(client, zoom_, zoomed_);
  // The texture is remade only when the zoomed size differs from the last one, so an unchanged
  // size just streams new pixels.
  if (!texture_ || textureWidth_ != zoomed_.Width() || textureHeight_ != zoomed_.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    textureWidth_ = zoomed_.Width();
    textureHeight_ = zoomed_.Height();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 textureWidth_, textureHeight_);
    // The script may resize the window: the window follows.
    SDL_SetWindowSize(window_, textureWidth_, textureHeight_);
  }
  // Each Rgb is four bytes of 0x00RRGGBB, matching SDL_PIXELFORMAT_RGB888, so a row's pitch is
  // width * 4.
  SDL_UpdateTexture(texture_, nullptr, zoomed_.Pixels().data(), zoomed_.Width() * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect all{0, 0, zoomed_.Width(), zoomed_.Height()};
  SDL_RenderCopy(renderer_, texture_, nullptr, &all);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace b3
