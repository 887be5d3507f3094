// Message boxes, popup menus and the busy window of the SDL backend.
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "game/platform/encoding.h"
#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_host.h"

namespace b3 {

namespace {

struct Answer {
  const char* label;
  MsgAnswer answer;
};

std::vector<Answer> AnswersOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk: return {{"OK", MsgAnswer::kOk}};
    case MsgButtons::kOkCancel: return {{"OK", MsgAnswer::kOk}, {"Cancel", MsgAnswer::kCancel}};
    case MsgButtons::kYesNo: return {{"Yes", MsgAnswer::kYes}, {"No", MsgAnswer::kNo}};
    case MsgButtons::kYesNoCancel:
      return {{"Yes", MsgAnswer::kYes}, {"No", MsgAnswer::kNo}, {"Cancel", MsgAnswer::kCancel}};
    case MsgButtons::kRetryCancel: return {{"Retry", MsgAnswer::kRetry}, {"Cancel", MsgAnswer::kCancel}};
    case MsgButtons::kAbortRetryIgnore:
      return {{"Abort", MsgAnswer::kAbort}, {"Retry", MsgAnswer::kRetry}, {"Ignore", MsgAnswer::kIgnore}};
  }
  return {{"OK", MsgAnswer::kOk}};
}

const char* IconText(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::kStop: return "(X)";
    case MsgIcon::kInfo: return "(i)";
    case MsgIcon::kQuestion: return "(?)";
    case MsgIcon::kExclamation: return "(!)";
    case MsgIcon::kNone: break;
  }
  return nullptr;
}

class MessageModal : public SdlModal {
 public:
  MessageModal(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
               bool atBottom)
      : atBottom_(atBottom),
        text_(Cp1252ToUtf8(text)),
        title_(Cp1252ToUtf8(caption) + "##msgbox" + std::to_string(++serial_)),
        answers_(AnswersOf(buttons)),
        icon_(IconText(icon)) {
    // Esc answers Cancel or No when the box has it; an OK-only box takes Esc as OK.
    escape_ = answers_.front().answer;
    for (const auto& a : answers_)
      if (a.answer == MsgAnswer::kCancel || a.answer == MsgAnswer::kNo) escape_ = a.answer;
    answer = escape_;
  }

  MsgAnswer answer = MsgAnswer::kCancel;

  bool LetsWindowScroll() const override { return true; }

  void Draw(bool active) override {
    if (atBottom_) {
      // Over a window that scrolls, the box sits in its bottom-left corner: the player
      // scrolls what it covers into view.
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      ImGui::SetNextWindowPos(ImVec2(4, size.y - kScrollBarSize - 4), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
    } else {
      CentreNextWindow();
    }
    if (active) ImGui::SetNextWindowFocus();
    ImGui::Begin(
        title_.c_str(), nullptr,
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::BeginDisabled(!active);
    if (icon_) {
      ImGui::TextUnformatted(icon_);
      ImGui::SameLine();
    }
    DrawText();
    ImGui::Spacing();
    for (size_t i = 0; i < answers_.size(); ++i) {
      if (i) ImGui::SameLine();
      // The first answer is what Enter gives.
      if (DialogButton(answers_[i].label, ImVec2(80, 0), i == 0)) Finish(answers_[i].answer);
    }
    if (active && EnterPressed()) Finish(answers_.front().answer);
    if (active && EscapePressed()) Finish(escape_);
    ImGui::EndDisabled();
    ImGui::End();
  }

 private:
  void Finish(MsgAnswer a) {
    answer = a;
    done = true;
  }

  // The message; one taller than the window has room for scrolls in a box of its own, so
  // that the buttons stay in sight below it.
  void DrawText() const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 size = ImGui::CalcTextSize(text_.c_str());
    const float room = ImGui::GetIO().DisplaySize.y - (atBottom_ ? kScrollBarSize + 4 : 0) -
                       ImGui::GetFrameHeight() - 2 * style.WindowPadding.y -
                       ImGui::GetFrameHeightWithSpacing() - 2 * style.ItemSpacing.y - 8;
    if (size.y <= room) {
      ImGui::TextUnformatted(text_.c_str());
      return;
    }
    ImGui::BeginChild("##message",
                      ImVec2(size.x + style.ScrollbarSize + 2 * style.WindowPadding.x,
                             std::max(room, ImGui::GetTextLineHeight())),
                      true);
    ImGui::TextUnformatted(text_.c_str());
    ImGui::EndChild();
  }

  // Each box its own ImGui window, never one that a closed box left scrolled.
  static inline unsigned serial_ = 0;
  bool atBottom_;
  std::string text_;
  std::string title_;
  std::vector<Answer> answers_;
  const char* icon_;
  MsgAnswer escape_;
};

// A popup menu as the desktop draws one: at the mouse, moved inside the window when it
// would leave it (to the left of and above the point, as far as needed), access keys
// underlined. It closes on a choice, on Esc and on a click anywhere outside it.
class MenuModal : public SdlModal {
 public:
  MenuModal(const PopupMenu& menu, int x, int y)
      : menu_(menu),
        x_(static_cast<float>(x)),
        y_(static_cast<float>(y)),
        name_("##popupmenu" + std::to_string(reinterpret_cast<uintptr_t>(this))) {}

  int chosen = 0;

  void Draw(bool active) override {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float labels = LabelWidth(), shortcuts = ShortcutWidth();
    const float width = labels + (shortcuts > 0 ? shortcuts + 3 * style.ItemSpacing.x : 0) + 16;
    const ImVec2 size = Size(width);
    ImGui::SetNextWindowPos(Placement(size), ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    if (active) ImGui::SetNextWindowFocus();
    ImGui::Begin(name_.c_str(), nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
    const char pressed = active ? LetterPressed() : 0;
    // The arrows (and a pad's d-pad) move a highlight over the items; Enter chooses it.
    const int count = static_cast<int>(
        std::count_if(menu_.items.begin(), menu_.items.end(), [](const MenuItem& i) { return i.id != 0; }));
    if (active && count > 0) {
      if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow))) highlight_ = (highlight_ + 1) % count;
      if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)))
        highlight_ = highlight_ <= 0 ? count - 1 : highlight_ - 1;
    }
    const bool enter = active && highlight_ >= 0 && EnterPressed();
    int index = -1;
    for (const MenuItem& item : menu_.items) {
      if (item.id == 0) {
        ImGui::Separator();
        continue;
      }
      ++index;
      const size_t tab = item.text.find('\t');
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::PushID(item.id);
      // In a menu the item under the pointer is the one a click chooses: it stands out.
      ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImGui::GetStyle().Colors[ImGuiCol_Header]);
      if (ImGui::Selectable("##item", index == highlight_, 0, ImVec2(width, 0))) Choose(item.id);
      ImGui::PopStyleColor();
      if (enter && index == highlight_) Choose(item.id);
      ImGui::PopID();
      DrawAccessText(ImVec2(at.x + 4, at.y), item.text.substr(0, tab));
      if (tab != std::string::npos) {
        const std::string shortcut = PlainLabel(item.text.substr(tab + 1));
        const float w = ImGui::CalcTextSize(shortcut.c_str()).x;
        ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + width - w - 4, at.y),
                                            ImGui::GetColorU32(ImGuiCol_Text), shortcut.c_str());
      }
      if (pressed && pressed == AccessKey(item.text)) Choose(item.id);
    }
    const ImVec2 min = ImGui::GetWindowPos();
    ImGui::End();
    if (!active) return;
    if (EscapePressed()) done = true;
    // A click anywhere else closes the menu without a choice.
    const ImVec2 mouse = ImGui::GetMousePos();
    const bool inside =
        mouse.x >= min.x && mouse.y >= min.y && mouse.x < min.x + size.x && mouse.y < min.y + size.y;
    if (!inside &&
        (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right)))
      done = true;
  }

 private:
  int highlight_ = -1;  // the item the arrows moved to; none at first

  void Choose(int id) {
    if (done) return;
    chosen = id;
    done = true;
  }

  // The menu's size: its items `width` wide, one text line each, separators one pixel.
  ImVec2 Size(float width) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    float height = 2 * style.WindowPadding.y - style.ItemSpacing.y;
    for (const MenuItem& item : menu_.items)
      height += (item.id == 0 ? 1.0f : ImGui::GetTextLineHeight()) + style.ItemSpacing.y;
    return ImVec2(width + 2 * style.WindowPadding.x, height);
  }

  // Where the menu's top-left corner goes: at the point, or moved so that the whole menu
  // stays inside the window (to the left of and above the point when there is room).
  ImVec2 Placement(ImVec2 size) const {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    auto place = [](float at, float length, float room) {
      if (at + length <= room) return at;
      if (at - length >= 0) return at - length;
      return std::max(0.0f, room - length);
    };
    return ImVec2(place(x_, size.x, display.x), place(y_, size.y, display.y));
  }

  float LabelWidth() const {
    float w = 0;
    for (const MenuItem& item : menu_.items)
      w = std::max(w, ImGui::CalcTextSize(PlainLabel(item.text.substr(0, item.text.find('\t'))).c_str()).x);
    return w;
  }

  float ShortcutWidth() const {
    float w = 0;
    for (const MenuItem& item : menu_.items) {
      const size_t tab = item.text.find('\t');
      if (tab != std::string::npos)
        w = std::max(w, ImGui::CalcTextSize(PlainLabel(item.text.substr(tab + 1)).c_str()).x);
    }
    return w;
  }

  const PopupMenu& menu_;
  float x_, y_;
  std::string name_;
};

}  // namespace

void SdlHost::RunModal(SdlModal& modal) {
  modals_.push_back(&modal);
  // A key or button pressed before this window opened is not taken as pressed in it.
  ImGuiIO& io = ImGui::GetIO();
  std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
  std::fill(std::begin(io.KeysDownDuration), std::end(io.KeysDownDuration), -1.0f);
  // B3_SDL_SHOT_DIR: each modal window writes a picture of itself there once it is drawn
  // and then closes with its cancel answer (for looking at the windows without a display).
  const char* shotDir = std::getenv("B3_SDL_SHOT_DIR");
  static int shots = 0;
  int frames = 0;
  while (!modal.done) {
    if (shotDir && ++frames == 4) {
      WriteWindowScreenshot(std::filesystem::path(shotDir) / ("modal-" + std::to_string(++shots) + ".png"));
      modal.done = true;
      break;
    }
    // One key or button change per frame: this ImGui version sees a key only through its
    // state at the start of a frame, so a press and release in one frame would be lost.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 15) && !HandleEvent(e, true)) {
      while (SDL_PollEvent(&e))
        if (HandleEvent(e, true)) break;
    }
    PadUpdate(true);
    PaintPending();
    RenderFrame();
    if (modal.pending) {
      auto work = std::move(modal.pending);
      modal.pending = nullptr;
      work();
    }
    ReapChildren();
  }
  modals_.pop_back();
  frameDirty_ = true;
}

MsgAnswer SdlHost::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                              MsgIcon icon) {
  const std::string what = TranscriptWriter::MessageBoxWhat(text, caption, buttons, icon);
  MessageModal modal(text, caption, buttons, icon, barsShown_);
  RunModal(modal);
  transcript_.MessageBoxAnswer(what, buttons, modal.answer);
  if (recordingPaused_ == 0) recorder_.MessageBox(buttons, modal.answer);
  return modal.answer;
}

int SdlHost::TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) {
  MenuModal modal(menu, clientX, clientY);
  RunModal(modal);
  transcript_.MenuAnswer(TranscriptWriter::MenuWhat(menu, clientX, clientY), modal.chosen);
  recorder_.Menu(modal.chosen);
  return modal.chosen;
}

void SdlHost::ShowBusy(const std::string& text) {
  transcript_.Busy(text);
  busyText_ = Cp1252ToUtf8(text);
  // An ImGui window finds its size in its first frame and shows in the second.
  RenderFrame();
  RenderFrame();
}

void SdlHost::HideBusy() {
  busyText_.clear();
  frameDirty_ = true;
}

}  // namespace b3
