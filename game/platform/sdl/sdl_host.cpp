#include "game/platform/sdl/sdl_host.h"

#include <fcntl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "game/platform/png.h"
#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_audio.h"
#include "game/platform/sdl/sdl_keys.h"
#include "game/platform/sdl/window_icon.h"
#include "game/platform/text.h"

extern char** environ;

namespace b3 {

namespace {

constexpr int kMinWindowSize = 100;

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options) : options_(options) {}

std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string* error) {
  std::unique_ptr<SdlHost> host(new SdlHost(options));
  if (!host->Init(error)) return nullptr;
  return host;
}

bool SdlHost::Init(std::string* error) {
  if (!options_.transcript.empty() && !transcript_.Open(options_.transcript)) {
    *error = "cannot write the transcript file " + options_.transcript.string();
    return false;
  }
  if (!options_.record.empty() && !recorder_.Open(options_.record, options_.seed)) {
    *error = "cannot write the recording " + options_.record.string();
    return false;
  }
  NameGameWindows();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (options_.controlsFile) CurrentControls() = LoadControls(*options_.controlsFile);
  const auto kept = options_.windowFile ? LoadWindowSettings(*options_.windowFile) : std::nullopt;
  zoom_ = windowedZoom_ = StartZoom(kept);
  insideWidth_ = options_.width;
  insideHeight_ = options_.height;
  // A kept place is used while it is still on a display (a screen may have gone since).
  Point place{0, 0};
  if (kept && kept->place) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      const SDL_Point corner{kept->place->x + 40, kept->place->y + 40};
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) place = *kept->place;
    }
  }
  sdlWindow_ = SDL_CreateWindow("Bogwaddle III", place.x, place.y, insideWidth_ * zoom_,
                                insideHeight_ * zoom_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!sdlWindow_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SetGameWindowIcon(sdlWindow_);
  SDL_SetWindowMinimumSize(sdlWindow_, kMinWindowSize, kMinWindowSize);
  renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  cursors_[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  SetTextNoting(false);  // only the script backend lists the drawn texts
  audio_ = std::make_unique<SdlAudio>();
  SetupImGui();
  UpdateClientSize();
  if (kept && kept->fullscreen) SetFullscreen(true);
  ZoomCursors();
  AttachTestPad();
  return true;
}

SdlHost::~SdlHost() {
  audio_.reset();
  if (testPadFd_ >= 0) close(testPadFd_);
  if (imgui_) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  for (SDL_Cursor* c : cursors_)
    if (c) SDL_FreeCursor(c);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
  SDL_Quit();
}

// All the game's dialogs: black background, green text.
void SdlHost::SetupImGui() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  LoadImGuiFonts();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.FrameBorderSize = 1;
  style.WindowBorderSize = 1;
  const ImVec4 green(0, 1, 0, 1), black(0, 0, 0, 1), dim(0, 0.35f, 0, 1), mid(0, 0.55f, 0, 1);
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = green;
  c[ImGuiCol_TextDisabled] = ImVec4(0, 0.5f, 0, 1);
  c[ImGuiCol_WindowBg] = c[ImGuiCol_PopupBg] = c[ImGuiCol_ChildBg] = black;
  c[ImGuiCol_Border] = mid;
  c[ImGuiCol_FrameBg] = black;
  c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] = ImVec4(0, 0.2f, 0, 1);
  c[ImGuiCol_TitleBg] = c[ImGuiCol_TitleBgCollapsed] = ImVec4(0, 0.15f, 0, 1);
  c[ImGuiCol_TitleBgActive] = dim;
  // The pointer over a button or a list line only tints it: the default button and the
  // selected line are brighter, so that hover never looks like either.
  c[ImGuiCol_Button] = ImVec4(0, 0.15f, 0, 1);
  c[ImGuiCol_ButtonHovered] = ImVec4(0, 0.22f, 0, 1);
  c[ImGuiCol_ButtonActive] = dim;
  c[ImGuiCol_Header] = dim;
  c[ImGuiCol_HeaderHovered] = ImVec4(0, 0.15f, 0, 1);
  c[ImGuiCol_HeaderActive] = mid;
  c[ImGuiCol_CheckMark] = green;
  c[ImGuiCol_Separator] = mid;
  c[ImGuiCol_Tab] = ImVec4(0, 0.15f, 0, 1);
  c[ImGuiCol_TabHovered] = mid;
  c[ImGuiCol_TabActive] = dim;
  c[ImGuiCol_NavHighlight] = green;
  // Scroll bars in the game's greens, not the toolkit's greys.
  c[ImGuiCol_ScrollbarBg] = black;
  c[ImGuiCol_ScrollbarGrab] = dim;
  c[ImGuiCol_ScrollbarGrabHovered] = c[ImGuiCol_ScrollbarGrabActive] = mid;
  c[ImGuiCol_TextSelectedBg] = ImVec4(0, 0.45f, 0, 1);  // the text an edit box holds selected
  ImGui_ImplSDL2_InitForSDLRenderer(sdlWindow_);
  ImGui_ImplSDLRenderer_Init(renderer_);
  imgui_ = true;
}

// --- The event loop -----------------------------------------------------------------------

int SdlHost::RunProgram(const std::function<void()>& start) {
  startTicks_ = SDL_GetTicks64();  // the script's clock starts with the game
  start();
  PaintPending();
  RenderFrame();
  if (!options_.screenshotAtStart.empty() && !quit_) {
    // Let the window settle (the window manager may resize it once), then take the picture.
    for (int i = 0; i < 10; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) HandleEvent(e, false);
      PaintPending();
      RenderFrame();
      SDL_Delay(20);
    }
    const bool written = WriteWindowScreenshot(options_.screenshotAtStart);
    return written ? 0 : 1;
  }
  struct Keep {
    SdlHost* host;
    ~Keep() { host->KeepWindow(); }
  } keep{this};
  while (!quit_) {
    // Sleep until the next event or the next timer, whichever comes first.
    uint64_t wait = 250;
    const uint64_t now = SDL_GetTicks64();
    for (const auto& [id, t] : timers_) wait = std::min(wait, t.due > now ? t.due - now : 0);
    wait = PadWait(wait);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
      HandleEvent(e, false);
      while (!quit_ && SDL_PollEvent(&e)) HandleEvent(e, false);
    }
    if (closeRequested_ && !quit_) {
      closeRequested_ = false;
      CatchUp();
      recorder_.Close();
      if (window_) window_->OnClose();
    }
    PadUpdate(false);
    FireDueTimers();
    PaintPending();
    if (frameDirty_) RenderFrame();
    ReapChildren();
  }
  return quitStatus_;
}

bool SdlHost::HandleEvent(const SDL_Event& windowEvent, bool modal) {
  // The game and the scroll bars see the mouse in client pixels.
  if (bool pressed = false; PadEvent(windowEvent, modal, &pressed)) {
    if (pressed) PadOnly(true);
    return pressed;
  }
  if ((windowEvent.type == SDL_MOUSEMOTION && SDL_GetTicks64() - warpedAt_ > 100) ||
      windowEvent.type == SDL_MOUSEBUTTONDOWN)
    PadOnly(false);
  SDL_Event e = ToClient(windowEvent);
  const bool press = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONDOWN ||
                     e.type == SDL_MOUSEBUTTONUP;
  // The modal windows see every event; releases reach them also while none is open, so
  // that a key that closed a window is not still down when the next one opens.
  if (e.type == SDL_KEYDOWN && WindowKey(e.key)) return true;
  // The player's bindings, except while he types into an edit box.
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !padInput_ &&
      !(imgui_ && modal && ImGui::GetIO().WantTextInput))
    TranslateKey(e.key, CurrentControls());
  if (imgui_ && (modal || e.type == SDL_KEYUP)) ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !StaleWindowSize(e.window)) UpdateClientSize();
      frameDirty_ = true;
      return false;
    default: break;
  }
  if (modal) {
    frameDirty_ = true;
    // No input reaches the game while a modal window is open, except scrolling behind a
    // message box.
    if (window_ && !modals_.empty() && modals_.back()->LetsWindowScroll() &&
        !ImGui::GetIO().WantCaptureMouse) {
      if (!ScrollBarMouse(e) && e.type == SDL_MOUSEWHEEL) Wheel(e);
    }
    return press;
  }
  if (!window_) return press;
  if (ScrollBarMouse(e)) return press;
  // Clicks on the black around the fullscreen picture are nobody's.
  if ((e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEBUTTONDOWN) && !InsideWindow(e.button.x, e.button.y))
    return press;
  switch (e.type) {
    case SDL_KEYDOWN: DeliverKey(e.key); break;
    case SDL_MOUSEMOTION:
      // A move within one zoomed pixel is no move for the game.
      if (Point{e.motion.x, e.motion.y} == pointer_) break;
      pointer_ = {e.motion.x, e.motion.y};
      CatchUp();
      recorder_.Mouse("move", pointer_.x, pointer_.y);
      window_->OnMouseMove(pointer_.x, pointer_.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      pointer_ = {e.button.x, e.button.y};
      CatchUp();
      if (e.button.button == SDL_BUTTON_LEFT) {
        recorder_.Mouse("click", pointer_.x, pointer_.y);
        window_->OnLButtonUp(pointer_.x, pointer_.y);
      } else {
        recorder_.Mouse("rclick", pointer_.x, pointer_.y);
        window_->OnRButtonUp(pointer_.x, pointer_.y);
      }
      break;
    case SDL_MOUSEWHEEL: Wheel(e); break;
    default: break;
  }
  return press;
}

void SdlHost::Wheel(const SDL_Event& e) {
  if (barsShown_ && e.wheel.y != 0)
    Scroll(ScrollAxis::kVertical, e.wheel.y > 0 ? ScrollAction::kLineUp : ScrollAction::kLineDown, 0);
}

void SdlHost::Scroll(ScrollAxis axis, ScrollAction action, int pos) {
  CatchUp();
  recorder_.Scroll(axis, action, pos);
  window_->OnScroll(axis, action, pos);
}

void SdlHost::DeliverKey(const SDL_KeyboardEvent& k) {
  const int vk = VirtualKey(k.keysym.sym);
  if (vk == 0) return;
  KeyEvent event;
  event.key = vk;
  event.ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
  event.shift = (k.keysym.mod & KMOD_SHIFT) != 0;
  CatchUp();
  // A script's `pad` plays the game's own layout: a button the player bound elsewhere
  // is recorded as the key it gave.
  static const Controls defaults;
  const auto button = padInput_ ? PadButtonFromName(padInput_) : std::nullopt;
  const auto ownKey = button ? defaults.KeyFor(*button) : std::nullopt;
  if (ownKey && KeyName(*ownKey) == KeyName(event))
    recorder_.Pad(padInput_);
  else
    recorder_.Key(event);
  window_->OnKeyDown(event);
}

void SdlHost::FireDueTimers() {
  if (!modals_.empty()) return;
  if (recorder_.Recording()) {
    // The script's rule: the timer due first fires, the clock moving to it. Timers that
    // fell due meanwhile fire once, late, at the real time (as in the window without a
    // recording).
    const uint64_t real = SDL_GetTicks64() - startTicks_;
    while (!quit_) {
      auto next = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (next == timers_.end() ||
            std::tie(it->second.due, it->second.order) < std::tie(next->second.due, next->second.order))
          next = it;
      if (next == timers_.end() || next->second.due > real) return;
      CatchUp();
      now_ = std::max(now_, next->second.due);
      next->second.due = now_ + next->second.period;
      next->second.order = ++timerOrder_;
      recorder_.Tick();
      if (window_) window_->OnTimer(next->first);
      PaintPending();
    }
    return;
  }
  // Each due timer fires once; a late timer does not fire twice to catch up.
  std::vector<int> due;
  const uint64_t now = SDL_GetTicks64();
  for (const auto& [id, t] : timers_)
    if (t.due <= now) due.push_back(id);
  for (int id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end() || quit_) continue;  // killed by an earlier timer
    it->second.due = SDL_GetTicks64() + it->second.period;
    if (window_) window_->OnTimer(id);
    PaintPending();
  }
}

// While recording: the game's clock moves to the real time before an event, and the
// recording says how far (`idle`).
void SdlHost::CatchUp() {
  if (!recorder_.Recording()) return;
  const uint64_t real = SDL_GetTicks64() - startTicks_;
  if (real <= now_) return;
  recorder_.Idle(real - now_);
  now_ = real;
}

void SdlHost::SetTimer(int id, int periodMs) {
  Timer t;
  t.period = std::max(1, periodMs);
  t.due = Clock() + t.period;
  t.order = ++timerOrder_;
  timers_[id] = t;
}

void SdlHost::Delay(int ms) {
  if (ms <= 0) return;
  SDL_Delay(static_cast<Uint32>(ms));
  now_ += static_cast<uint64_t>(ms);  // the script's clock: the game's own delays move it
}

void SdlHost::Quit(int status) {
  if (quit_) return;
  quit_ = true;
  quitStatus_ = status;
  transcript_.Quit(status);
}

// --- Painting -----------------------------------------------------------------------------

void SdlHost::UpdateClientSize() {
  int w = insideWidth_ * zoom_, h = insideHeight_ * zoom_;
  if (requestedSize_) {
    w = requestedSize_->x, h = requestedSize_->y;
  } else if (sdlWindow_) {
    SDL_GetWindowSize(sdlWindow_, &w, &h);
  }
  LayOut(w, h);
  frameDirty_ = true;
  const int bar = barsShown_ ? kScrollBarSize : 0;
  const int cw = std::max(1, insideWidth_ - bar), ch = std::max(1, insideHeight_ - bar);
  if (cw == surface_.Width() && ch == surface_.Height()) return;
  if (recorder_.Recording() && window_ && !barsChanging_) {
    CatchUp();
    recorder_.Resize(insideWidth_, insideHeight_);
  }
  surface_.Resize(cw, ch);
  if (window_) window_->OnSize(cw, ch);
  Invalidate(true);  // the window class redraws on every resize
}

void SdlHost::Invalidate(bool erase) { InvalidateRect({0, 0, surface_.Width(), surface_.Height()}, erase); }

void SdlHost::InvalidateRect(const Rect& rect, bool erase) {
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(surface_.Width(), rect.x + rect.width);
  const int y1 = std::min(surface_.Height(), rect.y + rect.height);
  if (x1 <= x0 || y1 <= y0) return;
  if (erase) surface_.FillRect(x0, y0, x1 - x0, y1 - y0, 0);
  invalid_ = true;
}

void SdlHost::PaintPending() {
  if (!invalid_ || !window_) return;
  invalid_ = false;
  window_->OnPaint(surface_, {0, 0, surface_.Width(), surface_.Height()});
  frameDirty_ = true;
}

void SdlHost::UpdateNow() {
  PaintPending();
  RenderFrame();
}

void SdlHost::ScrollClient(int dx, int dy) {
  Surface moved(surface_.Width(), surface_.Height());
  moved.Blit(dx, dy, surface_.Width(), surface_.Height(), surface_, 0, 0);
  surface_ = std::move(moved);
  Invalidate(false);
}

// One frame: the game's client area, the scroll bars, the busy window and the modal
// windows over it.
void SdlHost::RenderFrame() {
  frameDirty_ = false;
  ZoomCursors();
  DrawClient();
  if (imgui_ && (!modals_.empty() || !busyText_.empty())) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiInClientUnits();
    ImGui::NewFrame();
    if (!busyText_.empty()) {
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      ImGui::SetNextWindowPos(ImVec2(size.x / 2, size.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
      ImGui::Begin(
          "##busy", nullptr,
          ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
      ImGui::TextUnformatted(busyText_.c_str());
      ImGui::End();
    }
    for (size_t i = 0; i < modals_.size(); ++i) modals_[i]->Draw(i + 1 == modals_.size());
    ImGui::Render();
    PlaceImGuiDrawing(ImGui::GetDrawData());
    ZoomedDrawing(true);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    ZoomedDrawing(false);
  }
  SDL_RenderPresent(renderer_);
}

// The client area at the window's zoom and the scroll bars beside it, on black.
void SdlHost::DrawClient() {
  const Surface& shown = zoom_ > 1 ? ZoomedClient() : surface_;
  if (!texture_ || textureWidth_ != shown.Width() || textureHeight_ != shown.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    textureWidth_ = shown.Width();
    textureHeight_ = shown.Height();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 textureWidth_, textureHeight_);
  }
  SDL_UpdateTexture(texture_, nullptr, shown.Pixels().data(), shown.Width() * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect client{originX_, originY_, shown.Width(), shown.Height()};
  SDL_RenderCopy(renderer_, texture_, nullptr, &client);
  ZoomedDrawing(true);
  DrawScrollBars();
  ZoomedDrawing(false);
}

bool SdlHost::WriteWindowScreenshot(const std::filesystem::path& path) {
  // Draw the frame again and read it back before it is shown.
  DrawClient();
  if (ImGui::GetDrawData()) {
    ZoomedDrawing(true);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    ZoomedDrawing(false);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Surface shot(w, h);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888,
                                         const_cast<Rgb*>(shot.Pixels().data()), w * 4) == 0;
  SDL_RenderPresent(renderer_);
  std::string error;
  if (!read) {
    std::fprintf(stderr, "bogwaddle3: cannot read the window: %s\n", SDL_GetError());
    return false;
  }
  if (!WritePng(shot, path, &error)) {
    std::fprintf(stderr, "bogwaddle3: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// --- Scroll bars --------------------------------------------------------------------------

void SdlHost::ShowScrollBars(bool show) {
  if (show == barsShown_) return;
  barsShown_ = show;
  transcript_.ScrollBars(show);
  barsChanging_ = true;  // the game's own doing: no resize of the window
  UpdateClientSize();
  barsChanging_ = false;
  frameDirty_ = true;
}

void SdlHost::SetScrollRange(ScrollAxis axis, int max) {
  transcript_.ScrollRange(axis, max);
  bars_[axis == ScrollAxis::kHorizontal ? 0 : 1].max = std::max(0, max);
  frameDirty_ = true;
}

void SdlHost::SetScrollPos(ScrollAxis axis, int pos) {
  transcript_.ScrollPos(axis, pos);
  Bar& b = bars_[axis == ScrollAxis::kHorizontal ? 0 : 1];
  b.pos = std::clamp(pos, 0, b.max);
  frameDirty_ = true;
}

namespace {

// The thumb's start and length along a bar's track (between the two arrow boxes).
void ThumbOf(int track, int max, int pos, int* start, int* length) {
  *length = std::max(kScrollBarSize, track / (max + 1));
  *start = max > 0 ? (track - *length) * pos / max : 0;
}

}  // namespace

void SdlHost::DrawScrollBars() {
  if (!barsShown_) return;
  const int cw = surface_.Width(), ch = surface_.Height(), s = kScrollBarSize;
  auto fill = [&](int x, int y, int w, int h, Uint8 grey) {
    SDL_SetRenderDrawColor(renderer_, grey, grey, grey, 255);
    const SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(renderer_, &r);
  };
  // A small arrow in a box: `dir` 0 left, 1 right, 2 up, 3 down.
  // (Its lines are thin rectangles, so that they zoom like the rest.)
  auto arrow = [&](int x, int y, int dir) {
    fill(x, y, s, s, 160);
    for (int i = 0; i < 4; ++i) {
      const int a = (dir == 0 || dir == 2) ? 6 + i : 9 - i;  // distance from the box's edge
      if (dir < 2) {
        fill(x + a, y + 8 - i, 1, 2 * i + 1, 48);
      } else {
        fill(x + 8 - i, y + a, 2 * i + 1, 1, 48);
      }
    }
  };
  for (int axis = 0; axis < 2; ++axis) {
    const bool across = axis == 0;
    const int length = across ? cw : ch;
    const int track = std::max(0, length - 2 * s);
    int start, thumb;
    ThumbOf(track, bars_[axis].max, bars_[axis].pos, &start, &thumb);
    if (across) {
      fill(0, ch, cw, s, 192);
      arrow(0, ch, 0);
      arrow(cw - s, ch, 1);
      if (bars_[axis].max > 0) fill(s + start, ch + 1, thumb, s - 2, 128);
    } else {
      fill(cw, 0, s, ch, 192);
      arrow(cw, 0, 2);
      arrow(cw, ch - s, 3);
      if (bars_[axis].max > 0) fill(cw + 1, s + start, s - 2, thumb, 128);
    }
  }
  fill(cw, ch, s, s, 192);
}

// Clicks and drags on the scroll bars; true when the event was theirs.
bool SdlHost::ScrollBarMouse(const SDL_Event& e) {
  if (!barsShown_) return false;
  const int cw = surface_.Width(), ch = surface_.Height(), s = kScrollBarSize;
  if (e.type == SDL_MOUSEMOTION && dragAxis_ >= 0) {
    const int axis = dragAxis_;
    const int length = axis == 0 ? cw : ch;
    const int track = std::max(1, length - 2 * s);
    int start, thumb;
    ThumbOf(track, bars_[axis].max, bars_[axis].pos, &start, &thumb);
    const int along = (axis == 0 ? e.motion.x : e.motion.y) - s - dragOffset_;
    const int room = std::max(1, track - thumb);
    const int pos = std::clamp(along * bars_[axis].max / room, 0, bars_[axis].max);
    Scroll(axis == 0 ? ScrollAxis::kHorizontal : ScrollAxis::kVertical, ScrollAction::kThumbTrack, pos);
    return true;
  }
  if (e.type == SDL_MOUSEBUTTONUP && dragAxis_ >= 0 && e.button.button == SDL_BUTTON_LEFT) {
    const int axis = dragAxis_;
    dragAxis_ = -1;
    Scroll(axis == 0 ? ScrollAxis::kHorizontal : ScrollAxis::kVertical, ScrollAction::kThumbPosition,
           bars_[axis].pos);
    return true;
  }
  if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return false;
  const int x = e.button.x, y = e.button.y;
  int axis;
  if (y >= ch && x < cw) {
    axis = 0;
  } else if (x >= cw && y < ch) {
    axis = 1;
  } else {
    return x >= cw || y >= ch;  // the corner box
  }
  if (e.type == SDL_MOUSEBUTTONUP || e.button.button != SDL_BUTTON_LEFT) return true;
  const int along = axis == 0 ? x : y;
  const int length = axis == 0 ? cw : ch;
  const int track = std::max(0, length - 2 * s);
  int start, thumb;
  ThumbOf(track, bars_[axis].max, bars_[axis].pos, &start, &thumb);
  const ScrollAxis sa = axis == 0 ? ScrollAxis::kHorizontal : ScrollAxis::kVertical;
  if (along < s) {
    Scroll(sa, ScrollAction::kLineUp, 0);
  } else if (along >= length - s) {
    Scroll(sa, ScrollAction::kLineDown, 0);
  } else if (along < s + start) {
    Scroll(sa, ScrollAction::kPageUp, 0);
  } else if (along >= s + start + thumb) {
    Scroll(sa, ScrollAction::kPageDown, 0);
  } else {
    dragAxis_ = axis;
    dragOffset_ = along - s - start;
  }
  return true;
}

// --- Cursor -------------------------------------------------------------------------------

void SdlHost::SetCursorShape(CursorShape shape) {
  transcript_.Cursor(shape);
  cursorShape_ = shape;
  ShowCursorShape();
}

void SdlHost::SetCursorPos(int clientX, int clientY) {
  if (recorder_.Recording()) pointer_ = {clientX, clientY};
  warpedAt_ = SDL_GetTicks64();
  // The middle of the client pixel's square: it reads back as the same pixel.
  SDL_WarpMouseInWindow(sdlWindow_, originX_ + clientX * zoom_ + zoom_ / 2,
                        originY_ + clientY * zoom_ + zoom_ / 2);
}

Point SdlHost::CursorPos() const {
  // The script's cursor is where the game last saw the mouse.
  if (recorder_.Recording()) return pointer_;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  SDL_GetMouseState(&e.motion.x, &e.motion.y);
  const SDL_Event client = ToClient(e);
  return {client.motion.x, client.motion.y};
}

// --- Sound and documents ------------------------------------------------------------------

std::filesystem::path SdlHost::Resolve(const std::filesystem::path& file) const {
  return file.is_absolute() ? file : options_.dataDir / file;
}

void SdlHost::PlaySound(const std::filesystem::path& file, bool loop) {
  transcript_.Sound(file, loop);
  // The pad shakes with a bite's tone and when tackle is lost (a broken line).
  const std::string stem = file.stem().string();
  if (stem == "st18" || (loop && stem.size() == 4 && stem.compare(0, 3, "st3") == 0 && stem[3] >= '2'))
    Rumble(400);
  audio_->Play(Resolve(file), loop);
}

void SdlHost::StopSounds() {
  transcript_.SoundStop();
  audio_->Stop();
}

void SdlHost::Tone(int hz, int ms) {
  transcript_.Tone(hz, ms);
  if (hz > 0 && (ms == kToneUntilStopped || ms >= 100)) Rumble(ms > 0 ? ms : 400);  // a bite
  audio_->Tone(hz, ms);
}

void SdlHost::StopTones() {
  transcript_.ToneStop();
  audio_->StopTones();
}

void SdlHost::OpenDocument(const std::filesystem::path& file) {
  transcript_.ShellOpen(file);
  const std::filesystem::path path = Resolve(file);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // fails silently, as the desktop's open would
  // The viewer is started directly (no shell), with its output out of the game's way.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open", target = path.string();
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ) == 0) children_.push_back(pid);
  posix_spawn_file_actions_destroy(&actions);
}

void SdlHost::ReapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

}  // namespace b3
