#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "setup/ui/control.h"

namespace setup::ui {

enum class Alignment { kLeft, kCenter, kRight };

// A text. Word-wrapped or on one line; "&" marks an accelerator unless ShowAccelChar is off.
class Label : public Control {
 public:
  Label(std::string name, Rect bounds) : Control(ControlKind::kLabel, std::move(name), bounds) {}
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w) { wordWrap_ = w; }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool s) { showAccelChar_ = s; }
  std::string Describe() const override;

 private:
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  Alignment alignment_ = Alignment::kLeft;
};

// A one-line edit box. Setting the text (by the user or the program) fires onChange.
class Edit : public Control {
 public:
  Edit(std::string name, Rect bounds) : Control(ControlKind::kEdit, std::move(name), bounds) {
    SetTabStop(true);
  }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { maxLength_ = n; }  // 0: no limit
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r) { readOnly_ = r; }
  std::function<void()> onChange;
  bool SetScriptValue(const std::string& value, std::string* error) override;
  std::string Describe() const override;

 private:
  std::string text_;
  int maxLength_ = 0;
  bool readOnly_ = false;
};

// A multi-line text box with a vertical scroll bar; lines end with "\r\n".
class Memo : public Control {
 public:
  Memo(std::string name, Rect bounds) : Control(ControlKind::kMemo, std::move(name), bounds) {
    SetTabStop(true);
  }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    text_ = std::move(text);
    Invalidate();
  }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r) { readOnly_ = r; }
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool w) { wantReturns_ = w; }
  std::string Describe() const override;

 private:
  std::string text_;
  bool readOnly_ = true;
  bool wantReturns_ = false;
};

// A push button. Enter clicks a form's default button, Escape its cancel button; a
// button with a modal result closes its modal form with that result when clicked.
class Button : public Control {
 public:
  Button(std::string name, Rect bounds) : Control(ControlKind::kButton, std::move(name), bounds) {
    SetTabStop(true);
  }
  bool IsDefault() const { return default_; }
  void SetDefault(bool d) { default_ = d; }
  bool IsCancel() const { return cancel_; }
  void SetCancel(bool c) { cancel_ = c; }
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult r) { modalResult_ = r; }
  void Click() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  ModalResult modalResult_ = ModalResult::kNone;
};

// A check box. A change of Checked (by the user or the program) fires onClick.
class CheckBox : public Control {
 public:
  CheckBox(std::string name, Rect bounds) : Control(ControlKind::kCheckBox, std::move(name), bounds) {
    SetTabStop(true);
  }
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() override;  // the user toggles it
  bool SetScriptValue(const std::string& value, std::string* error) override;
  std::string Describe() const override;

 private:
  bool checked_ = false;
};

// A radio button; the radio buttons with the same parent form one group. Becoming
// checked unchecks the others and fires onClick.
class RadioButton : public Control {
 public:
  RadioButton(std::string name, Rect bounds) : Control(ControlKind::kRadioButton, std::move(name), bounds) {
    SetTabStop(true);
  }
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() override;  // the user selects it
  bool SetScriptValue(const std::string& value, std::string* error) override;
  std::string Describe() const override;

 private:
  bool checked_ = false;
};

// One line of a list box or combo box: its text and, for owner-drawn lists, a small
// picture drawn `indent` pixels from the left (pixels of the transparent colour are left out).
struct ListItem {
  std::string text;
  std::shared_ptr<const Canvas> picture;
  std::optional<Rgb> transparent;
  int indent = 0;
};

// Items and a selection shared by list boxes and combo boxes.
class ItemList : public Control {
 public:
  using Control::Control;
  const std::vector<ListItem>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& ItemText(int i) const { return items_[static_cast<size_t>(i)].text; }
  // Adds at the end, or at its sorted place (without regard to case) in a sorted list; returns the index.
  int AddItem(ListItem item);
  int AddItem(std::string text) { return AddItem(ListItem{std::move(text), nullptr, std::nullopt, 0}); }
  void ClearItems();
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s) { sorted_ = s; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h) { itemHeight_ = h; }
  int ItemIndex() const { return itemIndex_; }
  // Selects an item (-1: none) without firing any event, as the program does.
  void SetItemIndex(int i);
  // The index of the item with that text, compared without regard to case, or -1.
  int IndexOf(std::string_view text) const;
  // The user selects an item: the selection changes and onClick / onChange fire.
  virtual void UserSelect(int i) = 0;
  bool SetScriptValue(const std::string& value, std::string* error) override;
  std::string Describe() const override;

 private:
  std::vector<ListItem> items_;
  bool sorted_ = false;
  int itemHeight_ = 13;
  int itemIndex_ = -1;
};

// A list box: a click on an item selects it and fires onClick; a double click fires onDblClick.
class ListBox : public ItemList {
 public:
  ListBox(std::string name, Rect bounds) : ItemList(ControlKind::kListBox, std::move(name), bounds) {
    SetTabStop(true);
  }
  void UserSelect(int i) override;
  void UserDoubleClick(int i);
  std::function<void()> onDblClick;
  bool ScriptDoubleClick(const std::string& item, std::string* error) override;
};

// A drop-down list (the text is the selected item); a selection by the user fires onChange.
class ComboBox : public ItemList {
 public:
  ComboBox(std::string name, Rect bounds) : ItemList(ControlKind::kComboBox, std::move(name), bounds) {
    SetTabStop(true);
  }
  std::string Text() const { return ItemIndex() >= 0 ? ItemText(ItemIndex()) : std::string(); }
  void UserSelect(int i) override;
  std::function<void()> onChange;
};

enum class BevelShape { kBox, kFrame, kTopLine, kBottomLine, kLeftLine, kRightLine };

// A sunken (lowered) or raised line or frame.
class Bevel : public Control {
 public:
  Bevel(std::string name, Rect bounds) : Control(ControlKind::kBevel, std::move(name), bounds) {}
  BevelShape Shape() const { return shape_; }
  void SetShape(BevelShape s) { shape_ = s; }
  bool Lowered() const { return lowered_; }
  void SetLowered(bool l) { lowered_ = l; }
  // Draws the bevel on a canvas of its size.
  void Paint(Canvas& canvas) const;

 private:
  BevelShape shape_ = BevelShape::kBox;
  bool lowered_ = true;
};

// A box the program paints itself: onPaint gets a canvas of the box's size.
class PaintBox : public Control {
 public:
  PaintBox(std::string name, Rect bounds) : Control(ControlKind::kPaintBox, std::move(name), bounds) {}
  std::function<void(Canvas&)> onPaint;
};

// A plain container (a page of a notebook, a panel).
class Panel : public Control {
 public:
  Panel(std::string name, Rect bounds, ControlKind kind = ControlKind::kPanel)
      : Control(kind, std::move(name), bounds) {}
};

// Pages of which one is shown at a time; every page covers the notebook.
class Notebook : public Control {
 public:
  Notebook(std::string name, Rect bounds) : Control(ControlKind::kNotebook, std::move(name), bounds) {}
  Panel& AddPage(std::string name);
  int PageCount() const { return static_cast<int>(Children().size()); }
  Panel& Page(int i) { return static_cast<Panel&>(*Children()[static_cast<size_t>(i)]); }
  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int i);
  std::string Describe() const override;

 private:
  int pageIndex_ = 0;
};

// The base of the setup program's own controls (gauge, path label, directory list...):
// it paints itself on a canvas and takes mouse clicks and keys. A control whose content
// is taller than the control (ContentHeight) scrolls vertically; the canvas then has the
// content's height and clicks come in content coordinates.
class CustomControl : public Control {
 public:
  CustomControl(std::string name, Rect bounds) : Control(ControlKind::kCustom, std::move(name), bounds) {}
  virtual void Paint(Canvas& canvas) = 0;
  virtual int ContentHeight() const { return Height(); }
  // A line the control wants scrolled into view after its next paint (-1: none).
  virtual int ScrollTarget() const { return -1; }
  virtual void MouseDown(int x, int y) {}
  virtual void DoubleClick(int x, int y) {}
  // Returns true when the control used the key.
  virtual bool KeyDown(Key key) { return false; }
  // The text the backend shows as a tooltip or reads out (optional).
  virtual std::string Text() const { return Caption(); }
};

}  // namespace setup::ui
