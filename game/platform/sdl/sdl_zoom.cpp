// The window's zoom and fullscreen: the game's client area shown at a whole number of
// window pixels per client pixel, pictures without smoothing and texts drawn again at the
// zoomed size; the mouse is mapped back to client pixels.
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_host.h"
#include "game/platform/text.h"
#include "game/platform/zoomed_frame.h"

namespace b3 {

namespace {

// Room for the title bar and frame that the desktop adds around the window.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 40;

// The dialogs' fonts at zoom 1, in pixels.
constexpr float kDialogFontPixels = 15.0f;
constexpr float kMonospaceFontPixels = 14.0f;

}  // namespace

// The zoom asked for on the command line, else the kept one, else the largest at which
// the window and its decorations fit the display.
int SdlHost::StartZoom(const std::optional<WindowSettings>& kept) const {
  if (options_.zoom > 0) return std::clamp(options_.zoom, 1, kMaxZoom);
  if (kept) return kept->zoom;
  return LargestFittingZoom(options_.width, options_.height);
}

int LargestFittingZoom(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  for (int zoom = kMaxZoom; zoom > 1; --zoom)
    if (width * zoom + kDecorationWidth <= usable.w && height * zoom + kDecorationHeight <= usable.h)
      return zoom;
  return 1;
}

// The window's own keys, never seen by the game: Ctrl+Plus and Ctrl+Minus zoom, F11 and
// Alt+Enter switch fullscreen on and off.
bool SdlHost::WindowKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
    if (!key.repeat) SetFullscreen(!fullscreen_);
    return true;
  }
  if (ctrl && (k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS)) {
    // Zooming in stops at the largest zoom whose window fits the desktop: a window partly
    // off the screen is no use (a larger zoom asked for on the command line is kept).
    SetZoom(std::min(windowedZoom_ + 1,
                     std::max(windowedZoom_, LargestFittingZoom(insideWidth_, insideHeight_))));
    return true;
  }
  if (ctrl && (k == SDLK_MINUS || k == SDLK_KP_MINUS)) {
    SetZoom(windowedZoom_ - 1);
    return true;
  }
  return false;
}

// A new zoom for the window (fullscreen keeps the largest that fits): the window grows or
// shrinks around the same client area.
void SdlHost::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (fullscreen_ || zoom == windowedZoom_) return;
  windowedZoom_ = zoom_ = zoom;
  RequestWindowSize(insideWidth_ * zoom, insideHeight_ * zoom);
}

void SdlHost::RequestWindowSize(int width, int height) {
  SDL_SetWindowSize(sdlWindow_, width, height);
  requestedSize_ = Point{width, height};
  requestedAt_ = SDL_GetTicks64();
  LayOut(width, height);
}

// The sizes the window had on the way to a size asked for still arrive after it was asked
// for (a quick Ctrl+Plus, Ctrl+Minus); they would shrink the client area.
bool SdlHost::StaleWindowSize(const SDL_WindowEvent& e) {
  if (!requestedSize_) return false;
  if (e.data1 == requestedSize_->x && e.data2 == requestedSize_->y) {
    requestedSize_.reset();
    return false;
  }
  return SDL_GetTicks64() - requestedAt_ < 1000;
}

// Fullscreen is a window without decorations that covers its display (desktops with and
// without a window manager show it alike); leaving it brings back the window as it was.
void SdlHost::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (on) {
    Point place;
    SDL_GetWindowPosition(sdlWindow_, &place.x, &place.y);
    windowedPlace_ = place;
    SDL_Rect screen{0, 0, insideWidth_ * zoom_, insideHeight_ * zoom_};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(sdlWindow_)), &screen);
    SDL_SetWindowBordered(sdlWindow_, SDL_FALSE);
    SDL_SetWindowPosition(sdlWindow_, screen.x, screen.y);
    RequestWindowSize(screen.w, screen.h);
    SDL_RaiseWindow(sdlWindow_);
  } else {
    SDL_SetWindowBordered(sdlWindow_, SDL_TRUE);
    RequestWindowSize(insideWidth_ * windowedZoom_, insideHeight_ * windowedZoom_);
    if (windowedPlace_) SDL_SetWindowPosition(sdlWindow_, windowedPlace_->x, windowedPlace_->y);
  }
  UpdateClientSize();
}

// Where the client area goes in a window of this size. A window keeps its zoom and shows
// as many client pixels as fit (resizing still follows the game's scroll-bar rules); the
// fullscreen window keeps the client area and shows it at the largest zoom that fits,
// centred on black.
void SdlHost::LayOut(int windowWidth, int windowHeight) {
  if (fullscreen_) {
    zoom_ = std::clamp(std::min(windowWidth / insideWidth_, windowHeight / insideHeight_), 1, kMaxZoom);
    // Whole client pixels from the edge, so that every pixel stays a square.
    originX_ = std::max(0, (windowWidth / zoom_ - insideWidth_) / 2) * zoom_;
    originY_ = std::max(0, (windowHeight / zoom_ - insideHeight_) / 2) * zoom_;
  } else {
    zoom_ = windowedZoom_;
    insideWidth_ = std::max(1, windowWidth / zoom_);
    insideHeight_ = std::max(1, windowHeight / zoom_);
    originX_ = originY_ = 0;
  }
  if (fontZoom_ != zoom_) {
    // The zoomed window draws the texts again, sharp: from now on they are kept as drawn,
    // and the game paints its screen anew for them.
    SetTextCapture(zoom_ > 1 ? &surface_ : nullptr);
    if (imgui_) LoadImGuiFonts();
    fontZoom_ = zoom_;
    Invalidate(true);
  }
  frameDirty_ = true;
}

// The client area at the zoom: its pixels as squares, and each text that still stands as
// drawn made again at the zoomed size, so that it stays sharp.
const Surface& SdlHost::ZoomedClient() {
  ZoomFrame(surface_, zoom_, zoomed_);
  return zoomed_;
}

// Scroll bars and modal windows are drawn in client pixels; the renderer zooms them.
void SdlHost::ZoomedDrawing(bool on) {
  if (on) {
    SDL_RenderSetScale(renderer_, static_cast<float>(zoom_), static_cast<float>(zoom_));
    const SDL_Rect inside{originX_ / zoom_, originY_ / zoom_, insideWidth_, insideHeight_};
    SDL_RenderSetViewport(renderer_, &inside);
  } else {
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
}

// A mouse event with its window pixels turned into client pixels (whole pixels: a click
// anywhere in a zoomed pixel's square is that pixel).
SDL_Event SdlHost::ToClient(const SDL_Event& e) const {
  SDL_Event c = e;
  auto map = [&](int& v, int origin) {
    v = static_cast<int>(std::floor((v - origin) / static_cast<double>(zoom_)));
  };
  if (e.type == SDL_MOUSEMOTION) {
    map(c.motion.x, originX_);
    map(c.motion.y, originY_);
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    map(c.button.x, originX_);
    map(c.button.y, originY_);
  }
  return c;
}

bool SdlHost::InsideWindow(int x, int y) const {
  return x >= 0 && y >= 0 && x < insideWidth_ && y < insideHeight_;
}

// The dialogs' fonts, made at the zoomed size and drawn at 1 / zoom: sharp when zoomed.
void SdlHost::LoadImGuiFonts() {
  ImGuiIO& io = ImGui::GetIO();
  if (imgui_) ImGui_ImplSDLRenderer_DestroyFontsTexture();
  io.Fonts->Clear();
  const float zoom = static_cast<float>(zoom_);
  const std::string font = FontFile(FontFace::kArial);
  if (!font.empty()) {
    io.Fonts->AddFontFromFileTTF(font.c_str(), kDialogFontPixels * zoom);
  } else {
    ImFontConfig config;
    config.SizePixels = 13.0f * zoom;
    io.Fonts->AddFontDefault(&config);
  }
  const std::string mono = FontFile(FontFace::kCourierNew);
  MonospaceFont() =
      mono.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(mono.c_str(), kMonospaceFontPixels * zoom);
  io.FontGlobalScale = 1.0f / zoom;
}

// ImGui lays out its windows in client pixels: the window's inside, the mouse mapped.
void SdlHost::ImGuiInClientUnits() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(insideWidth_), static_cast<float>(insideHeight_));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  if (io.MousePos.x > -FLT_MAX / 2 && io.MousePos.y > -FLT_MAX / 2) {
    io.MousePos = ImVec2(std::floor((io.MousePos.x - originX_) / zoom_),
                         std::floor((io.MousePos.y - originY_) / zoom_));
  }
}

// ImGui's renderer draws from the window's corner: its windows move to where the client
// area starts (the black border of fullscreen), in client pixels.
void SdlHost::PlaceImGuiDrawing(ImDrawData* drawing) const {
  if (!drawing) return;
  const ImVec2 shift(static_cast<float>(originX_ / zoom_), static_cast<float>(originY_ / zoom_));
  drawing->DisplaySize.x += 2 * shift.x;
  drawing->DisplaySize.y += 2 * shift.y;
  if (shift.x == 0 && shift.y == 0) return;
  for (int i = 0; i < drawing->CmdListsCount; ++i) {
    ImDrawList* list = drawing->CmdLists[i];
    for (ImDrawVert& v : list->VtxBuffer) {
      v.pos.x += shift.x;
      v.pos.y += shift.y;
    }
    for (ImDrawCmd& c : list->CmdBuffer) {
      c.ClipRect.x += shift.x;
      c.ClipRect.y += shift.y;
      c.ClipRect.z += shift.x;
      c.ClipRect.w += shift.y;
    }
  }
}

// Keeps zoom, fullscreen and the windowed window's place in the window file.
void SdlHost::KeepWindow() {
  if (!options_.windowFile || !sdlWindow_) return;
  WindowSettings settings;
  settings.zoom = windowedZoom_;
  settings.fullscreen = fullscreen_;
  if (fullscreen_) {
    settings.place = windowedPlace_;
  } else {
    Point place;
    SDL_GetWindowPosition(sdlWindow_, &place.x, &place.y);
    settings.place = place;
  }
  SaveWindowSettings(*options_.windowFile, settings);
}

}  // namespace b3
