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

// Gives a control's hidden ImGui label: its name after ##, so no text is drawn and controls with
// different names get different ids.
std::string Id(const Control& c) { return "##" + c.Name(); }

// Turns stored text into what ImGui draws: it optionally removes the & markers, drops CR
// characters and converts to UTF-8.
std::string DisplayText(std::string_view cp1252, bool stripAccelerators) {
  std::string text;
  for (char ch : stripAccelerators ? StripAccelerators(cp1252) : std::string(cp1252))
    if (ch != '\r') text += ch;
  return AnsiToUtf8(text);
}

// Greedy word wrap with ImGui's measurements.
std::vector<std::string> WrapForImGui(const std::string& utf8, float width, bool wrap) {
  // Splits the text at each newline into paragraphs. Without wrap, each paragraph is one line.
  // With wrap, words are joined while the measured line stays within width, and a single word
  // wider than width keeps a line of its own. An empty paragraph gives an empty line, so "a\n\nb"
  // keeps its blank line. Measuring uses ImGui's current font, so callers push the font first.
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

// Colours of the classic 3D look: the grey face and the four edge shades used by raised and sunken
// frames.
constexpr ImU32 kFaceColor = IM_COL32(192, 192, 192, 255);
constexpr ImU32 kWhiteEdge = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kLightEdge = IM_COL32(223, 223, 223, 255);
constexpr ImU32 kGreyEdge = IM_COL32(128, 128, 128, 255);
constexpr ImU32 kBlackEdge = IM_COL32(0, 0, 0, 255);

// A caption with its access letter underlined ("&Next >": "Next >" with the N underlined).
// Disabled: grey, with a white shadow.
void DrawCaption(ImDrawList* dl, ImFont* font, ImVec2 at, std::string_view cp1252, bool enabled) {
  // letterAt is used as an index into the text with the & markers removed. The underline spans
  // that one character, starting after the measured width of the text before it.
  size_t letterAt = 0;
  const bool hasLetter = AccessLetter(cp1252, &letterAt) != 0;
  const std::string stripped = DisplayText(cp1252, true);
  const float size = font->FontSize;
  // Draws the text at p and, if it has an access letter, a line under that letter at the bottom of
  // the font's height.
  auto draw = [&](ImVec2 p, ImU32 color) {
    dl->AddText(font, size, p, color, stripped.c_str());
    if (!hasLetter) return;
    const std::string plain = StripAccelerators(cp1252);
    const std::string before = AnsiToUtf8(plain.substr(0, letterAt));
    const std::string letter = AnsiToUtf8(plain.substr(letterAt, 1));
    const float x = p.x + font->CalcTextSizeA(size, FLT_MAX, 0, before.c_str()).x;
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0, letter.c_str()).x;
    dl->AddLine(ImVec2(x, p.y + size), ImVec2(x + w, p.y + size), color);
  };
  if (enabled) {
    draw(at, kBlackEdge);
  } else {
    // The white copy goes one pixel down and right first, so the grey text on top gets a white
    // shadow.
    draw(ImVec2(at.x + 1, at.y + 1), kWhiteEdge);
    draw(at, kGreyEdge);
  }
}

// Gives the width of the caption without its & markers, at the font's own size.
float CaptionWidth(ImFont* font, std::string_view cp1252) {
  return font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, DisplayText(cp1252, true).c_str()).x;
}

// The dotted rectangle round what has the keyboard focus.
void DrawFocusRect(ImDrawList* dl, ImVec2 a, ImVec2 b) {
  // Every other pixel along the four edges, from a inclusive to b exclusive, gives the dotted
  // look.
  for (float x = a.x; x < b.x; x += 2) {
    dl->AddRectFilled(ImVec2(x, a.y), ImVec2(x + 1, a.y + 1), kBlackEdge);
    dl->AddRectFilled(ImVec2(x, b.y - 1), ImVec2(x + 1, b.y), kBlackEdge);
  }
  for (float y = a.y; y < b.y; y += 2) {
    dl->AddRectFilled(ImVec2(a.x, y), ImVec2(a.x + 1, y + 1), kBlackEdge);
    dl->AddRectFilled(ImVec2(b.x - 1, y), ImVec2(b.x, y + 1), kBlackEdge);
  }
}

// A sunken frame: grey and black above and left, white and light grey below and right.
void DrawSunken(ImDrawList* dl, ImVec2 a, ImVec2 b) {
  // Two one-pixel rings inside a..b: grey outside and black inside along the top and left, white
  // outside and light grey inside along the bottom and right. The bottom and right strips are
  // drawn later, so they win at the corners they share.
  dl->AddRectFilled(a, ImVec2(b.x, a.y + 1), kGreyEdge);
  dl->AddRectFilled(a, ImVec2(a.x + 1, b.y), kGreyEdge);
  dl->AddRectFilled(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, a.y + 2), kBlackEdge);
  dl->AddRectFilled(ImVec2(a.x + 1, a.y + 1), ImVec2(a.x + 2, b.y - 1), kBlackEdge);
  dl->AddRectFilled(ImVec2(a.x, b.y - 1), b, kWhiteEdge);
  dl->AddRectFilled(ImVec2(b.x - 1, a.y), b, kWhiteEdge);
  dl->AddRectFilled(ImVec2(a.x + 1, b.y - 2), ImVec2(b.x - 1, b.y - 1), kLightEdge);
  dl->AddRectFilled(ImVec2(b.x - 2, a.y + 1), ImVec2(b.x - 1, b.y - 1), kLightEdge);
}

}  // namespace

// Tries the loaded sizes from largest to smallest and returns the first whose lines fit. The line
// count times the font size must be within height plus one pixel, and without wrap each line must
// also be within width. When none fits, the smallest size is used; with no loaded fonts, the
// current font. For example, two wrapped lines at 13 pixels need a box at least 25 high.
ImFont* SdlBackend::FittingFont(const std::string& utf8, float width, float height, bool wrap) {
  if (fonts_.empty()) return ImGui::GetFont();
  for (ImFont* font : fonts_) {
    ImGui::PushFont(font);
    const auto lines = WrapForImGui(utf8, width, wrap);
    bool fits = static_cast<float>(lines.size()) * font->FontSize <= height + 1;
    // With wrap, only the height decides, since WrapForImGui has already fitted the words to
    // width.
    for (const auto& line : lines) fits = fits && (wrap || ImGui::CalcTextSize(line.c_str()).x <= width);
    ImGui::PopFont();
    if (fits) return font;
  }
  return fonts_.back();
}

// Draws a classic raised button over an invisible ImGui button that takes the input. It has white
// top-left and black and grey bottom-right edges, turns into a flat grey frame while pressed, and
// then shifts its caption one pixel down and right. The default button gets an extra black frame,
// and the focus a dotted rectangle 3 pixels inside. A click counts only when enabled.
bool SdlBackend::ClassicButton(const std::string& id, const std::string& caption, ImVec2 size, bool isDefault,
                               bool focused, bool enabled) {
  const ImVec2 a = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton(id.c_str(), size) && enabled;
  // The pressed look shows only while the mouse is held on the button and is still over it.
  const bool down = enabled && ImGui::IsItemActive() && ImGui::IsItemHovered();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImVec2 o = a, b(a.x + size.x, a.y + size.y);
  dl->AddRectFilled(o, b, kFaceColor);
  if (isDefault) {  // the default button's black frame round the raised edge
    dl->AddRect(o, b, kBlackEdge);
    o = ImVec2(o.x + 1, o.y + 1);
    b = ImVec2(b.x - 1, b.y - 1);
  }
  if (down) {
    dl->AddRect(o, b, kGreyEdge);
  } else {
    dl->AddRectFilled(o, ImVec2(b.x, o.y + 1), kWhiteEdge);
    dl->AddRectFilled(o, ImVec2(o.x + 1, b.y), kWhiteEdge);
    dl->AddRectFilled(ImVec2(o.x, b.y - 1), b, kBlackEdge);
    dl->AddRectFilled(ImVec2(b.x - 1, o.y), b, kBlackEdge);
    dl->AddRectFilled(ImVec2(o.x + 1, b.y - 2), ImVec2(b.x - 1, b.y - 1), kGreyEdge);
    dl->AddRectFilled(ImVec2(b.x - 2, o.y + 1), ImVec2(b.x - 1, b.y - 1), kGreyEdge);
  }
  ImFont* font = ImGui::GetFont();
  const float shift = down ? 1.0f : 0.0f;
  // Centres the caption; the - 1 lifts it one pixel.
  const ImVec2 text(a.x + (size.x - CaptionWidth(font, caption)) / 2 + shift,
                    a.y + (size.y - font->FontSize) / 2 - 1 + shift);
  DrawCaption(dl, font, text, caption, enabled);
  if (focused) DrawFocusRect(dl, ImVec2(o.x + 3, o.y + 3), ImVec2(b.x - 3, b.y - 3));
  return clicked;
}

// Draws a check box or radio button: a 13-pixel box or circle at the left, centred vertically,
// with the caption starting 17 pixels in and clipped to the control's bounds. The clickable area
// covers the box and the caption's width plus 20, capped at the control's width.
bool SdlBackend::ClassicCheck(const std::string& id, const std::string& caption, ImVec2 size, bool checked,
                              bool radio, bool focused, bool enabled) {
  const ImVec2 a = ImGui::GetCursorScreenPos();
  ImFont* font = ImGui::GetFont();
  // textWidth is capped at the room right of the box; both the hit area and the focus rectangle
  // use it.
  const float textWidth = std::min(size.x - 17, CaptionWidth(font, caption));
  const bool clicked =
      ImGui::InvisibleButton(id.c_str(), ImVec2(std::min(size.x, textWidth + 20), size.y)) && enabled;
  const bool down = enabled && ImGui::IsItemActive() && ImGui::IsItemHovered();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 box(a.x, a.y + (size.y - 13) / 2);
  const ImU32 inside = enabled && !down ? kWhiteEdge : kFaceColor;
  if (radio) {
    const ImVec2 c(box.x + 6, box.y + 6);
    dl->AddCircleFilled(c, 6, inside);
    // The upper-left half of the ring is drawn grey and the lower-right half white, giving a
    // sunken circle.
    dl->PathArcTo(c, 5.5f, 0.75f * 3.14159f, 1.75f * 3.14159f);
    dl->PathStroke(kGreyEdge, 0, 1);
    dl->PathArcTo(c, 5.5f, -0.25f * 3.14159f, 0.75f * 3.14159f);
    dl->PathStroke(kWhiteEdge, 0, 1);
    if (checked) dl->AddCircleFilled(c, 2.0f, enabled ? kBlackEdge : kGreyEdge);
  } else {
    dl->AddRectFilled(box, ImVec2(box.x + 13, box.y + 13), inside);
    DrawSunken(dl, box, ImVec2(box.x + 13, box.y + 13));
    if (checked) {
      const ImU32 mark = enabled ? kBlackEdge : kGreyEdge;
      for (int t = 0; t < 3; ++t) {
        // Three copies of the two strokes, one pixel apart, make the tick 3 pixels thick.
        dl->AddLine(ImVec2(box.x + 3, box.y + 5 + t), ImVec2(box.x + 5, box.y + 7 + t), mark);
        dl->AddLine(ImVec2(box.x + 5, box.y + 7 + t), ImVec2(box.x + 10, box.y + 2 + t), mark);
      }
    }
  }
  const ImVec2 text(a.x + 17, a.y + (size.y - font->FontSize) / 2 - 1);
  dl->PushClipRect(a, ImVec2(a.x + size.x, a.y + size.y), true);
  DrawCaption(dl, font, text, caption, enabled);
  dl->PopClipRect();
  if (focused)
    DrawFocusRect(dl, ImVec2(text.x - 2, text.y),
                  ImVec2(text.x + textWidth + 2, text.y + font->FontSize + 2));
  return clicked;
}

void SdlBackend::DrawMemo(Memo& memo, ImVec2 size) {
  // A white box with a sunken frame; the text wraps at its width and scrolls.
  ImDrawList* outer = ImGui::GetWindowDrawList();
  // The frame goes into the form's draw list and the text into a child window 2 pixels inside it,
  // so the scrollbar and scrolling stay within the frame.
  const ImVec2 a = ImGui::GetCursorScreenPos();
  outer->AddRectFilled(a, ImVec2(a.x + size.x, a.y + size.y), kWhiteEdge);
  DrawSunken(outer, a, ImVec2(a.x + size.x, a.y + size.y));
  ImGui::SetCursorScreenPos(ImVec2(a.x + 2, a.y + 2));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(3, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 16);
  ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, ImVec4(0.88f, 0.88f, 0.88f, 1));
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, ImVec4(0.75f, 0.75f, 0.75f, 1));
  ImGui::BeginChild(Id(memo).c_str(), ImVec2(size.x - 4, size.y - 4), false,
                    ImGuiWindowFlags_AlwaysVerticalScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding);
  // Wrap position 0 wraps at the child window's content edge, before the scrollbar.
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(DisplayText(memo.Text(), false).c_str());
  ImGui::PopTextWrapPos();
  // Applies the lines HandleKey added, clamped to the scroll range, then resets them so that each
  // press scrolls once.
  if (auto it = memoScroll_.find(&memo); it != memoScroll_.end() && it->second != 0) {
    const float line = ImGui::GetTextLineHeight();
    ImGui::SetScrollY(std::clamp(ImGui::GetScrollY() + static_cast<float>(it->second) * line, 0.0f,
                                 ImGui::GetScrollMaxY()));
    it->second = 0;
  }
  // A click inside the memo gives it the focus after the frame.
  if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
    actions_.push_back([&memo] { memo.SetFocus(); });
  ImGui::EndChild();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
}

// Draws each form other than the main one as an ImGui window, sized to its client area plus the
// title bar and borders and centred when it first appears. It takes ImGui's focus when a focus
// request names it, or when it is the active modal form and not yet focused, unless a message box
// is up. Its children are disabled while the form cannot take input, and its close box queues
// form.Close.
void SdlBackend::DrawForm(Application& app, Form& form) {
  const float titleHeight = ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.y * 2;
  // The +2 and +1 cover the one-pixel window borders. With a 13-pixel font and 3 pixels of frame
  // padding, the title bar is 13 + 2 * 3 = 19 pixels.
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
  // The id after ### is the form's name, so a caption change keeps the same ImGui window.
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
    // focusedForm_ follows ImGui's focus, including focus inside the form's child windows such as
    // memos, and KeyboardForm reads it.
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) focusedForm_ = &form;
    const bool disabled = !app.AcceptsInput(form) || !form.Enabled();
    ImGui::BeginDisabled(disabled);
    const ImVec2 origin = ImGui::GetCursorPos();
    DrawChildren(app, form, form, origin);
    ImGui::EndDisabled();
  }
  ImGui::End();
  // A close-box click is acted on only for a form that takes input.
  if (!open && app.AcceptsInput(form)) actions_.push_back([&form] { form.Close(); });
}

// A notebook shows only its current page, offset by the page's bounds. An index out of range or a
// hidden page draws nothing. Other parents draw each visible child at its bounds from origin.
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

// Draws the lines straight into the window's draw list at the cursor, each aligned on its own and
// clipped to the label's bounds. A Dummy the size of the label then advances the layout.
void SdlBackend::DrawLabel(Label& label, ImVec2 pos) {
  const Rect b = label.Bounds();
  const std::string text = DisplayText(label.Caption(), label.ShowAccelChar());
  // A text that does not fit its box at the dialog font is drawn smaller, not cut off.
  ImFont* font =
      FittingFont(text, static_cast<float>(b.width), static_cast<float>(b.height), label.WordWrap());
  ImGui::PushFont(font);
  auto lines = WrapForImGui(text, static_cast<float>(b.width), label.WordWrap());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 screen = ImGui::GetCursorScreenPos();
  (void)pos;
  const ImVec4 clip(screen.x, screen.y, screen.x + b.width, screen.y + b.height);
  const ImU32 color = ImGui::GetColorU32(label.EffectivelyEnabled() ? ImGuiCol_Text : ImGuiCol_TextDisabled);
  float y = screen.y;
  // A single-line caption with an access letter is drawn by DrawCaption to get its underline,
  // left-aligned. Captions with more lines show no underline.
  if (label.ShowAccelChar() && AccessLetter(label.Caption()) && lines.size() == 1) {
    DrawCaption(dl, font, screen, label.Caption(), label.EffectivelyEnabled());
    lines.clear();
  }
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
  ImGui::PopFont();
  ImGui::Dummy(ImVec2(static_cast<float>(b.width), static_cast<float>(b.height)));
}

// Paints bevels, paint boxes and custom controls into a canvas kept per control in
// controlTextures_. The canvas is repainted and uploaded only when the control has resized or
// asked to paint. A custom control taller than its bounds scrolls in a child window and re-centres
// on its ScrollTarget when the target changes or after a resize. Clicks are queued as actions with
// canvas coordinates.
void SdlBackend::DrawCanvasControl(Application& app, Form& form, Control& c, ImVec2 pos) {
  CanvasTexture& t = controlTextures_[&c];
  auto* custom = c.Kind() == ControlKind::kCustom ? static_cast<CustomControl*>(&c) : nullptr;
  // A custom control's canvas holds all of its content. A ContentHeight of 640 in a control 200
  // high gives a canvas 640 high that scrolls.
  const int contentHeight = custom ? std::max(c.Height(), custom->ContentHeight()) : c.Height();
  const bool resized = t.canvas.Width() != c.Width() || t.canvas.Height() != contentHeight;
  if (resized || c.PaintPending()) {
    // Controls without a colour of their own are filled with the button face.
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
    // listShownIndex_ remembers the target last scrolled to, so the user can scroll freely until
    // the target changes.
    if (custom && custom->ScrollTarget() >= 0 && (resized || listShownIndex_[&c] != custom->ScrollTarget())) {
      // ScrollTarget is used as a y offset in canvas pixels and placed at the middle of the view.
      ImGui::SetScrollY(static_cast<float>(custom->ScrollTarget()) - size.y / 2);
      listShownIndex_[&c] = custom->ScrollTarget();
    }
  }
  const ImVec2 imageAt = ImGui::GetCursorScreenPos();
  ImGui::Image(reinterpret_cast<ImTextureID>(t.texture),
               ImVec2(static_cast<float>(t.width), static_cast<float>(t.height)));
  if (custom && c.EffectivelyEnabled() && app.AcceptsInput(form)) {
    const ImVec2 mouse = ImGui::GetMousePos();
    // The mouse position is taken relative to the image's top-left corner. Inside the scrolled
    // child that corner moves with the scroll, so x and y are canvas coordinates.
    const int x = static_cast<int>(mouse.x - imageAt.x), y = static_cast<int>(mouse.y - imageAt.y);
    // The double click is tested first, so the second press of a pair does not also run MouseDown
    // and Click.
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

// List boxes use an ImGui list box, and combo boxes an ImGui combo whose drop-down draws its rows
// the same way. Each row is a selectable of at least one text line, with an optional picture and
// the item text, white on navy when selected. A pick queues SetFocus and UserSelect; a double
// click in a list box queues UserDoubleClick.
void SdlBackend::DrawItemList(Application& app, Form& form, ItemList& list, ImVec2 pos, bool combo) {
  const ImVec2 size(static_cast<float>(list.Width()), static_cast<float>(list.Height()));
  // Rows are at least one text line high, even if the list's ItemHeight is smaller.
  const float itemHeight =
      static_cast<float>(std::max(list.ItemHeight(), static_cast<int>(ImGui::GetTextLineHeight())));
  auto drawItems = [&](bool inCombo) {
    for (int i = 0; i < list.Count(); ++i) {
      const ListItem& item = list.Items()[static_cast<size_t>(i)];
      ImGui::PushID(i);
      const ImVec2 rowStart = ImGui::GetCursorPos();
      const bool selected = list.ItemIndex() == i;
      // White on navy for the selected line, in the list and in the drop-down alike; the
      // line under the pointer is not marked.
      ImGui::PushStyleColor(ImGuiCol_HeaderHovered, selected ? ImVec4(0, 0, 0.5f, 1) : ImVec4(0, 0, 0, 0));
      ImGui::PushStyleColor(ImGuiCol_HeaderActive, ImVec4(0, 0, 0.5f, 1));
      const bool picked =
          ImGui::Selectable("##item", selected, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, itemHeight));
      ImGui::PopStyleColor(2);
      if (picked) {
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
      // Scrolls the selected row into view once per change of selection, recorded in
      // listShownIndex_, so the user can still scroll away from it.
      if (selected && !inCombo && listShownIndex_[&list] != i) {
        ImGui::SetScrollHereY();
        listShownIndex_[&list] = i;
      }
      // SameLine(0, 0) followed by SetCursorPos puts the picture and text over the selectable's
      // row instead of below it.
      ImGui::SameLine(0, 0);
      float x = rowStart.x + 2 + item.indent;
      if (SDL_Texture* tex = PictureTexture(item.picture, item.transparent)) {
        const float h = static_cast<float>(item.picture->Height()),
                    w = static_cast<float>(item.picture->Width());
        // The picture is centred vertically in the row, and the text follows it after a 4-pixel
        // gap.
        ImGui::SetCursorPos(ImVec2(x, rowStart.y + (itemHeight - h) / 2));
        ImGui::Image(reinterpret_cast<ImTextureID>(tex), ImVec2(w, h));
        x += w + 4;
        ImGui::SameLine(0, 0);
      }
      ImGui::SetCursorPos(ImVec2(x, rowStart.y + (itemHeight - ImGui::GetTextLineHeight()) / 2));
      const bool highlight = selected;
      if (highlight) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
      ImGui::TextUnformatted(DisplayText(item.text, false).c_str());
      if (highlight) ImGui::PopStyleColor();
      // The next row starts exactly itemHeight below, whatever the picture or text advanced.
      ImGui::SetCursorPos(ImVec2(rowStart.x, rowStart.y + itemHeight));
      ImGui::PopID();
    }
  };
  if (combo) {
    ImGui::SetNextItemWidth(size.x);
    // With nothing selected, the preview is empty.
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

// Gives the text ImGui edits for a control. Each frame it is refreshed from the control's text
// unless the user is editing, so typing is never overwritten while the control's own changes still
// show.
std::string& SdlBackend::EditBuffer(const Control& c, const std::string& shown) {
  std::string& buffer = editBuffers_[&c];
  if (!activeEdits_.count(&c)) buffer = shown;
  return buffer;
}

// Must follow the InputText it belongs to, because IsItemActive asks about the last item drawn.
void SdlBackend::NoteEditActive(const Control& c) {
  if (ImGui::IsItemActive())
    activeEdits_.insert(&c);
  else
    activeEdits_.erase(&c);
}

// Places one control at origin plus its bounds, inside an id scope of its name and disabled while
// the control is, and draws it by kind. Clicks and edits become actions that run after the frame,
// and containers recurse with their own position as the origin.
void SdlBackend::DrawControl(Application& app, Form& form, Control& c, ImVec2 origin) {
  const Rect b = c.Bounds();
  const ImVec2 pos(origin.x + b.left, origin.y + b.top);
  ImGui::SetCursorPos(pos);
  ImGui::PushID(c.Name().c_str());
  ImGui::BeginDisabled(!c.Enabled());
  // The control with the focus of a form that takes input now.
  const bool focused = form.ActiveControl() == &c && app.AcceptsInput(form) && c.EffectivelyEnabled();
  // A new focus (Tab, an access key, the page's first control) selects an edit box's text;
  // the focus coming back after a message box leaves it as it was.
  if (form.ActiveControl() == &c && form.TakeFocusRequest() && c.Kind() == ControlKind::kEdit)
    selectAllPending_.insert(&c);
  const ImVec2 size(static_cast<float>(b.width), static_cast<float>(b.height));
  switch (c.Kind()) {
    case ControlKind::kLabel: DrawLabel(static_cast<Label&>(c), pos); break;
    case ControlKind::kEdit: {
      auto& edit = static_cast<Edit&>(c);
      // The text is converted each frame, but EditBuffer uses it only while the edit is not
      // active.
      std::string& buffer = EditBuffer(c, AnsiToUtf8(edit.Text()));
      ImGui::SetCursorPos(ImVec2(pos.x, pos.y + (size.y - ImGui::GetFrameHeight()) / 2));
      ImGui::SetNextItemWidth(size.x);
      ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImColor(c.Color().value_or(kWindowColor)));
      ImGuiInputTextFlags flags = edit.ReadOnly() ? ImGuiInputTextFlags_ReadOnly : 0;
      // An edit box that has the focus takes typing at once, also back from a message box.
      if (focused && !activeEdits_.count(&c)) {
        // Gives the keyboard focus to the next item, which is the InputText below.
        ImGui::SetKeyboardFocusHere();
        if (selectAllPending_.count(&c)) flags |= ImGuiInputTextFlags_AutoSelectAll;
      }
      // InputText reports each change. Each one queues the whole text, converted back from UTF-8,
      // to be set after the frame.
      if (ImGui::InputText(Id(c).c_str(), &buffer, flags)) {
        const std::string text = Utf8ToAnsi(buffer);
        actions_.push_back([&edit, text] { edit.SetText(text); });
      }
      // Any pending focus request is consumed here, so the check above does not mark the text for
      // select-all on the next frame.
      if (ImGui::IsItemActivated()) {
        form.SetActiveControl(&c);
        form.TakeFocusRequest();
      }
      NoteEditActive(c);
      // Select-all applies only to the activation it was requested for.
      if (activeEdits_.count(&c)) selectAllPending_.erase(&c);
      ImGui::PopStyleColor();
      break;
    }
    case ControlKind::kMemo: {
      DrawMemo(static_cast<Memo&>(c), size);
      break;
    }
    case ControlKind::kButton: {
      auto& button = static_cast<Button&>(c);
      // The focused button is the one Enter presses and wears the default frame; with the
      // focus elsewhere the default button does.
      const Control* active = form.ActiveControl();
      const bool buttonFocused = active && active->Kind() == ControlKind::kButton && active->Showing();
      // On a form that does not take input, no button looks default.
      const bool looksDefault = app.AcceptsInput(form) && (buttonFocused ? active == &c : button.IsDefault());
      // Queues SetFocus before Click, so the button has the focus when its handler runs; check
      // boxes and radio buttons below do the same.
      if (ClassicButton(Id(c), c.Caption(), size, looksDefault, focused, c.EffectivelyEnabled()))
        actions_.push_back([&button] {
          button.SetFocus();
          button.Click();
        });
      break;
    }
    case ControlKind::kCheckBox: {
      auto& check = static_cast<CheckBox&>(c);
      if (ClassicCheck(Id(c), c.Caption(), size, check.Checked(), false, focused, c.EffectivelyEnabled()))
        actions_.push_back([&check] {
          check.SetFocus();
          check.Click();
        });
      break;
    }
    case ControlKind::kRadioButton: {
      auto& radio = static_cast<RadioButton&>(c);
      if (ClassicCheck(Id(c), c.Caption(), size, radio.Checked(), true, focused, c.EffectivelyEnabled()))
        actions_.push_back([&radio] {
          radio.SetFocus();
          radio.Click();
        });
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
    // The form itself is drawn by DrawForm, never as a child.
    case ControlKind::kForm: break;
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

}  // namespace setup::ui
