#include "setup/ui/form.h"

#include "setup/base/format.h"
#include "setup/ui/application.h"

namespace setup::ui {

namespace {

template <class Pred>
Button* FindButton(Control& c, Pred pred) {
  for (const auto& child : c.Children()) {
    if (child->Kind() == ControlKind::kButton && child->Showing() && child->EffectivelyEnabled() &&
        pred(static_cast<Button&>(*child)))
      return static_cast<Button*>(child.get());
    if (Button* b = FindButton(*child, pred)) return b;
  }
  return nullptr;
}

}  // namespace

Form::Form(Application& app, std::string name, int clientWidth, int clientHeight, Form* owner)
    : Control(ControlKind::kForm, std::move(name), Rect{0, 0, clientWidth, clientHeight}),
      app_(app),
      owner_(owner) {
  Control::SetVisible(false);
  app_.AddForm(this);
}

Form::~Form() { app_.RemoveForm(this); }

void Form::SetClientSize(int w, int h) { SetBounds({Bounds().left, Bounds().top, w, h}); }

void Form::Show() { SetVisible(true); }
void Form::Hide() { SetVisible(false); }

void Form::SetVisible(bool visible) {
  if (visible == Visible()) return;
  Control::SetVisible(visible);
  app_.FormVisibilityChanged(*this, visible);
  if (visible && onShow) onShow();
}

ModalResult Form::ShowModal() {
  modal_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{modal_};
  return app_.RunModalLoop(*this);
}

bool Form::Close() {
  if (onCloseQuery && !onCloseQuery()) return false;
  if (modal_)
    SetModalResult(ModalResult::kCancel);
  else
    Hide();
  if (onClose) onClose();
  return true;
}

void Form::SetActiveControl(Control* c) {
  activeControl_ = c;
  focusRequest_ = true;
}

Button* Form::DefaultButton() {
  return FindButton(*this, [](Button& b) { return b.IsDefault(); });
}

Button* Form::CancelButton() {
  return FindButton(*this, [](Button& b) { return b.IsCancel(); });
}

std::string Form::Describe() const {
  return Format("form %s visible=%d modal=%d caption=\"%s\"", Name().c_str(), Visible() ? 1 : 0,
                modal_ ? 1 : 0, EscapeText(Caption()).c_str());
}

}  // namespace setup::ui
