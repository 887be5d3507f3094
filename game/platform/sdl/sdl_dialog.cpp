// Dialog models drawn with Dear ImGui: controls in the order the model lists them, the
// pages of a property sheet as tabs, OK and Cancel at the bottom.
#include <imgui.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/platform/dialog.h"
#include "game/platform/encoding.h"
#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_host.h"

namespace b3 {

namespace {

constexpr size_t kEditBuffer = 512;

class DialogModal : public SdlModal {
 public:
  DialogModal(DialogModel& dialog, Host& host)
      : dialog_(dialog),
        host_(host),
        title_(Cp1252ToUtf8(dialog.Caption()) + "##dialog" +
               std::to_string(reinterpret_cast<uintptr_t>(this))) {}

  DialogResult result = DialogResult::kCancel;

  void Draw(bool active) override {
    CentreNextWindow();
    if (active && first_) ImGui::SetNextWindowFocus();
    first_ = false;
    ImGui::Begin(
        title_.c_str(), nullptr,
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::BeginDisabled(!active);
    const bool mono = dialog_.font.face == FontFace::kCourierNew && MonospaceFont();
    if (mono) ImGui::PushFont(MonospaceFont());
    if (dialog_.IsPropertySheet()) {
      DrawPages();
    } else {
      DrawControls(0);
    }
    if (mono) ImGui::PopFont();
    DrawOkCancel();
    if (active && !ImGui::IsAnyItemActive()) {
      if (EnterPressed() && dialog_.Find(kIdOk)) Press(kIdOk);
      if (EscapePressed()) Press(kIdCancel);  // Esc cancels, with or without a Cancel button
    }
    ImGui::EndDisabled();
    ImGui::End();
  }

 private:
  void Press(int id) {
    if (pending) return;
    pending = [this, id] {
      const ButtonOutcome outcome = dialog_.Press(host_, id);
      if (outcome == ButtonOutcome::kStay) return;
      result = outcome == ButtonOutcome::kCloseOk ? DialogResult::kOk : DialogResult::kCancel;
      done = true;
    };
  }

  void DrawPages() {
    if (!ImGui::BeginTabBar("pages")) return;
    const auto& pages = dialog_.Pages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
      const ImGuiTabItemFlags flags = forcePage_ == i ? ImGuiTabItemFlags_SetSelected : 0;
      if (!ImGui::BeginTabItem(PlainLabel(pages[i].caption).c_str(), nullptr, flags)) continue;
      if (forcePage_ == i) forcePage_ = -1;
      if (i != shownPage_) {
        // Leaving a page exchanges its data: an edit out of range keeps the page open.
        const int leaving = shownPage_;
        if (auto message = dialog_.ValidatePage(leaving)) {
          forcePage_ = leaving;
          if (!pending)
            pending = [this, text = *message] {
              host_.MessageBox(text, kGameCaption, MsgButtons::kOk, MsgIcon::kExclamation);
            };
        } else {
          shownPage_ = i;
        }
      }
      DrawControls(i);
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }

  void DrawControls(int page) {
    for (Control& c : dialog_.Controls()) {
      if (c.page != page) continue;
      ImGui::PushID(&c);
      switch (c.kind) {
        case ControlKind::kStatic: DrawStatic(c); break;
        case ControlKind::kGroup:
          ImGui::Spacing();
          ImGui::TextUnformatted(PlainLabel(c.text).c_str());
          ImGui::Separator();
          break;
        case ControlKind::kEdit: DrawEdit(c); break;
        case ControlKind::kRadio:
          if (ImGui::RadioButton(PlainLabel(c.text).c_str(), c.checked)) dialog_.SetChecked(c.id, true);
          break;
        case ControlKind::kCheck: {
          bool checked = c.checked;
          if (ImGui::Checkbox(PlainLabel(c.text).c_str(), &checked)) dialog_.SetChecked(c.id, checked);
          break;
        }
        case ControlKind::kList: DrawList(c); break;
        case ControlKind::kButton:
          if (c.id != kIdOk && c.id != kIdCancel && ImGui::Button(PlainLabel(c.text).c_str())) Press(c.id);
          break;
      }
      ImGui::PopID();
    }
  }

  // Lines with a tab show as two columns.
  static void DrawStatic(const Control& c) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
      const size_t nl = c.text.find('\n', start);
      lines.push_back(c.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    const bool columns = c.text.find('\t') != std::string::npos;
    if (!columns || !ImGui::BeginTable("lines", 2, ImGuiTableFlags_SizingFixedFit)) {
      for (const auto& line : lines) ImGui::TextUnformatted(PlainLabel(line).c_str());
      return;
    }
    for (const auto& line : lines) {
      const size_t tab = line.find('\t');
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(PlainLabel(line.substr(0, tab)).c_str());
      ImGui::TableNextColumn();
      if (tab != std::string::npos) ImGui::TextUnformatted(PlainLabel(line.substr(tab + 1)).c_str());
    }
    ImGui::EndTable();
  }

  void DrawEdit(Control& c) {
    auto& buffer = buffers_[c.id];
    const std::string shown = Cp1252ToUtf8(c.value);
    if (buffer.empty()) buffer.assign(kEditBuffer, '\0');
    if (activeEdit_ != c.id && shown != buffer.data()) {
      std::fill(buffer.begin(), buffer.end(), '\0');
      std::copy_n(shown.begin(), std::min(shown.size(), kEditBuffer - 1), buffer.begin());
    }
    if (!c.text.empty()) {
      ImGui::TextUnformatted(PlainLabel(c.text).c_str());
      ImGui::SameLine();
    }
    ImGuiInputTextFlags flags = 0;
    if (c.readOnly) flags |= ImGuiInputTextFlags_ReadOnly;
    if (c.editKind != EditKind::kText) flags |= ImGuiInputTextFlags_CharsDecimal;
    const size_t size = c.maxLength > 0 ? std::min<size_t>(c.maxLength + 1, kEditBuffer) : kEditBuffer;
    float width = c.editKind == EditKind::kText ? 220.0f : 80.0f;
    if (c.readOnly)  // a header above a list: as wide as its text
      width =
          std::max(420.0f, ImGui::CalcTextSize(shown.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x + 8);
    ImGui::SetNextItemWidth(width);
    if (ImGui::InputText("##edit", buffer.data(), size, flags))
      dialog_.SetText(c.id, Utf8ToCp1252(buffer.data()));
    if (ImGui::IsItemActive()) {
      activeEdit_ = c.id;
    } else if (activeEdit_ == c.id) {
      activeEdit_ = 0;
    }
    if (c.spin && c.editKind == EditKind::kInteger) {
      const int value = dialog_.Integer(c.id);
      ImGui::SameLine();
      if (ImGui::ArrowButton("##down", ImGuiDir_Down) && value > c.min)
        dialog_.SetText(c.id, std::to_string(value - 1));
      ImGui::SameLine();
      if (ImGui::ArrowButton("##up", ImGuiDir_Up) && value < c.max)
        dialog_.SetText(c.id, std::to_string(value + 1));
    }
  }

  void DrawList(Control& c) {
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float rows = static_cast<float>(std::clamp<size_t>(c.items.size(), 4, 12));
    // Wide enough for the longest line (the store's reel lines run to 70 characters).
    float widest = 0.0f;
    for (const auto& item : c.items)
      widest = std::max(widest, ImGui::CalcTextSize(Cp1252ToUtf8(item).c_str()).x);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width = std::clamp(widest + 2 * style.FramePadding.x + style.ScrollbarSize + 8, 440.0f,
                                   std::max(440.0f, ImGui::GetMainViewport()->Size.x - 80));
    if (!ImGui::BeginListBox("##list", ImVec2(width, rows * line + 6))) return;
    for (int i = 0; i < static_cast<int>(c.items.size()); ++i) {
      const bool selected = std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end();
      ImGui::PushID(i);
      if (ImGui::Selectable(Cp1252ToUtf8(c.items[i]).c_str(), selected)) {
        if (c.multiple) {
          std::vector<int> next = c.selected;
          if (selected) {
            next.erase(std::remove(next.begin(), next.end(), i), next.end());
          } else {
            next.push_back(i);
          }
          dialog_.SetSelections(c.id, next);
        } else {
          dialog_.SetSelection(c.id, i);
        }
      }
      ImGui::PopID();
    }
    ImGui::EndListBox();
  }

  void DrawOkCancel() {
    ImGui::Spacing();
    bool first = true;
    for (int id : {kIdOk, kIdCancel}) {
      const Control* c = dialog_.Find(id);
      if (!c) continue;
      if (!first) ImGui::SameLine();
      first = false;
      if (ImGui::Button(PlainLabel(c->text).c_str(), ImVec2(80, 0))) Press(id);
    }
  }

  DialogModel& dialog_;
  Host& host_;
  std::string title_;
  bool first_ = true;
  int shownPage_ = 0;
  int forcePage_ = -1;
  int activeEdit_ = 0;  // the edit being typed in: the model does not overwrite it
  std::map<int, std::vector<char>> buffers_;
};

}  // namespace

DialogResult SdlHost::RunDialog(DialogModel& dialog) {
  DialogModal modal(dialog, *this);
  RunModal(modal);
  return modal.result;
}

}  // namespace b3
