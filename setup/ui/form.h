#pragma once

#include <functional>
#include <string>
#include <vector>

#include "setup/ui/control.h"
#include "setup/ui/controls.h"

namespace setup::ui {

class Application;

enum class FormPosition { kCenterOwner, kCenterScreen, kFullScreen, kDesigned };

// An item of a form's system menu (the small menu that Alt+Space opens).
struct MenuItem {
  int command = 0;
  std::string caption;  // empty: a separator
};

// A window: the full-screen background window, the wizard, the progress window, a
// small dialog. A form is shown modeless (Show) or modal (ShowModal); it is made by its
// owner and registers itself with the application for as long as it lives.
class Form : public Control {
 public:
  Form(Application& app, std::string name, int clientWidth, int clientHeight, Form* owner = nullptr);
  ~Form() override;

  Application& App() const { return app_; }
  Form* Owner() const { return owner_; }

  // Client size in dialog pixels.
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int w, int h);
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition p) { position_ = p; }
  bool HasCloseBox() const { return closeBox_; }
  void SetCloseBox(bool c) { closeBox_ = c; }

  // Modeless showing and hiding.
  void Show();
  void Hide();
  void SetVisible(bool visible) override;
  bool IsModal() const { return modal_; }
  // Shows the form and runs a loop until its modal result is set; hides it again.
  ModalResult ShowModal();
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult r) { modalResult_ = r; }

  // A close request (close box, Alt+F4, Escape without a cancel button, `close` in a
  // script): asks onCloseQuery; when allowed a modal form ends with kCancel and a
  // modeless one is hidden, then onClose fires. Returns whether it closed.
  bool Close();
  std::function<bool()> onCloseQuery;
  std::function<void()> onClose;
  // Each time the form becomes visible.
  std::function<void()> onShow;
  // A key that no control used; returns true when the form used it.
  std::function<bool(Key)> onKeyDown;

  // The control with the keyboard focus.
  Control* ActiveControl() const { return activeControl_; }
  void SetActiveControl(Control* c);
  // The backend moves the focus where the program asked once per request.
  bool TakeFocusRequest() {
    bool r = focusRequest_;
    focusRequest_ = false;
    return r;
  }

  Button* DefaultButton();
  Button* CancelButton();

  // The keyboard's way round the form: the next (or previous) control that Tab stops at
  // after `from`, in the order the controls were made, round the end; nullptr when none.
  Control* NextTabStop(const Control* from, bool backward) const;
  // The control an access key (Alt+letter) reaches: a button, check or radio box whose
  // caption underlines the letter, or the control after a label that does; nullptr when none.
  Control* AccessKeyTarget(char letter) const;

  // Paints the client area of a form that draws its own background (the full-screen
  // window); other forms are drawn by the backend.
  std::function<void(Canvas&)> onPaint;

  // The system menu and its commands (onCommand gets the item's number).
  std::vector<MenuItem>& SystemMenu() { return systemMenu_; }
  std::function<void(int)> onCommand;

  // A script command that answers this form while it is modal, as `msgbox` answers a
  // message box: `verb ARGUMENT` calls the handler with the argument; an error text
  // stops the script.
  struct ScriptAnswer {
    std::string verb;
    std::function<bool(const std::string& argument, std::string* error)> handler;
  };
  void SetScriptAnswer(ScriptAnswer answer) { scriptAnswer_ = std::move(answer); }
  const ScriptAnswer& GetScriptAnswer() const { return scriptAnswer_; }

  std::string Describe() const override;

 private:
  Application& app_;
  Form* owner_;
  FormPosition position_ = FormPosition::kCenterOwner;
  bool closeBox_ = true;
  bool modal_ = false;
  bool focusRequest_ = false;
  ModalResult modalResult_ = ModalResult::kNone;
  Control* activeControl_ = nullptr;
  std::vector<MenuItem> systemMenu_;
  ScriptAnswer scriptAnswer_;
};

}  // namespace setup::ui
