// Dialog models drawn with Dear ImGui: controls in the order the model lists them, the
// pages of a property sheet as tabs, OK and Cancel at the bottom.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/platform/dialog.h"
#include "game/platform/encoding.h"
#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_host.h"

namespace b3 {

namespace {

constexpr size_t kEditBuffer = 512;
constexpr float kGroupWidth = 240.0f;  // the least width of a group box

class DialogModal : public SdlModal {
 public:
  DialogModal(DialogModel& dialog, Host& host, TranscriptWriter& transcript, ScriptRecorder& recorder)
      : dialog_(dialog),
        host_(host),
        transcript_(transcript),
        recorder_(recorder),
        title_(Cp1252ToUtf8(dialog.Caption()) + "##dialog" + std::to_string(++serial_)) {}

  DialogResult result = DialogResult::kCancel;

  void Draw(bool active) override {
    if (dialog_.placement == DialogPlacement::kBottom) {
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      ImGui::SetNextWindowPos(ImVec2(size.x / 2, size.y - 4), ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    } else {
      CentreNextWindow();
    }
    // A property sheet keeps one size, that of its largest page: it opens unseen, showing
    // each page for a few frames to measure it, then shows its first page at that size.
    const int pages = dialog_.IsPropertySheet() ? static_cast<int>(dialog_.Pages().size()) : 0;
    const bool measuring = measureFrame_ < pages * kMeasureFrames;
    if (measuring) {
      forcePage_ = measureFrame_ / kMeasureFrames;
      ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.0f);
    } else if (pages > 0) {
      ImGui::SetNextWindowSizeConstraints(sheetSize_, ImVec2(FLT_MAX, FLT_MAX));
    }
    if (active && first_ && !measuring) {
      ImGui::SetNextWindowFocus();
      FocusFirstEdit();
    }
    if (active && refocus_) ImGui::SetNextWindowFocus();  // back from a message box
    if (active) refocus_ = false;
    if (!measuring) first_ = false;
    active = active && !measuring;
    // With a list on the page the arrow keys move its selection, not the focus.
    Control* list = PageList();
    ImGui::Begin(title_.c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | (list ? ImGuiWindowFlags_NoNavInputs : 0));
    ImGui::BeginDisabled(!active);
    const bool mono = dialog_.font.face == FontFace::kCourierNew && MonospaceFont();
    if (mono) ImGui::PushFont(MonospaceFont());
    if (dialog_.IsPropertySheet()) {
      DrawPages();
    } else {
      DrawControls(0);
    }
    if (mono) ImGui::PopFont();
    if (pages > 0 && !measuring) {
      // OK and Cancel stand at the sheet's foot on every page.
      const ImGuiStyle& style = ImGui::GetStyle();
      const float foot =
          ImGui::GetWindowHeight() - style.WindowPadding.y - ImGui::GetFrameHeight() - style.ItemSpacing.y;
      if (ImGui::GetCursorPosY() < foot) ImGui::SetCursorPosY(foot);
    }
    DrawOkCancel();
    if (active && !ImGui::GetIO().WantTextInput) {
      PressAccessKey();
      if (list) ListKeys(*list);
    }
    if (active && !ImGui::IsAnyItemActive()) {
      if (EnterPressed() && dialog_.Find(kIdOk)) Press(kIdOk);
      if (EscapePressed()) Press(kIdCancel);  // Esc cancels, with or without a Cancel button
    }
    ImGui::EndDisabled();
    if (pages > 0) {
      const ImVec2 size = ImGui::GetWindowSize();
      sheetSize_ = ImVec2(std::max(sheetSize_.x, size.x), std::max(sheetSize_.y, size.y));
    }
    ImGui::End();
    if (measuring) {
      ImGui::PopStyleVar();
      if (++measureFrame_ == pages * kMeasureFrames) forcePage_ = 0;
    }
  }

 private:
  static constexpr int kMeasureFrames = 3;
  static constexpr float kButtonMargin = 10.0f;
  void Press(int id) {
    if (pending) return;
    pending = [this, id] {
      recorder_.Dialog(dialog_, id);
      if (id != kIdOk && id != kIdCancel)
        transcript_.Line(TranscriptWriter::DialogWhat(dialog_) + " press " + std::to_string(id));
      const ButtonOutcome outcome = dialog_.Press(host_, id);
      if (outcome == ButtonOutcome::kStay) {
        // After the message of an edit out of range the keyboard is back in that edit,
        // its text selected for the next try.
        if (const int failed = dialog_.FailedControl()) FocusAfterMessage(failed);
        return;
      }
      result = outcome == ButtonOutcome::kCloseOk ? DialogResult::kOk : DialogResult::kCancel;
      done = true;
    };
  }

  void FocusAfterMessage(int id) {
    focusControl_ = id;
    refocus_ = true;
    if (const Control* c = dialog_.Find(id); c && dialog_.IsPropertySheet()) forcePage_ = c->page;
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
            pending = [this, text = *message, failed = dialog_.FailedControl()] {
              host_.MessageBox(text, kGameCaption, MsgButtons::kOk, MsgIcon::kExclamation);
              if (failed) FocusAfterMessage(failed);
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

  // The controls of a page from the top down; the labels of the edits in one column and
  // their boxes in the next, the controls that follow a group caption framed with it.
  void DrawControls(int page) {
    auto& controls = dialog_.Controls();
    page_ = page;
    labelColumn_ = 0;
    for (const Control& c : controls)
      if (c.page == page && c.kind == ControlKind::kEdit && !c.text.empty())
        labelColumn_ = std::max(labelColumn_, ImGui::CalcTextSize(PlainLabel(c.text).c_str()).x);
    // A page too tall for one column is drawn in two, side by side.
    const bool columns = std::any_of(controls.begin(), controls.end(),
                                     [&](const Control& c) { return c.page == page && c.newColumn; });
    if (columns && !ImGui::BeginTable("columns", 2, ImGuiTableFlags_SizingFixedFit)) return;
    if (columns) ImGui::TableNextColumn();
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].page != page) continue;
      if (columns && controls[i].newColumn) ImGui::TableNextColumn();
      if (controls[i].kind == ControlKind::kGroup) {
        i = DrawGroup(i);
      } else {
        DrawControl(controls[i]);
      }
    }
    if (columns) ImGui::EndTable();
  }

  // Whether `c` belongs to the group whose first control is `first`: the radio buttons of
  // its radio group, the check boxes that follow it, or the edit boxes of the same kind that
  // follow it (the pots, all in dollars).
  static bool InGroup(const Control& first, const Control& c) {
    if (c.page != first.page || c.kind != first.kind) return false;
    if (first.kind == ControlKind::kRadio) return c.group == first.group;
    if (first.kind == ControlKind::kEdit) return c.editKind == first.editKind;
    return first.kind == ControlKind::kCheck;
  }

  // A group box: the caption on its top edge, its controls inside. Returns the index of
  // its last control.
  size_t DrawGroup(size_t at) {
    auto& controls = dialog_.Controls();
    size_t end = at + 1;
    while (end < controls.size() && InGroup(controls[at + 1], controls[end])) ++end;
    const std::string caption = PlainLabel(controls[at].text);
    ImGui::Dummy(ImVec2(0, 4));
    const ImVec2 top = ImGui::GetCursorScreenPos();
    const float avail = ImGui::GetContentRegionAvail().x;
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::SetCursorScreenPos(ImVec2(top.x + 8, top.y));
    ImGui::TextUnformatted(caption.c_str());
    const float captionEnd = ImGui::GetItemRectMax().x;
    ImGui::Indent(12);
    ImGui::BeginGroup();
    for (size_t k = at + 1; k < end; ++k) DrawControl(controls[k]);
    ImGui::EndGroup();
    ImGui::Unindent(12);
    // As wide as the page (the widest control drawn in the last frame), the lines on whole
    // pixels so that they are drawn sharp.
    const float right = std::floor(
        std::max({ImGui::GetItemRectMax().x + 12, captionEnd + 24, top.x + kGroupWidth, top.x + avail - 1}));
    const float bottom = std::floor(ImGui::GetItemRectMax().y + style.ItemSpacing.y);
    const float left = std::floor(top.x), lineY = std::floor(top.y + ImGui::GetTextLineHeight() / 2);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Border);
    // Lines as one-pixel rectangles: drawn whole at any place.
    auto line = [&](float x0, float y0, float x1, float y1) {
      draw->AddRectFilled(ImVec2(std::min(x0, x1), std::min(y0, y1)),
                          ImVec2(std::max(x0, x1) + 1, std::max(y0, y1) + 1), colour);
    };
    line(left, lineY, left + 5, lineY);
    line(std::floor(captionEnd) + 3, lineY, right, lineY);
    line(right, lineY, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, lineY);
    ImGui::SetCursorScreenPos(ImVec2(top.x, bottom + style.ItemSpacing.y + 2));
    ImGui::Dummy(ImVec2(right - left, 0));
    return end - 1;
  }

  void DrawControl(Control& c) {
    ImGui::PushID(&c);
    if (focusControl_ == c.id) {
      ImGui::SetKeyboardFocusHere();
      focusControl_ = 0;
      if (c.kind == ControlKind::kEdit) selectAllIn_ = c.id;
    }
    switch (c.kind) {
      case ControlKind::kStatic: DrawStatic(c); break;
      case ControlKind::kGroup: break;
      case ControlKind::kEdit: DrawEdit(c); break;
      case ControlKind::kRadio:
        if (ImGui::RadioButton(PlainLabel(c.text).c_str(), c.checked)) dialog_.SetChecked(c.id, true);
        if (focusRadio_ == c.id && radioFocusFrames_ > 0) {
          // Held for the first frames: the window's own first focus comes after this one.
          --radioFocusFrames_;
          ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
          ImGui::GetCurrentContext()->NavDisableHighlight = false;
        }
        ArrowChecks(c);
        UnderlineAfterBox(c.text);
        break;
      case ControlKind::kCheck: {
        bool checked = c.checked;
        if (ImGui::Checkbox(PlainLabel(c.text).c_str(), &checked)) dialog_.SetChecked(c.id, checked);
        UnderlineAfterBox(c.text);
        break;
      }
      case ControlKind::kList: DrawList(c); break;
      case ControlKind::kButton:
        if (c.id != kIdOk && c.id != kIdCancel) DrawButton(c, ImVec2(0, 0));
        break;
    }
    ImGui::PopID();
  }

  // In a radio group the arrow keys check the button they move the focus to, as the
  // desktop's radio buttons do: the ring and the check never part.
  void ArrowChecks(const Control& c) {
    for (ImGuiKey key : {ImGuiKey_UpArrow, ImGuiKey_DownArrow, ImGuiKey_LeftArrow, ImGuiKey_RightArrow})
      if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(key))) arrowFrame_ = ImGui::GetFrameCount();
    if (!ImGui::IsItemFocused()) return;
    // The focus moves a frame or two after the key.
    if (focusedRadio_ != c.id && !c.checked && ImGui::GetFrameCount() - arrowFrame_ <= 3)
      dialog_.SetChecked(c.id, true);
    focusedRadio_ = c.id;
  }

  // The access key of a check box or radio button just drawn, under its text.
  static void UnderlineAfterBox(const std::string& text) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 min = ImGui::GetItemRectMin();
    UnderlineAccessKey(
        ImVec2(min.x + ImGui::GetFrameHeight() + style.ItemInnerSpacing.x, min.y + style.FramePadding.y),
        text);
  }

  void DrawButton(const Control& c, ImVec2 size) {
    const std::string label = PlainLabel(c.text);
    // Room around the text, as the desktop's buttons have ("Exit Records" is wider than 80).
    const float room = ImGui::CalcTextSize(label.c_str()).x + 2 * kButtonMargin;
    if (size.x < room) size.x = room;
    // OK is what Enter presses.
    if (DialogButton(label.c_str(), size, c.id == kIdOk)) Press(c.id);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const float w = ImGui::CalcTextSize(label.c_str()).x;
    UnderlineAccessKey(ImVec2(min.x + (max.x - min.x - w) / 2, min.y + ImGui::GetStyle().FramePadding.y),
                       c.text);
  }

  // A dialog opens with the focus on its first control, as the desktop's dialogs do: when
  // that is an edit box, typing goes into it at once; in a radio group the focus ring
  // starts on the checked button.
  void FocusFirstEdit() {
    const auto& controls = dialog_.Controls();
    for (const Control& c : controls) {
      if (c.page != page_ || c.kind == ControlKind::kStatic || c.kind == ControlKind::kGroup) continue;
      if (c.kind == ControlKind::kEdit && !c.readOnly) focusControl_ = c.id;
      if (c.kind == ControlKind::kRadio)
        for (const Control& r : controls)
          if (r.page == c.page && r.kind == ControlKind::kRadio && r.group == c.group && r.checked) {
            focusRadio_ = r.id;
            focusedRadio_ = r.id;
          }
      return;
    }
  }

  // The page's list of single choices, if it has one.
  Control* PageList() {
    for (Control& c : dialog_.Controls())
      if (c.page == page_ && c.kind == ControlKind::kList && !c.multiple && !c.items.empty()) return &c;
    return nullptr;
  }

  // Up, Down, Page Up, Page Down, Home and End move the list's selection, as in a list box
  // that has the focus; the list scrolls to show it.
  void ListKeys(Control& c) {
    const auto pressed = [](ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), true); };
    const int count = static_cast<int>(c.items.size());
    const int now = c.selected.empty() ? -1 : c.selected.front();
    const int page = std::max(1, ListRows(c) - 1);
    int next;
    if (pressed(ImGuiKey_DownArrow)) {
      next = now + 1;
    } else if (pressed(ImGuiKey_UpArrow)) {
      next = now - 1;
    } else if (pressed(ImGuiKey_PageDown)) {
      next = std::max(now, 0) + page;
    } else if (pressed(ImGuiKey_PageUp)) {
      next = now - page;
    } else if (pressed(ImGuiKey_Home)) {
      next = 0;
    } else if (pressed(ImGuiKey_End)) {
      next = count - 1;
    } else {
      return;
    }
    next = std::clamp(next, 0, count - 1);
    if (next == now) return;
    dialog_.SetSelection(c.id, next);
    scrollToItem_ = next;
  }

  // How many lines a list shows.
  int ListRows(const Control& c) const {
    const size_t most = dialog_.placement == DialogPlacement::kBottom ? 4 : 12;
    return static_cast<int>(std::clamp<size_t>(c.items.size(), 4, most));
  }

  // A letter typed outside an edit box acts on the control whose access key it is, as in
  // the desktop's dialogs: a button is pressed, a box checked, an edit box given the focus.
  void PressAccessKey() {
    const char key = LetterPressed();
    if (!key) return;
    for (Control& c : dialog_.Controls()) {
      if (c.page != page_ || AccessKey(c.text) != key) continue;
      switch (c.kind) {
        case ControlKind::kButton: Press(c.id); break;
        case ControlKind::kCheck: dialog_.SetChecked(c.id, !c.checked); break;
        case ControlKind::kRadio: dialog_.SetChecked(c.id, true); break;
        case ControlKind::kEdit: focusControl_ = c.id; break;
        default: break;
      }
      return;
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
      // The label on the line of the box's text, the box in the column after the labels.
      const ImVec2 start = ImGui::GetCursorScreenPos();
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(PlainLabel(c.text).c_str());
      UnderlineAccessKey(ImGui::GetItemRectMin(), c.text);
      ImGui::SameLine();
      ImGui::SetCursorScreenPos(
          ImVec2(start.x + labelColumn_ + ImGui::GetStyle().ItemSpacing.x * 2, start.y));
    }
    ImGuiInputTextFlags flags = 0;
    // An edit box that gets the focus from the keyboard shows its text selected, so that
    // what is typed replaces it. The focus arrives a frame or so after it is asked for:
    // the box is drawn so until it has it.
    if (selectAllIn_ == c.id) flags |= ImGuiInputTextFlags_AutoSelectAll;
    if (c.readOnly) flags |= ImGuiInputTextFlags_ReadOnly;
    if (c.editKind != EditKind::kText) flags |= ImGuiInputTextFlags_CharsDecimal;
    const size_t size = c.maxLength > 0 ? std::min<size_t>(c.maxLength + 1, kEditBuffer) : kEditBuffer;
    float width = c.editKind == EditKind::kText ? 220.0f : 80.0f;
    const float textWidth = ImGui::CalcTextSize(shown.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x + 8;
    if (c.readOnly && c.text.empty()) {
      width = std::max(420.0f, textWidth);  // a header above a list: as wide as its text
    } else if (c.readOnly) {
      width = std::max(80.0f, textWidth);  // a value shown beside its label
    }
    ImGui::SetNextItemWidth(width);
    if (ImGui::InputText("##edit", buffer.data(), size, flags))
      dialog_.SetText(c.id, Utf8ToCp1252(buffer.data()));
    if (ImGui::IsItemActive()) {
      if (selectAllIn_ == c.id) selectAllIn_ = 0;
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
    const float rows = static_cast<float>(ListRows(c));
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
      // A selected line keeps its colour under the pointer; another is only tinted.
      if (selected) ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImGui::GetStyle().Colors[ImGuiCol_Header]);
      const bool clicked = ImGui::Selectable(Cp1252ToUtf8(c.items[i]).c_str(), selected);
      if (selected) ImGui::PopStyleColor();
      if (clicked) {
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
      if (scrollToItem_ == i) {
        // Scrolled just enough to show the whole line, as a list box does.
        const float top = ImGui::GetWindowPos().y, bottom = top + ImGui::GetWindowHeight();
        if (ImGui::GetItemRectMin().y < top) ImGui::SetScrollHereY(0.0f);
        if (ImGui::GetItemRectMax().y > bottom) ImGui::SetScrollHereY(1.0f);
        scrollToItem_ = -1;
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
      DrawButton(*c, ImVec2(80, 0));
    }
  }

  DialogModel& dialog_;
  Host& host_;
  TranscriptWriter& transcript_;
  ScriptRecorder& recorder_;
  std::string title_;
  bool first_ = true;
  int measureFrame_ = 0;  // the frames a property sheet has been measured for
  ImVec2 sheetSize_{0, 0};
  bool refocus_ = false;  // the window takes the keyboard back at its next frame
  // Each dialog its own ImGui window: one opened where another was must not inherit its
  // active edit box (whose text would then not be selected) or its scroll.
  static inline unsigned serial_ = 0;
  int shownPage_ = 0;
  int forcePage_ = -1;
  int activeEdit_ = 0;     // the edit being typed in: the model does not overwrite it
  int page_ = 0;           // the page shown
  float labelColumn_ = 0;  // the width of the edits' labels on the page drawn
  int focusControl_ = 0;   // the edit the keyboard gives the focus to (opening, access key)
  int selectAllIn_ = 0;    // the edit given the focus, to show its text selected
  int scrollToItem_ = -1;  // the list line the keys just selected, to be scrolled into view
  int focusedRadio_ = 0;   // the radio button that had the focus ring last
  int focusRadio_ = 0;     // the checked radio button the dialog opens with the focus on
  int radioFocusFrames_ = 3;
  int arrowFrame_ = -100;  // the frame of the last arrow key
  std::map<int, std::vector<char>> buffers_;
};

}  // namespace

DialogResult SdlHost::RunDialog(DialogModel& dialog) {
  DialogModal modal(dialog, *this, transcript_, recorder_);
  RunModal(modal);
  transcript_.Line(TranscriptWriter::DialogWhat(dialog) +
                   (modal.result == DialogResult::kOk ? " -> ok" : " -> cancel"));
  return modal.result;
}

}  // namespace b3
