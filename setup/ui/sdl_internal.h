#pragma once

// The SDL2 + Dear ImGui backend's parts (sdl_backend.cpp: window, loop, input, message
// boxes; sdl_forms.cpp: forms and controls as ImGui windows and widgets).

#include <SDL.h>
#include <imgui.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "setup/ui/application.h"
#include "setup/ui/backend.h"
#include "setup/ui/canvas.h"

namespace setup::ui {

// An SDL texture kept in step with a canvas.
struct CanvasTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  Canvas canvas;
};

class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  bool Init(std::string* error);

  void PumpInput(Application& app, WaitMode mode, Form* modal) override;
  ModalResult ShowMessageBox(Application& app, const MessageBoxRequest& request) override;
  uint32_t TickCount() override { return SDL_GetTicks(); }
  Rect ScreenRect() override;
  void WaitForInput(uint32_t ms) override;
  void FormShown(Form& form) override { focusRequests_.push_back(&form); }
  void FormDestroyed(Form& form) override;
  bool Headless() const override { return false; }

  // Saves a picture of the window to `path` once the windows have been drawn, then ends
  // the program (the smoke test's --screenshot).
  void SetAutoScreenshot(std::string path) { autoScreenshot_ = std::move(path); }

 private:
  // One frame: events are handled before, queued control actions run after it.
  void HandleEvents(Application& app, bool wait);
  void HandleKey(Application& app, const SDL_KeyboardEvent& key);
  // Whether a key event goes on to ImGui: only what an edit box types and edits with.
  bool KeyGoesToImGui(Application& app, const SDL_KeyboardEvent& key);
  // A key while a message box is open: its buttons take Enter, Escape, Tab, the arrows,
  // Space and their letters.
  void MessageBoxKey(const SDL_KeyboardEvent& key);
  // A key while the system menu is open.
  void SystemMenuKey(Application& app, const SDL_KeyboardEvent& key);
  void RenderFrame(Application& app, const MessageBoxRequest* box, ModalResult* boxAnswer);
  void RunActions(Application& app);
  void DrawBackground(Application& app);
  void DrawSystemMenu(Application& app);
  void DrawMessageBox(const MessageBoxRequest& request, ModalResult* answer);
  bool SaveScreenshot(const std::string& path, std::string* error);
  Form* KeyboardForm(Application& app);

  // sdl_forms.cpp
  void DrawForm(Application& app, Form& form);
  void DrawChildren(Application& app, Form& form, Control& parent, ImVec2 origin);
  void DrawControl(Application& app, Form& form, Control& c, ImVec2 origin);
  void DrawCanvasControl(Application& app, Form& form, Control& c, ImVec2 pos);
  void DrawItemList(Application& app, Form& form, ItemList& list, ImVec2 pos, bool combo);
  void DrawLabel(Label& label, ImVec2 pos);
  void DrawMemo(Memo& memo, ImVec2 size);
  // A classic push button: raised face, black frame when it is the default, dotted focus
  // rectangle; returns whether it was clicked.
  bool ClassicButton(const std::string& id, const std::string& caption, ImVec2 size, bool isDefault,
                     bool focused, bool enabled);
  // A check box or radio button with its caption; returns whether it was clicked.
  bool ClassicCheck(const std::string& id, const std::string& caption, ImVec2 size, bool checked, bool radio,
                    bool focused, bool enabled);
  // The font size at which `utf8` wrapped at `width` fits `height` (the normal size when it fits).
  ImFont* FittingFont(const std::string& utf8, float width, float height, bool wrap);
  // The UTF-8 text of an edit or memo box: while the user types in it, the box keeps its
  // own; otherwise it shows `shown`.
  std::string& EditBuffer(const Control& c, const std::string& shown);
  // After an edit or memo box is drawn: notes whether the user is typing in it.
  void NoteEditActive(const Control& c);
  SDL_Texture* PictureTexture(const std::shared_ptr<const Canvas>& picture, std::optional<Rgb> transparent);
  void UploadCanvas(CanvasTexture& t, bool withAlphaKey = false, Rgb key = 0);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool imguiReady_ = false;
  CanvasTexture background_;
  bool backgroundDirty_ = true;
  std::map<const Control*, CanvasTexture> controlTextures_;
  std::map<const Canvas*, std::pair<std::shared_ptr<const Canvas>, SDL_Texture*>> pictures_;
  std::map<const Control*, std::string> editBuffers_;  // UTF-8 text of edits and memos
  std::set<const Control*> activeEdits_;               // edits the user is typing in
  std::set<const Control*> selectAllPending_;          // edits that get a new focus
  std::map<const Control*, int> listShownIndex_;       // to scroll a list to a new selection
  std::vector<std::function<void()>> actions_;
  std::vector<Form*> focusRequests_;
  Form* focusedForm_ = nullptr;
  bool openSystemMenu_ = false;
  bool systemMenuOpen_ = false;
  int systemMenuIndex_ = 0;
  int systemMenuChosen_ = -1;  // an item chosen by the keyboard, run at the next frame
  bool closeSystemMenu_ = false;
  bool swallowText_ = false;    // the text of an Alt+letter is not typed
  std::vector<ImFont*> fonts_;  // the dialog font at 13 pixels and smaller sizes
  std::map<const Control*, int>
      memoScroll_;  // lines to scroll a memo by at its next frame (±1000: to an end)
  // The open message box: the button that has the focus and the answer the keys gave.
  const MessageBoxRequest* box_ = nullptr;
  int boxFocus_ = 0;
  ModalResult boxKeyAnswer_ = ModalResult::kNone;
  uint32_t lastFrame_ = 0;
  int frames_ = 0;
  std::string autoScreenshot_;
  uint32_t firstChildShown_ = 0;
};

// Classic colours for ImGui.
inline ImU32 ToImColor(Rgb c, uint8_t alpha = 255) {
  return IM_COL32(RedOf(c), GreenOf(c), BlueOf(c), alpha);
}

}  // namespace setup::ui
