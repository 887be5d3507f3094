/*
 * Runs the program's forms in one SDL2 window drawn with Dear ImGui. Init opens the window, the
 * renderer, the ImGui context and the font sizes, and the destructor frees every cached texture
 * before shutting these down. Each PumpInput call turns pending SDL events into application keys
 * and commands through HandleEvents, HandleKey and the message-box and system-menu key handlers.
 * RenderFrame then paints the main form's canvas as the background and draws the other forms and
 * pop-ups, and RunActions dispatches the clicks and edits queued in actions_ while drawing.
 * ShowMessageBox repeats the same steps until its box is answered, saving and restoring the outer
 * box's state so that boxes can nest.
 */
#include "setup/ui/sdl_backend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "setup/base/ansi_text.h"
#include "setup/ui/font.h"
#include "setup/ui/png.h"
#include "setup/ui/sdl_internal.h"

namespace setup::ui {

namespace {

// Size of the dialog font in pixels. Init also loads every whole size below it down to 10, so
// fonts_ holds up to four sizes.
constexpr float kFontPixels = 13.0f;
// PumpInput in kPoll mode compares the time since lastFrame_ with this value and skips rendering
// until it has passed.
constexpr uint32_t kPollFrameMs = 16;  // a long operation redraws at most this often

// Starts from ImGui's light theme and overrides it with square corners, one-pixel borders and no
// window padding. One grey face colour is shared by windows, pop-ups and buttons, with navy for
// the active title and selected headers.
void ApplyClassicStyle() {
  ImGui::StyleColorsLight();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowRounding = 0;
  s.FrameRounding = 0;
  s.PopupRounding = 0;
  s.ScrollbarRounding = 0;
  s.GrabRounding = 0;
  s.WindowBorderSize = 1;
  s.FrameBorderSize = 1;
  // With zero window padding, the control bounds that DrawForm adds to the cursor origin land at
  // the client area's corner with no extra inset.
  s.WindowPadding = ImVec2(0, 0);
  s.FramePadding = ImVec2(4, 3);
  // There is no vertical item spacing, because controls are placed by explicit cursor positions
  // rather than by ImGui's flow.
  s.ItemSpacing = ImVec2(4, 0);
  ImVec4* c = s.Colors;
  const ImVec4 face(0.753f, 0.753f, 0.753f, 1.0f);
  c[ImGuiCol_WindowBg] = face;
  c[ImGuiCol_PopupBg] = face;
  c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
  c[ImGuiCol_TextDisabled] = ImVec4(0.5f, 0.5f, 0.5f, 1);
  c[ImGuiCol_TitleBg] = ImVec4(0.5f, 0.5f, 0.5f, 1);
  c[ImGuiCol_TitleBgActive] = ImVec4(0, 0, 0.5f, 1);
  c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
  c[ImGuiCol_Button] = face;
  c[ImGuiCol_ButtonHovered] = ImVec4(0.82f, 0.82f, 0.82f, 1);
  c[ImGuiCol_ButtonActive] = ImVec4(0.65f, 0.65f, 0.65f, 1);
  c[ImGuiCol_Header] = ImVec4(0, 0, 0.5f, 1);
  c[ImGuiCol_HeaderHovered] = ImVec4(0.75f, 0.8f, 0.95f, 1);
  c[ImGuiCol_HeaderActive] = ImVec4(0, 0, 0.5f, 1);
  c[ImGuiCol_CheckMark] = ImVec4(0, 0, 0, 1);
  c[ImGuiCol_Border] = ImVec4(0.4f, 0.4f, 0.4f, 1);
  // A light dim behind modal pop-ups such as the message box.
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0.15f);
}

// The icon of a message box: a round or triangular sign with a letter.
void DrawMessageIcon(MsgKind kind, ImVec2 at) {
  // Draws into the current window's draw list, so it must be called inside the open pop-up. The
  // icon fills a 32 by 32 square with its corner at `at` and its centre at at + 16.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 center(at.x + 16, at.y + 16);
  switch (kind) {
    case MsgKind::kInformation:
      dl->AddCircleFilled(center, 15, IM_COL32(255, 255, 255, 255));
      dl->AddCircle(center, 15, IM_COL32(0, 0, 128, 255), 0, 2);
      dl->AddText(ImVec2(center.x - 2, center.y - 8), IM_COL32(0, 0, 160, 255), "i");
      break;
    case MsgKind::kConfirmation:
      dl->AddCircleFilled(center, 15, IM_COL32(255, 255, 255, 255));
      dl->AddCircle(center, 15, IM_COL32(0, 0, 128, 255), 0, 2);
      dl->AddText(ImVec2(center.x - 4, center.y - 8), IM_COL32(0, 0, 160, 255), "?");
      break;
    case MsgKind::kWarning:
      // The triangle's apex is at the top middle and its base runs along y + 30, inside the same
      // 32-pixel square.
      dl->AddTriangleFilled(ImVec2(center.x, at.y + 1), ImVec2(at.x + 31, at.y + 30),
                            ImVec2(at.x + 1, at.y + 30), IM_COL32(255, 255, 0, 255));
      dl->AddTriangle(ImVec2(center.x, at.y + 1), ImVec2(at.x + 31, at.y + 30), ImVec2(at.x + 1, at.y + 30),
                      IM_COL32(0, 0, 0, 255));
      dl->AddText(ImVec2(center.x - 2, center.y - 5), IM_COL32(0, 0, 0, 255), "!");
      break;
    case MsgKind::kError:
      // The error sign is a red disc with a white cross made of two 3-pixel lines and no letter.
      dl->AddCircleFilled(center, 15, IM_COL32(255, 0, 0, 255));
      dl->AddLine(ImVec2(center.x - 6, center.y - 6), ImVec2(center.x + 6, center.y + 6),
                  IM_COL32(255, 255, 255, 255), 3);
      dl->AddLine(ImVec2(center.x + 6, center.y - 6), ImVec2(center.x - 6, center.y + 6),
                  IM_COL32(255, 255, 255, 255), 3);
      break;
  }
}

// Gives the caption of each message-box button. The & marks the access letter that MessageBoxKey
// matches through AccessLetter, so OK and Cancel have no letter key. kNone gives an empty caption.
const char* ButtonCaption(ModalResult r) {
  switch (r) {
    case ModalResult::kOk: return "OK";
    case ModalResult::kCancel: return "Cancel";
    case ModalResult::kAbort: return "&Abort";
    case ModalResult::kRetry: return "&Retry";
    case ModalResult::kIgnore: return "&Ignore";
    case ModalResult::kYes: return "&Yes";
    case ModalResult::kNo: return "&No";
    case ModalResult::kNone: break;
  }
  return "";
}

}  // namespace

// Returns null when Init fails, with *error set by Init. The half-built backend's destructor then
// frees whatever Init had created.
std::unique_ptr<Backend> CreateSdlBackend(std::string* error, const std::string& screenshot) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Init(error)) return nullptr;
  // An empty path leaves the automatic screenshot off, because RenderFrame only acts when
  // autoScreenshot_ is not empty.
  if (!screenshot.empty()) backend->SetAutoScreenshot(screenshot);
  return backend;
}

// Destroys the textures before the renderer that made them. ImGui's backends are shut down only if
// Init got as far as setting imguiReady_.
SdlBackend::~SdlBackend() {
  for (auto& [control, t] : controlTextures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  // Each pictures_ entry holds the shared canvas and its texture. Only the texture is freed here;
  // the shared_ptr releases the canvas.
  for (auto& [key, p] : pictures_)
    if (p.second) SDL_DestroyTexture(p.second);
  if (background_.texture) SDL_DestroyTexture(background_.texture);
  if (imguiReady_) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL_Quit runs even when SDL_Init failed.
  SDL_Quit();
}

// On each failure, stores a reason in *error and returns false, leaving what was already created
// for the destructor to free. error must not be null.
bool SdlBackend::Init(std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    *error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // The 800 by 600 rectangle at the origin stays if SDL_GetDisplayBounds fails, because its result
  // is not checked.
  SDL_Rect bounds{0, 0, 800, 600};
  SDL_GetDisplayBounds(0, &bounds);
  // The window covers display 0's bounds and is also asked to start maximized.
  window_ = SDL_CreateWindow("Setup", bounds.x, bounds.y, bounds.w, bounds.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Tries an accelerated renderer with vsync first and falls back to the software renderer.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is saved between runs
  // The keyboard goes round the windows as in Windows dialogs (HandleKey), not by ImGui's
  // own navigation; ImGui only gets what an edit box types.
  ApplyClassicStyle();
  // If no font file is found, fonts_ stays empty and ImGui keeps its default font. Otherwise the
  // sizes are added from kFontPixels down to 10 in one-pixel steps, so fonts_[0] is the largest
  // and FittingFont tries it first.
  const std::string file = FindFontFile(FontSpec{});
  if (!file.empty()) {
    // Pairs of inclusive first and last code points, ended by 0 as ImGui's glyph ranges require.
    // Only these glyphs are baked into the font atlas for every size.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178, 0x017D,
                                      0x017E, 0x0192, 0x0192, 0x02C6, 0x02C6, 0x02DC, 0x02DC, 0x2013, 0x2026,
                                      0x2030, 0x2030, 0x2039, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};
    // The dialog font and a few smaller sizes for texts that would not fit their box.
    for (float pixels = kFontPixels; pixels >= 10.0f; pixels -= 1.0f)
      if (ImFont* font = io.Fonts->AddFontFromFileTTF(file.c_str(), pixels, nullptr, kRanges))
        fonts_.push_back(font);
  }
  ImGui_ImplSDL2_InitForSDLRenderer(window_);
  ImGui_ImplSDLRenderer_Init(renderer_);
  // imguiReady_ is set only once both ImGui backends are initialized, and the destructor checks it
  // before shutting them down.
  imguiReady_ = true;
  return true;
}

// Returns the renderer's output size in pixels, which can differ from the window size when high
// DPI is allowed. It is 800 by 600 when there is no renderer yet.
Rect SdlBackend::ScreenRect() {
  int w = 800, h = 600;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {0, 0, w, h};
}

// Sleeps until an event arrives or ms passes. Because no event pointer is given, the event stays
// queued for HandleEvents.
void SdlBackend::WaitForInput(uint32_t ms) { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); }

// Drops every pointer the backend keeps to the form or its controls: focus requests, the focused
// form, control textures (destroyed), edit buffers and flags, memo scrolls and list scroll marks.
// It must run while the form still exists, because these checks call Parent and OwnerForm on the
// stored controls.
void SdlBackend::FormDestroyed(Form& form) {
  std::erase(focusRequests_, &form);
  if (focusedForm_ == &form) focusedForm_ = nullptr;
  for (auto it = controlTextures_.begin(); it != controlTextures_.end();) {
    const Control* c = it->first;
    bool onForm = false;
    // A control belongs to the form if the form appears anywhere on its parent chain, starting
    // with the control itself.
    for (const Control* p = c; p; p = p->Parent()) onForm = onForm || p == &form;
    if (onForm) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = controlTextures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(editBuffers_,
                [&](const auto& e) { return e.first->OwnerForm() == &form || e.first == &form; });
  std::erase_if(activeEdits_, [&](const Control* c) { return c->OwnerForm() == &form || c == &form; });
  std::erase_if(selectAllPending_, [&](const Control* c) { return c->OwnerForm() == &form || c == &form; });
  std::erase_if(memoScroll_, [&](const auto& e) { return e.first->OwnerForm() == &form; });
  std::erase_if(listShownIndex_, [&](const auto& e) { return e.first->OwnerForm() == &form; });
}

// Picks the form that keys go to, in this order. The active modal form comes first. Next is the
// form ImGui last reported as focused, if it is visible and accepts input. Last is the first form
// in app.ZOrder() that accepts input. Returns null if none does.
Form* SdlBackend::KeyboardForm(Application& app) {
  if (Form* modal = app.ActiveModal()) return modal;
  if (focusedForm_ && focusedForm_->Visible() && app.AcceptsInput(*focusedForm_)) return focusedForm_;
  for (Form* f : app.ZOrder())
    if (app.AcceptsInput(*f)) return f;
  return nullptr;
}

namespace {

// Arrows, Page Up/Down, Home and End: the keys an edit box keeps for its cursor, a memo uses for
// scrolling, and HandleKey lets repeat.
bool IsNavigationKey(SDL_Keycode sym) {
  return sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_PAGEUP ||
         sym == SDLK_PAGEDOWN || sym == SDLK_HOME || sym == SDLK_END;
}

// The letter or digit of a key, lower case, or 0.
char KeyLetter(SDL_Keycode sym) {
  // Relies on SDL keycodes for letters and digits being their lower-case ASCII values, so SDLK_a
  // gives 'a'.
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return static_cast<char>(sym);
  return 0;
}

// The controls that Space presses. When one of them has the focus, access letters work without
// Alt.
bool IsPushable(const Control* c) {
  return c && (c->Kind() == ControlKind::kButton || c->Kind() == ControlKind::kCheckBox ||
               c->Kind() == ControlKind::kRadioButton);
}

}  // namespace

// Decides whether a key-down also reaches ImGui. It never does while a message box or the system
// menu is open, or for Enter, Escape, Tab or Alt chords, since HandleKey owns those. Alt together
// with Ctrl is not treated as an Alt chord. Navigation keys pass only when an edit box has the
// focus; every other key passes, so an edit box gets its editing keys.
bool SdlBackend::KeyGoesToImGui(Application& app, const SDL_KeyboardEvent& key) {
  if (app.MessageBoxOpen() || systemMenuOpen_) return false;
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE || sym == SDLK_TAB) return false;
  if ((key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & KMOD_CTRL)) return false;
  if (IsNavigationKey(sym)) {
    Form* form = KeyboardForm(app);
    return form && form->ActiveControl() && form->ActiveControl()->Kind() == ControlKind::kEdit;
  }
  return true;
}

// Maps a key-down outside message boxes to application calls. It checks, in order: the system
// menu's own keys, Alt+Space to open that menu, Alt+F4 to close the form, and access letters.
// After those come Enter, Escape, Tab, F1, Space and the navigation keys, which are passed to
// app.KeyDown as Key values.
void SdlBackend::HandleKey(Application& app, const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  // A held key acts once, but the arrows and paging keys repeat.
  if (key.repeat && !IsNavigationKey(sym)) return;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0, ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  // With Alt down, the text event this key may produce must not be typed into an edit box.
  // HandleEvents clears the flag after one text event or at the next key-down without Alt.
  if (alt) swallowText_ = true;
  if (systemMenuOpen_) return SystemMenuKey(app, key);
  Form* form = KeyboardForm(app);
  // With no form taking input, the main form still gets the keys.
  if (!form) form = app.MainForm();
  if (!form) return;
  Control* focused = form->ActiveControl();
  if (sym == SDLK_SPACE && alt) {
    openSystemMenu_ = true;
    return;
  }
  if (sym == SDLK_F4 && alt) {
    app.Dispatch([form] { form->Close(); });
    return;
  }
  // A letter or digit is passed to app.AccessKey when Alt is held, or without Alt when a button,
  // check box or radio button has the focus. With Ctrl it never is; for example, Alt+N passes 'n'.
  if (const char letter = KeyLetter(sym); letter && !ctrl && (alt || IsPushable(focused))) {
    app.AccessKey(*form, letter);
    return;
  }
  Key k = Key::kOther;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: k = Key::kEnter; break;
    case SDLK_ESCAPE: k = Key::kEscape; break;
    case SDLK_TAB: k = (key.keysym.mod & KMOD_SHIFT) ? Key::kShiftTab : Key::kTab; break;
    case SDLK_F1: k = Key::kF1; break;
    case SDLK_SPACE: k = Key::kSpace; break;
    case SDLK_UP: k = Key::kUp; break;
    case SDLK_DOWN: k = Key::kDown; break;
    case SDLK_LEFT: k = Key::kLeft; break;
    case SDLK_RIGHT: k = Key::kRight; break;
    case SDLK_PAGEUP: k = Key::kPageUp; break;
    case SDLK_PAGEDOWN: k = Key::kPageDown; break;
    case SDLK_HOME: k = Key::kHome; break;
    case SDLK_END: k = Key::kEnd; break;
    default: break;
  }
  const bool editing = focused && focused->Kind() == ControlKind::kEdit;
  // Unknown keys count as typing, and so does Space when no pushable control has the focus. If an
  // edit box has the focus they stay with ImGui; otherwise the main form gets kOther or kSpace.
  if (k == Key::kOther || (k == Key::kSpace && !IsPushable(focused))) {
    // Typing belongs to the edit box; a key that no window takes goes to the main window.
    if (!editing && app.MainForm()) app.KeyDown(*app.MainForm(), k);
    return;
  }
  if (editing && IsNavigationKey(sym)) return;  // the edit box moves its cursor
  // A memo's scrolling is recorded as a line count in memoScroll_. DrawMemo applies it on the next
  // frame, clamping to the scroll range and resetting it to 0.
  if (auto* memo = dynamic_cast<Memo*>(focused); memo && IsNavigationKey(sym)) {
    int& lines = memoScroll_[memo];
    // A page is the memo's height in 15-pixel lines, less one, and at least 1. For example, a
    // 200-pixel memo pages by 200/15 - 1 = 12 lines.
    const int page = std::max(1, memo->Height() / 15 - 1);
    switch (k) {
      case Key::kUp: lines -= 1; break;
      case Key::kDown: lines += 1; break;
      case Key::kPageUp: lines -= page; break;
      case Key::kPageDown: lines += page; break;
      // These values are large enough that DrawMemo's clamp lands on the top or the bottom.
      case Key::kHome: lines = -100000; break;
      case Key::kEnd: lines = 100000; break;
      default: break;
    }
    return;
  }
  app.KeyDown(*form, k);
}

// Keys for the open message box only move boxFocus_ or set boxKeyAnswer_. DrawMessageBox uses the
// key answer when no button was clicked in that frame. Held keys never repeat here.
void SdlBackend::MessageBoxKey(const SDL_KeyboardEvent& key) {
  if (!box_ || key.repeat) return;
  const auto answers = ButtonAnswers(box_->buttons);
  const int count = static_cast<int>(answers.size());
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    // The clamp keeps the focus index inside the list of answers.
    case SDLK_SPACE: boxKeyAnswer_ = answers[static_cast<size_t>(std::clamp(boxFocus_, 0, count - 1))]; break;
    case SDLK_ESCAPE: boxKeyAnswer_ = EscapeAnswer(box_->buttons); break;
    case SDLK_TAB:
      // Adding count - 1 instead of subtracting 1 keeps the remainder non-negative. With 3
      // buttons, Shift+Tab from 0 goes to (0 + 2) % 3 = 2.
      boxFocus_ = (key.keysym.mod & KMOD_SHIFT) ? (boxFocus_ + count - 1) % count : (boxFocus_ + 1) % count;
      break;
    case SDLK_LEFT:
    case SDLK_UP: boxFocus_ = (boxFocus_ + count - 1) % count; break;
    case SDLK_RIGHT:
    case SDLK_DOWN: boxFocus_ = (boxFocus_ + 1) % count; break;
    default:
      // A letter answers with the button whose caption has that access letter. If two captions
      // match, the later button wins.
      if (const char letter = KeyLetter(key.keysym.sym)) {
        for (int i = 0; i < count; ++i)
          if (AccessLetter(ButtonCaption(answers[static_cast<size_t>(i)])) == letter)
            boxKeyAnswer_ = answers[static_cast<size_t>(i)];
        // An Alt letter also sets swallowText_, as HandleKey does.
        if (key.keysym.mod & KMOD_ALT) swallowText_ = true;
      }
      break;
  }
}

// Moves the highlight through the main form's system menu and picks an item. The pick is stored in
// systemMenuChosen_, and DrawSystemMenu carries it out in the next frame.
void SdlBackend::SystemMenuKey(Application& app, const SDL_KeyboardEvent& key) {
  Form* main = app.MainForm();
  if (!main) return;
  const auto& items = main->SystemMenu();
  const int count = static_cast<int>(items.size());
  // step moves the highlight one item in the given direction, wrapping and skipping separators
  // (items with empty captions). It tries at most count times, so a menu made only of separators
  // ends where it started.
  auto step = [&](int by) {
    for (int n = 0; n < count; ++n) {
      // Adding count keeps the remainder non-negative when by is -1, e.g. from 0 in a 5-item menu
      // to 4.
      systemMenuIndex_ = (systemMenuIndex_ + by + count) % count;
      if (!items[static_cast<size_t>(systemMenuIndex_)].caption.empty()) return;
    }
  };
  switch (key.keysym.sym) {
    case SDLK_ESCAPE: closeSystemMenu_ = true; break;
    case SDLK_UP: step(-1); break;
    case SDLK_DOWN: step(1); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    // Enter and Space pick the highlighted item; DrawSystemMenu ignores a pick that lands on a
    // separator.
    case SDLK_SPACE: systemMenuChosen_ = systemMenuIndex_; break;
    default:
      if (const char letter = KeyLetter(key.keysym.sym)) {
        for (int i = 0; i < count; ++i)
          if (AccessLetter(items[static_cast<size_t>(i)].caption) == letter) systemMenuChosen_ = i;
      }
      break;
  }
}

// Drains SDL's event queue, first waiting up to 50 ms for one event when wait is set, and
// otherwise taking only what is pending. Each event goes to ImGui unless filtered out, then the
// backend acts on it. The loop stops after the first key or mouse-button event, leaving the rest
// queued for later frames.
void SdlBackend::HandleEvents(Application& app, bool wait) {
  SDL_Event e;
  bool have = wait ? SDL_WaitEventTimeout(&e, 50) != 0 : SDL_PollEvent(&e) != 0;
  while (have) {
    bool toImGui = true;
    if (e.type == SDL_KEYDOWN) {
      toImGui = KeyGoesToImGui(app, e.key);
      // Any key-down without Alt ends the swallowing started by an Alt key.
      if (!(e.key.keysym.mod & KMOD_ALT)) swallowText_ = false;
    } else if (e.type == SDL_TEXTINPUT) {
      // The letter of an access key or Alt+Space is not typed into an edit box.
      toImGui = !swallowText_ && !app.MessageBoxOpen() && !systemMenuOpen_;
      // At most one text event is swallowed per Alt key.
      swallowText_ = false;
    }
    if (toImGui) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window is ignored while a message box is open; otherwise it closes the main
        // form through app.Dispatch.
        if (!app.MessageBoxOpen()) {
          if (Form* main = app.MainForm()) app.Dispatch([main] { main->Close(); });
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          app.Minimize();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          app.Restore();
        // A resize or expose makes the next DrawBackground repaint the main form's canvas.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
          backgroundDirty_ = true;
        break;
      case SDL_KEYDOWN:
        if (app.MessageBoxOpen())
          MessageBoxKey(e.key);
        else
          HandleKey(app, e.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A right click that ImGui does not capture, such as one outside every form window, opens
        // the system menu.
        if (e.button.button == SDL_BUTTON_RIGHT && !ImGui::GetIO().WantCaptureMouse && !app.MessageBoxOpen())
          openSystemMenu_ = true;
        break;
      default: break;
    }
    // One key or button change per frame: this ImGui version sees a key only through its
    // state at the start of a frame, so a press and its release in one frame would be lost
    // (a message box would miss its Enter).
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONDOWN ||
        e.type == SDL_MOUSEBUTTONUP)
      break;
    have = SDL_PollEvent(&e) != 0;
  }
}

// Copies a canvas into its streaming ARGB texture, recreating the texture only when the canvas
// size changes. Each pixel gets full alpha. With withAlphaKey, pixels of the key colour become
// fully transparent, and blending is enabled when the texture is created. An empty canvas leaves
// the texture as it was.
void SdlBackend::UploadCanvas(CanvasTexture& t, bool withAlphaKey, Rgb key) {
  const Canvas& c = t.canvas;
  if (c.Empty()) return;
  if (!t.texture || t.width != c.Width() || t.height != c.Height()) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.Width(),
                                  c.Height());
    t.width = c.Width();
    t.height = c.Height();
    if (t.texture && withAlphaKey) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  if (!t.texture) return;
  std::vector<uint32_t> pixels(c.Pixels().size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgb p = c.Pixels()[i];
    // The colour fills the low 24 bits, the same layout SaveScreenshot reads back with & 0xFFFFFF.
    pixels[i] = (withAlphaKey && p == key) ? 0 : (0xFF000000u | p);
  }
  // The pitch is width * 4 bytes because the vector is tightly packed.
  SDL_UpdateTexture(t.texture, nullptr, pixels.data(), c.Width() * 4);
}

// Caches one texture per picture, keyed by the canvas address, and stores the shared_ptr beside it
// so the canvas lives as long as the entry. Nothing here removes an entry; the destructor frees
// their textures. The transparent colour takes effect only when a picture is first uploaded,
// because later calls return the cached texture.
SDL_Texture* SdlBackend::PictureTexture(const std::shared_ptr<const Canvas>& picture,
                                        std::optional<Rgb> transparent) {
  if (!picture || picture->Empty()) return nullptr;
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end() && it->second.first == picture) return it->second.second;
  CanvasTexture t;
  // Uploads through a temporary CanvasTexture holding a copy of the canvas; only its texture is
  // kept.
  t.canvas = *picture;
  UploadCanvas(t, transparent.has_value(), transparent.value_or(0));
  if (it != pictures_.end() && it->second.second) SDL_DestroyTexture(it->second.second);
  pictures_[picture.get()] = {picture, t.texture};
  return t.texture;
}

// Clears to black and, while the main form is visible, shows it as the window background. It keeps
// the window title equal to the form's caption. The full-screen canvas is repainted through
// onPaint only after a resize or expose, a paint request from the form, or a screen-size change.
// Otherwise the last texture is stretched over the whole target.
void SdlBackend::DrawBackground(Application& app) {
  Form* main = app.MainForm();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!main || !main->Visible()) return;
  const std::string title = AnsiToUtf8(main->Caption());
  if (title != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, title.c_str());
  const Rect screen = ScreenRect();
  if (backgroundDirty_ || main->PaintPending() || background_.canvas.Width() != screen.width ||
      background_.canvas.Height() != screen.height) {
    background_.canvas.Resize(screen.width, screen.height, kBlack);
    if (main->onPaint) main->onPaint(background_.canvas);
    UploadCanvas(background_);
    main->PaintDone();
    backgroundDirty_ = false;
  }
  if (background_.texture) SDL_RenderCopy(renderer_, background_.texture, nullptr, nullptr);
}

// The system menu is an ImGui pop-up opened on the openSystemMenu_ request. Each frame it lists
// the main form's SystemMenu items with systemMenuIndex_ highlighted. A click, or the pick from
// SystemMenuKey, becomes a queued app.Command with the item's command, and the menu closes.
void SdlBackend::DrawSystemMenu(Application& app) {
  Form* main = app.MainForm();
  if (openSystemMenu_) {
    ImGui::OpenPopup("##systemmenu");
    openSystemMenu_ = false;
    systemMenuIndex_ = 0;
    systemMenuChosen_ = -1;
  }
  // systemMenuOpen_ mirrors whether the pop-up is showing; KeyGoesToImGui, HandleKey and
  // HandleEvents read it between frames.
  systemMenuOpen_ = ImGui::BeginPopup("##systemmenu");
  if (!systemMenuOpen_) return;
  // The key pick is taken once, and a click further down overrides it.
  int chosen = systemMenuChosen_;
  systemMenuChosen_ = -1;
  if (main) {
    const auto& items = main->SystemMenu();
    // If the highlight is on a separator, it moves to the next item, one step per frame.
    if (systemMenuIndex_ < static_cast<int>(items.size()) &&
        items[static_cast<size_t>(systemMenuIndex_)].caption.empty())
      ++systemMenuIndex_;
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItem& item = items[i];
      if (item.caption.empty()) {
        ImGui::Separator();
        continue;
      }
      // The ##sys suffix keeps each ImGui id unique even when two captions are equal.
      const std::string label = AnsiToUtf8(StripAccelerators(item.caption)) + "##sys" + std::to_string(i);
      const bool current = static_cast<int>(i) == systemMenuIndex_;
      if (current) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
      const bool clicked = ImGui::Selectable(label.c_str(), current);
      if (current) ImGui::PopStyleColor();
      if (clicked) chosen = static_cast<int>(i);
    }
    if (chosen >= 0 && chosen < static_cast<int>(items.size()) &&
        !items[static_cast<size_t>(chosen)].caption.empty()) {
      const int command = items[static_cast<size_t>(chosen)].command;
      // The command runs from RunActions after the frame, outside the pop-up.
      actions_.push_back([&app, main, command] { app.Command(*main, command); });
      closeSystemMenu_ = true;
    }
  }
  if (closeSystemMenu_) {
    ImGui::CloseCurrentPopup();
    closeSystemMenu_ = false;
    systemMenuOpen_ = false;
  }
  ImGui::EndPopup();
}

// Draws the request as a modal pop-up, centred when it appears. It shows an icon, the text wrapped
// 420 pixels from where it starts, and a centred row of 75 by 23 buttons. *answer becomes the
// clicked button, or else the key answer from MessageBoxKey, and the pop-up closes as soon as
// there is one.
void SdlBackend::DrawMessageBox(const MessageBoxRequest& request, ModalResult* answer) {
  // The part after ### fixes the pop-up's id while the caption before it is only shown, so
  // IsPopupOpen finds the same pop-up whatever the caption.
  const std::string id = AnsiToUtf8(request.caption) + "###setupmsgbox";
  // Opened only on the first frame in which it is not yet open.
  if (!ImGui::IsPopupOpen("###setupmsgbox")) ImGui::OpenPopup(id.c_str());
  const ImVec2 center = ImGui::GetMainViewport()->GetCenter();
  ImGui::SetNextWindowPos(center, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 12));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  // White title text, black text inside.
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  const bool open = ImGui::BeginPopupModal(
      id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  // Only the title bar was drawn with the white text; the contents use the style's black.
  ImGui::PopStyleColor();
  if (open) {
    const ImVec2 iconAt = ImGui::GetCursorScreenPos();
    DrawMessageIcon(request.kind, iconAt);
    // The text starts 44 pixels right of the icon's corner, clear of its 32-pixel square.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 44);
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 420);
    std::string text;
    // CR characters are dropped so that CR LF line ends show as single breaks.
    for (char c : request.text)
      if (c != '\r') text += c;
    ImGui::TextUnformatted(AnsiToUtf8(text).c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    ImGui::Dummy(ImVec2(0, 4));
    const auto answers = ButtonAnswers(request.buttons);
    // The row is 75 pixels per button plus 8 between them, so 3 buttons give 241. It is centred
    // but never starts left of the 12-pixel padding.
    const float width = 75.0f * answers.size() + 8.0f * (answers.size() - 1);
    ImGui::SetCursorPosX(std::max(12.0f, (ImGui::GetWindowWidth() - width) / 2));
    // The focused button is the default one; Enter, Escape and the letters come from
    // MessageBoxKey, each press once.
    for (size_t i = 0; i < answers.size(); ++i) {
      if (i > 0) ImGui::SameLine();
      const bool focused = static_cast<int>(i) == boxFocus_;
      if (ClassicButton("##msgbutton" + std::to_string(i), ButtonCaption(answers[i]), ImVec2(75, 23), focused,
                        focused, true))
        *answer = answers[i];
    }
    // A click wins over a key answer in the same frame.
    if (*answer == ModalResult::kNone && boxKeyAnswer_ != ModalResult::kNone) *answer = boxKeyAnswer_;
    if (*answer != ModalResult::kNone) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  // The two style variables are popped whether or not the pop-up was open.
  ImGui::PopStyleVar(2);
}

// Reads the renderer's current target back as ARGB, drops the alpha byte and writes the pixels as
// a PNG. RenderFrame calls it after rendering and before presenting, so the frame just drawn is
// captured.
bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  const Rect screen = ScreenRect();
  std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), screen.width * 4) !=
      0) {
    *error = SDL_GetError();
    return false;
  }
  Canvas canvas(screen.width, screen.height);
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      canvas.SetPixel(x, y, pixels[static_cast<size_t>(y) * screen.width + x] & 0xFFFFFF);
  return WritePng(canvas, path, error);
}

// Draws one full frame. It starts ImGui's frame, paints the background with SDL directly, and
// draws every form but the main one. Then it draws the system menu or the message box, renders
// ImGui on top and presents. With an automatic screenshot, once a second form or a box has shown
// for over 500 ms and more than 5 frames have passed, it saves the picture and terminates the
// application.
void SdlBackend::RenderFrame(Application& app, const MessageBoxRequest* box, ModalResult* boxAnswer) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawBackground(app);
  if (!app.Minimized()) {
    std::vector<Form*> order = app.ZOrder();
    // Walks ZOrder backwards, so its first form is drawn last, on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (*it != app.MainForm()) DrawForm(app, **it);
  }
  // The system menu is not drawn while a message box is up.
  if (!box) DrawSystemMenu(app);
  if (box) DrawMessageBox(*box, boxAnswer);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  // Something counts as shown when ZOrder holds more than one form or a box is being drawn.
  const bool childShown = app.ZOrder().size() > 1 || box != nullptr;
  if (!autoScreenshot_.empty() && childShown && firstChildShown_ == 0) firstChildShown_ = SDL_GetTicks();
  if (!autoScreenshot_.empty() && firstChildShown_ && SDL_GetTicks() - firstChildShown_ > 500 &&
      frames_ > 5) {
    std::string error;
    if (!SaveScreenshot(autoScreenshot_, &error)) SDL_Log("setup: screenshot: %s", error.c_str());
    // Cleared so the screenshot is taken only once.
    autoScreenshot_.clear();
    app.Terminate();
  }
  SDL_RenderPresent(renderer_);
  ++frames_;
  // lastFrame_ is what PumpInput's poll mode measures against.
  lastFrame_ = SDL_GetTicks();
}

// Swaps the queue out before dispatching. Actions queued while these run, and the clear in
// ShowMessageBox, touch only the new actions_ and not the ones running here.
void SdlBackend::RunActions(Application& app) {
  std::vector<std::function<void()>> actions;
  actions.swap(actions_);
  for (auto& a : actions) app.Dispatch(a);
}

// One turn of the main loop. Events come first, waiting up to 50 ms only in kIdle mode. Then one
// frame is drawn and its queued actions run, unless in kPoll mode a frame was drawn less than
// kPollFrameMs ago.
void SdlBackend::PumpInput(Application& app, WaitMode mode, Form* modal) {
  HandleEvents(app, mode == WaitMode::kIdle);
  if (mode == WaitMode::kPoll && SDL_GetTicks() - lastFrame_ < kPollFrameMs) return;
  RenderFrame(app, nullptr, nullptr);
  RunActions(app);
}

// Runs its own loop of events and frames until the box is answered, then returns the answer. The
// forms below are still drawn, but the actions they queue are dropped every frame.
ModalResult SdlBackend::ShowMessageBox(Application& app, const MessageBoxRequest& request) {
  ModalResult answer = ModalResult::kNone;
  // Clicks queued before the box opened belong to the windows below it: dropped.
  actions_.clear();
  // A box over a box (the disk prompt's question): the outer one keeps its own focus.
  struct Keep {
    SdlBackend& b;
    const MessageBoxRequest* box;
    int focus;
    ~Keep() {
      b.box_ = box;
      b.boxFocus_ = focus;
      b.boxKeyAnswer_ = ModalResult::kNone;
    }
  } keep{*this, box_, boxFocus_};
  box_ = &request;
  // The default button is clamped into the list of answers; defaultButton 5 with two buttons
  // focuses index 1.
  boxFocus_ =
      std::clamp(request.defaultButton, 0, static_cast<int>(ButtonAnswers(request.buttons).size()) - 1);
  boxKeyAnswer_ = ModalResult::kNone;
  while (answer == ModalResult::kNone) {
    // Waits for events, so the box is redrawn at least every 50 ms.
    HandleEvents(app, true);
    RenderFrame(app, &request, &answer);
    actions_.clear();
    // The smoke test's screenshot ends the program: the box takes its default answer.
    if (answer == ModalResult::kNone && app.Terminated()) {
      const auto answers = ButtonAnswers(request.buttons);
      answer = answers[static_cast<size_t>(std::clamp(request.defaultButton, 0, int(answers.size()) - 1))];
    }
  }
  // One more frame lets the pop-up close before anything else is drawn.
  return answer;
}

}  // namespace setup::ui
