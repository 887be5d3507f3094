// Message boxes, popup menus and the busy window of the SDL backend.
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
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
  MessageModal(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon)
      : text_(Cp1252ToUtf8(text)),
        title_(Cp1252ToUtf8(caption) + "##msgbox" + std::to_string(reinterpret_cast<uintptr_t>(this))),
        answers_(AnswersOf(buttons)),
        icon_(IconText(icon)) {
    // Esc answers Cancel or No when the box has it; an OK-only box takes Esc as OK.
    escape_ = answers_.front().answer;
    for (const auto& a : answers_)
      if (a.answer == MsgAnswer::kCancel || a.answer == MsgAnswer::kNo) escape_ = a.answer;
    answer = escape_;
  }

  MsgAnswer answer = MsgAnswer::kCancel;

  void Draw(bool active) override {
    CentreNextWindow();
    if (active) ImGui::SetNextWindowFocus();
    ImGui::Begin(
        title_.c_str(), nullptr,
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::BeginDisabled(!active);
    if (icon_) {
      ImGui::TextUnformatted(icon_);
      ImGui::SameLine();
    }
    ImGui::TextUnformatted(text_.c_str());
    ImGui::Spacing();
    for (size_t i = 0; i < answers_.size(); ++i) {
      if (i) ImGui::SameLine();
      if (ImGui::Button(answers_[i].label, ImVec2(80, 0))) Finish(answers_[i].answer);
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

  std::string text_;
  std::string title_;
  std::vector<Answer> answers_;
  const char* icon_;
  MsgAnswer escape_;
};

class MenuModal : public SdlModal {
 public:
  MenuModal(const PopupMenu& menu, int x, int y) : menu_(menu), x_(x), y_(y) {}

  int chosen = 0;

  void Draw(bool active) override {
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(x_), static_cast<float>(y_)), ImGuiCond_Appearing);
    if (active) ImGui::SetNextWindowFocus();
    ImGui::Begin("##popupmenu", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    const char pressed = active ? LetterPressed() : 0;
    for (const MenuItem& item : menu_.items) {
      if (item.id == 0) {
        ImGui::Separator();
        continue;
      }
      const size_t tab = item.text.find('\t');
      const std::string label = PlainLabel(item.text.substr(0, tab)) + "##" + std::to_string(item.id);
      const std::string shortcut =
          tab == std::string::npos ? std::string() : PlainLabel(item.text.substr(tab + 1));
      if (ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str())) Choose(item.id);
      if (pressed && pressed == AccessKey(item.text)) Choose(item.id);
    }
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    ImGui::End();
    if (!active) return;
    if (EscapePressed()) done = true;
    // A click anywhere else closes the menu without a choice.
    if (!hovered &&
        (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right)))
      done = true;
  }

 private:
  void Choose(int id) {
    if (done) return;
    chosen = id;
    done = true;
  }

  const PopupMenu& menu_;
  int x_, y_;
};

}  // namespace

void SdlHost::RunModal(SdlModal& modal) {
  modals_.push_back(&modal);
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
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 15)) {
      HandleEvent(e, true);
      while (SDL_PollEvent(&e)) HandleEvent(e, true);
    }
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
  MessageModal modal(text, caption, buttons, icon);
  RunModal(modal);
  return modal.answer;
}

int SdlHost::TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) {
  MenuModal modal(menu, clientX, clientY);
  RunModal(modal);
  return modal.chosen;
}

void SdlHost::ShowBusy(const std::string& text) {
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
