/*
 * Routes every prompt of the setup program through one application object registered at start-up.
 * MsgBox fills a MessageBoxRequest, putting the kind's caption in place of an empty one, and
 * passes it to that application. ShowErrorAndAbort shows an error box and then throws SilentAbort.
 * ShowOutermostError, the outermost handler, shows nothing for SilentAbort and shows the message
 * of any other std::exception with a full stop.
 */
#include "setup/core/msg_box.h"

#include <stdexcept>

#include "setup/base/errors.h"

namespace setup {

namespace {

ui::Application* g_app = nullptr;

// kWarning shares the "Error" caption, and the return after the switch covers a value outside the
// enumerators.
const char* DefaultCaption(ui::MsgKind kind) {
  switch (kind) {
    case ui::MsgKind::kInformation: return "Information";
    case ui::MsgKind::kConfirmation: return "Confirm";
    case ui::MsgKind::kWarning:
    case ui::MsgKind::kError: return "Error";
  }
  return "Error";
}

}  // namespace

void SetSetupApplication(ui::Application* app) { g_app = app; }

ui::Application& SetupApplication() {
  // A call made before SetSetupApplication raises logic_error instead of dereferencing null.
  if (!g_app) throw std::logic_error("the setup program has no application yet");
  return *g_app;
}

ui::ModalResult MsgBox(const std::string& text, const std::string& caption, ui::MsgKind kind,
                       ui::MsgButtons buttons, int defaultButton) {
  ui::MessageBoxRequest request;
  request.text = text;
  request.caption = caption.empty() ? DefaultCaption(kind) : caption;
  request.kind = kind;
  request.buttons = buttons;
  request.defaultButton = defaultButton;
  return SetupApplication().MessageBox(request);
}

void ShowErrorAndAbort(const std::string& text) {
  MsgBox(text, "", ui::MsgKind::kError, ui::MsgButtons::kOk);
  throw SilentAbort();
}

std::string WithFullStop(const std::string& message) {
  // Comparing as unsigned means bytes above 127, such as Windows-1252 accented letters, also get a
  // stop; as signed chars they would compare below '.'.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
    return message + ".";
  return message;
}

// Exceptions not derived from std::exception are not caught here and propagate out of the handler.
void ShowOutermostError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const SilentAbort&) {
  } catch (const std::exception& e) {
    MsgBox(WithFullStop(e.what()), "Error", ui::MsgKind::kError, ui::MsgButtons::kOk);
  }
}

}  // namespace setup
