#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/ui/canvas.h"
#include "setup/ui/font.h"

namespace setup::ui {

class Form;

enum class ControlKind {
  kLabel,
  kEdit,
  kMemo,
  kButton,
  kCheckBox,
  kRadioButton,
  kListBox,
  kComboBox,
  kBevel,
  kPaintBox,
  kNotebook,
  kPage,
  kPanel,
  kCustom,
  kForm,
};

// The answer a modal window or message box closes with.
enum class ModalResult { kNone, kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };

// Lower-case name of a result ("ok", "cancel", "yes", ...), as scripts and transcripts write it.
const char* ModalResultName(ModalResult r);
std::optional<ModalResult> ParseModalResult(std::string_view name);

// Keys a form may react to.
enum class Key {
  kEnter,
  kEscape,
  kF1,
  kTab,
  kShiftTab,
  kSpace,
  kAltSpace,
  kUp,
  kDown,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kOther
};
std::optional<Key> ParseKey(std::string_view name);

// A control of a form: a label, an edit box, a button... Controls are made by their
// container (`Add<T>`), which owns them. Every control has the name the setup program's
// windows give it ("NextButton", "DirEdit"); scripts and transcripts address it by name.
// Texts are Windows-1252, as the setup data carries them.
class Control {
 public:
  Control(ControlKind kind, std::string name, Rect bounds);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  // The form the control lies on (the form itself for a form).
  Form* OwnerForm();
  const Form* OwnerForm() const;

  // Position and size in dialog pixels, relative to the parent's client area.
  const Rect& Bounds() const { return bounds_; }
  void SetBounds(const Rect& r);
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  // Position relative to the form's client area.
  Rect FormBounds() const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible with every container above it, on the shown page of its notebook, on a visible form.
  bool Showing() const;
  // Enabled with every container above it.
  bool EffectivelyEnabled() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // The font: its own, else its parent's; forms default to MS Sans Serif 8.
  FontSpec GetFont() const;
  void SetFont(const FontSpec& font) {
    font_ = font;
    Invalidate();
  }
  std::optional<Rgb> Color() const { return color_; }
  void SetColor(Rgb c) {
    color_ = c;
    Invalidate();
  }
  void ResetColor() {
    color_.reset();
    Invalidate();
  }

  // Keyboard focus within its form.
  void SetFocus();
  bool Focused() const;
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool t) { tabStop_ = t; }

  // Asks for a repaint (paint boxes and custom controls paint again; others redraw anyway).
  void Invalidate();
  bool PaintPending() const { return paintPending_; }
  void PaintDone() { paintPending_ = false; }

  // What a click of the user does. Fires `onClick` (and more in the controls below).
  virtual void Click();
  std::function<void()> onClick;

  // Scripts: `set NAME VALUE`. Returns false with a reason when the control takes no such value.
  virtual bool SetScriptValue(const std::string& value, std::string* error);
  // Scripts: `dblclick NAME [ITEM]`.
  virtual bool ScriptDoubleClick(const std::string& item, std::string* error);
  // One line of properties for `dump`.
  virtual std::string Describe() const;

  // Children (forms, pages, panels and notebooks hold controls).
  template <class T, class... Args>
  T& Add(std::string name, Rect bounds, Args&&... args) {
    auto child = std::make_unique<T>(std::move(name), bounds, std::forward<Args>(args)...);
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
  // The control of that name here or below (exact case), or nullptr.
  Control* Find(std::string_view name);
  template <class T>
  T* FindAs(std::string_view name) {
    return dynamic_cast<T*>(Find(name));
  }

 protected:
  void Adopt(std::unique_ptr<Control> child);
  std::string DescribeCommon() const;

 private:
  ControlKind kind_;
  std::string name_;
  Rect bounds_;
  Control* parent_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = false;
  bool paintPending_ = true;
  std::string caption_;
  std::optional<FontSpec> font_;
  std::optional<Rgb> color_;
};

// Escapes a text for a transcript or a `dump` line: \r, \n, \t, \", \\ and other
// control characters as \xNN; the text is turned into UTF-8.
std::string EscapeText(std::string_view text);

}  // namespace setup::ui
