// Forms and controls of the SDL backend: every form but the main window is an ImGui
// window of its client size; controls are placed at their dialog-pixel positions.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/ui/font.h"
#include "setup/ui/sdl_internal.h"

namespace setup::ui {

namespace {

std::string Id(const Control& c) { return "##" + c.Name(); }

std::string DisplayText(std::string_view cp1252, bool stripAccelerators) {
  std::string text;
  for (char ch : stripAccelerators ? StripAccelerators(cp1252) : std::string(cp1252))
    if (ch != '\r') text += ch;
  return AnsiToUtf8(text);
}

// Greedy word wrap with ImGui's measurements.
std::vector<std::string> WrapForImGui(const std::string& utf8, float width, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = utf8.find('\n', start);
    const std::string para = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!wrap) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      bool any = false;
      while (i < para.size()) {
        const size_t sp = para.find(' ', i);
        const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && ImGui::CalcTextSize(candidate.c_str()).x > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        any = true;
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      if (any || para.empty()) lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

void SdlBackend::DrawForm(Application& app, Form& form) {
  const float titleHeight = ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2;
  const ImVec2 size(static_cast<float>(form.ClientWidth()) + 2,
                    static_cast<float>(form.ClientHeight()) + titleHeight + 1);
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(display.x / 2, display.y / 2), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  const bool wantsFocus =
      std::find(focusRequests_.begin(), focusRequests_.end(), &form) != focusRequests_.end();
  if (wantsFocus || (app.ActiveModal() == &form && focusedForm_ != &form && !app.MessageBoxOpen())) {
    ImGui::SetNextWindowFocus();
    std::erase(focusRequests_, &form);
  }
  const std::string title = DisplayText(form.Caption(), false) + "###" + form.Name();
  bool open = true;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse;
  // White title text on the title bar, black text inside.
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  const bool shown = ImGui::Begin(title.c_str(), form.HasCloseBox() ? &open : nullptr, flags);
  ImGui::PopStyleColor();
  if (shown) {
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) focusedForm_ = &form;
    const bool disabled = !app.AcceptsInput(form) || !form.Enabled();
    ImGui::BeginDisabled(disabled);
    const ImVec2 origin = ImGui::GetCursorPos();
    DrawChildren(app, form, form, origin);
    ImGui::EndDisabled();
  }
  ImGui::End();
  if (!open && app.AcceptsInput(form)) actions_.push_back([&form] { form.Close(); });
}

void SdlBackend::DrawChildren(Application& app, Form& form, Control& parent, ImVec2 origin) {
  if (parent.Kind() == ControlKind::kNotebook) {
    auto& notebook = static_cast<Notebook&>(parent);
    const int index = notebook.PageIndex();
    if (index < 0 || index >= notebook.PageCount()) return;
    Panel& page = notebook.Page(index);
    if (page.Visible())
      DrawChildren(app, form, page, ImVec2(origin.x + page.Bounds().left, origin.y + page.Bounds().top));
    return;
  }
  for (const auto& child : parent.Children())
    if (child->Visible()) DrawControl(app, form, *child, origin);
}

void SdlBackend::DrawLabel(Label& label, ImVec2 pos) {
  const Rect b = label.Bounds();
  const std::string text = DisplayText(label.Caption(), label.ShowAccelChar());
  const auto lines = WrapForImGui(text, static_cast<float>(b.width), label.WordWrap());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 screen = ImGui::GetCursorScreenPos();
  (void)pos;
  const ImVec4 clip(screen.x, screen.y, screen.x + b.width, screen.y + b.height);
  const ImU32 color = ImGui::GetColorU32(label.EffectivelyEnabled() ? ImGuiCol_Text : ImGuiCol_TextDisabled);
  float y = screen.y;
  for (const auto& line : lines) {
    float x = screen.x;
    const float w = ImGui::CalcTextSize(line.c_str()).x;
    if (label.GetAlignment() == Alignment::kRight)
      x += b.width - w;
    else if (label.GetAlignment() == Alignment::kCenter)
      x += (b.width - w) / 2;
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(x, y), color, line.c_str(), nullptr, 0, &clip);
    y += ImGui::GetTextLineHeight();
  }
  ImGui::Dummy(ImVec2(static_cast<float>(b.width), static_cast<float>(b.height)));
}

void SdlBackend::DrawCanvasControl(Application& app, Form& form, Control& c, ImVec2 pos) {
  CanvasTexture& t = controlTextures_[&c];
  auto* custom = c.Kind() == ControlKind::kCustom ? static_cast<CustomControl*>(&c) : nullptr;
  const int contentHeight = custom ? std::max(c.Height(), custom->ContentHeight()) : c.Height();
  const bool resized = t.canvas.Width() != c.Width() || t.canvas.Height() != contentHeight;
  if (resized || c.PaintPending()) {
    t.canvas.Resize(c.Width(), contentHeight, c.Color().value_or(kButtonFace));
    if (c.Kind() == ControlKind::kBevel)
      static_cast<Bevel&>(c).Paint(t.canvas);
    else if (c.Kind() == ControlKind::kPaintBox && static_cast<PaintBox&>(c).onPaint)
      static_cast<PaintBox&>(c).onPaint(t.canvas);
    else if (custom)
      custom->Paint(t.canvas);
    UploadCanvas(t);
    c.PaintDone();
  }
  if (!t.texture) return;
  const ImVec2 size(static_cast<float>(c.Width()), static_cast<float>(c.Height()));
  const bool scrolls = contentHeight > c.Height();
  if (scrolls) {
    ImGui::BeginChild(Id(c).c_str(), size, false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    if (custom && custom->ScrollTarget() >= 0 && (resized || listShownIndex_[&c] != custom->ScrollTarget())) {
      ImGui::SetScrollY(static_cast<float>(custom->ScrollTarget()) - size.y / 2);
      listShownIndex_[&c] = custom->ScrollTarget();
    }
  }
  const ImVec2 imageAt = ImGui::GetCursorScreenPos();
  ImGui::Image(reinterpret_cast<ImTextureID>(t.texture),
               ImVec2(static_cast<float>(t.width), static_cast<float>(t.height)));
  if (custom && c.EffectivelyEnabled() && app.AcceptsInput(form)) {
    const ImVec2 mouse = ImGui::GetMousePos();
    const int x = static_cast<int>(mouse.x - imageAt.x), y = static_cast<int>(mouse.y - imageAt.y);
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
      actions_.push_back([custom, x, y] { custom->DoubleClick(x, y); });
    } else if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
      actions_.push_back([custom, x, y] {
        custom->SetFocus();
        custom->MouseDown(x, y);
        custom->Click();
      });
    }
  } else if (c.Kind() == ControlKind::kPaintBox && ImGui::IsItemClicked()) {
    actions_.push_back([&c] { c.Click(); });
  }
  if (scrolls) ImGui::EndChild();
}

void SdlBackend::DrawItemList(Application& app, Form& form, ItemList& list, ImVec2 pos, bool combo) {
  const ImVec2 size(static_cast<float>(list.Width()), static_cast<float>(list.Height()));
  const float itemHeight =
      static_cast<float>(std::max(list.ItemHeight(), static_cast<int>(ImGui::GetTextLineHeight())));
  auto drawItems = [&](bool inCombo) {
    for (int i = 0; i < list.Count(); ++i) {
      const ListItem& item = list.Items()[static_cast<size_t>(i)];
      ImGui::PushID(i);
      const ImVec2 rowStart = ImGui::GetCursorPos();
      const bool selected = list.ItemIndex() == i;
      if (ImGui::Selectable("##item", selected, ImGuiSelectableFlags_AllowDoubleClick,
                            ImVec2(0, itemHeight))) {
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) && !inCombo &&
            list.Kind() == ControlKind::kListBox) {
          auto* box = static_cast<ListBox*>(&list);
          actions_.push_back([box, i] { box->UserDoubleClick(i); });
        } else {
          actions_.push_back([&list, i] {
            list.SetFocus();
            list.UserSelect(i);
          });
        }
      }
      if (selected && !inCombo && listShownIndex_[&list] != i) {
        ImGui::SetScrollHereY();
        listShownIndex_[&list] = i;
      }
      ImGui::SameLine(0, 0);
      float x = rowStart.x + 2 + item.indent;
      if (SDL_Texture* tex = PictureTexture(item.picture, item.transparent)) {
        const float h = static_cast<float>(item.picture->Height()),
                    w = static_cast<float>(item.picture->Width());
        ImGui::SetCursorPos(ImVec2(x, rowStart.y + (itemHeight - h) / 2));
        ImGui::Image(reinterpret_cast<ImTextureID>(tex), ImVec2(w, h));
        x += w + 4;
        ImGui::SameLine(0, 0);
      }
      ImGui::SetCursorPos(ImVec2(x, rowStart.y + (itemHeight - ImGui::GetTextLineHeight()) / 2));
      const bool highlight = selected && !inCombo;
      if (highlight) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
      ImGui::TextUnformatted(DisplayText(item.text, false).c_str());
      if (highlight) ImGui::PopStyleColor();
      ImGui::SetCursorPos(ImVec2(rowStart.x, rowStart.y + itemHeight));
      ImGui::PopID();
    }
  };
  if (combo) {
    ImGui::SetNextItemWidth(size.x);
    const std::string preview =
        list.ItemIndex() >= 0 ? DisplayText(list.ItemText(list.ItemIndex()), false) : "";
    if (ImGui::BeginCombo(Id(list).c_str(), preview.c_str())) {
      drawItems(true);
      ImGui::EndCombo();
    }
    return;
  }
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImColor(list.Color().value_or(kWindowColor)));
  if (ImGui::BeginListBox(Id(list).c_str(), size)) {
    drawItems(false);
    ImGui::EndListBox();
  }
  ImGui::PopStyleColor();
}

std::string& SdlBackend::EditBuffer(const Control& c, const std::string& shown) {
  std::string& buffer = editBuffers_[&c];
  if (!activeEdits_.count(&c)) buffer = shown;
  return buffer;
}

void SdlBackend::NoteEditActive(const Control& c) {
  if (ImGui::IsItemActive())
    activeEdits_.insert(&c);
  else
    activeEdits_.erase(&c);
}

void SdlBackend::DrawControl(Application& app, Form& form, Control& c, ImVec2 origin) {
  const Rect b = c.Bounds();
  const ImVec2 pos(origin.x + b.left, origin.y + b.top);
  ImGui::SetCursorPos(pos);
  ImGui::PushID(c.Name().c_str());
  ImGui::BeginDisabled(!c.Enabled());
  const bool focusHere = form.ActiveControl() == &c && form.TakeFocusRequest();
  if (focusHere && c.Kind() != ControlKind::kLabel) ImGui::SetKeyboardFocusHere();
  const ImVec2 size(static_cast<float>(b.width), static_cast<float>(b.height));
  switch (c.Kind()) {
    case ControlKind::kLabel: DrawLabel(static_cast<Label&>(c), pos); break;
    case ControlKind::kEdit: {
      auto& edit = static_cast<Edit&>(c);
      std::string& buffer = EditBuffer(c, AnsiToUtf8(edit.Text()));
      ImGui::SetCursorPos(ImVec2(pos.x, pos.y + (size.y - ImGui::GetFrameHeight()) / 2));
      ImGui::SetNextItemWidth(size.x);
      ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImColor(c.Color().value_or(kWindowColor)));
      ImGuiInputTextFlags flags = edit.ReadOnly() ? ImGuiInputTextFlags_ReadOnly : 0;
      if (ImGui::InputText(Id(c).c_str(), &buffer, flags)) {
        const std::string text = Utf8ToAnsi(buffer);
        actions_.push_back([&edit, text] { edit.SetText(text); });
      }
      if (ImGui::IsItemActivated()) {
        form.SetActiveControl(&c);
        form.TakeFocusRequest();
      }
      NoteEditActive(c);
      ImGui::PopStyleColor();
      break;
    }
    case ControlKind::kMemo: {
      auto& memo = static_cast<Memo&>(c);
      std::string& buffer = EditBuffer(c, DisplayText(memo.Text(), false));
      ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImColor(kWindowColor));
      ImGui::InputTextMultiline(Id(c).c_str(), &buffer, size, ImGuiInputTextFlags_ReadOnly);
      NoteEditActive(c);
      ImGui::PopStyleColor();
      break;
    }
    case ControlKind::kButton: {
      auto& button = static_cast<Button&>(c);
      if (button.IsDefault()) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
      if (ImGui::Button((DisplayText(c.Caption(), true) + Id(c)).c_str(), size))
        actions_.push_back([&button] { button.Click(); });
      if (button.IsDefault()) ImGui::PopStyleVar();
      break;
    }
    case ControlKind::kCheckBox: {
      auto& check = static_cast<CheckBox&>(c);
      bool value = check.Checked();
      ImGui::SetCursorPos(ImVec2(pos.x, pos.y + (size.y - ImGui::GetFrameHeight()) / 2));
      if (ImGui::Checkbox((DisplayText(c.Caption(), true) + Id(c)).c_str(), &value))
        actions_.push_back([&check] { check.Click(); });
      break;
    }
    case ControlKind::kRadioButton: {
      auto& radio = static_cast<RadioButton&>(c);
      ImGui::SetCursorPos(ImVec2(pos.x, pos.y + (size.y - ImGui::GetFrameHeight()) / 2));
      if (ImGui::RadioButton((DisplayText(c.Caption(), true) + Id(c)).c_str(), radio.Checked()))
        actions_.push_back([&radio] { radio.Click(); });
      break;
    }
    case ControlKind::kListBox: DrawItemList(app, form, static_cast<ItemList&>(c), pos, false); break;
    case ControlKind::kComboBox: DrawItemList(app, form, static_cast<ItemList&>(c), pos, true); break;
    case ControlKind::kBevel:
    case ControlKind::kPaintBox:
    case ControlKind::kCustom: DrawCanvasControl(app, form, c, pos); break;
    case ControlKind::kNotebook:
    case ControlKind::kPage:
    case ControlKind::kPanel: DrawChildren(app, form, c, pos); break;
    case ControlKind::kForm: break;
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

}  // namespace setup::ui
