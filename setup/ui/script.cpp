/*
 * Drives the setup program's windows from a text script in place of a user. ParseScript turns the
 * text into ScriptCommands and checks the argument shape of each line. ScriptBackend then hands
 * the commands out in order whenever the Application asks for input: PumpInput runs the next one,
 * ShowMessageBox consumes a msgbox answer, and Execute finds the addressed form or control and
 * acts on it. While long work polls, only a click, set or dblclick whose control is reachable may
 * run. Any mismatch ends the run by throwing ScriptStop with an exit code and a reason.
 */
#include "setup/ui/script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/ui/png.h"

namespace setup::ui {

namespace {

// The verbs this backend knows; any other verb answers a modal form that registered it.
enum class ArgShape { kNone, kName, kNameValue, kValue, kOptionalName };

struct VerbInfo {
  const char* verb;
  ArgShape shape;
};

// A verb missing from this table parses as taking a value and is matched at run time against the
// answer verb that a modal form registered.
constexpr VerbInfo kVerbs[] = {
    {"click", ArgShape::kName},  {"set", ArgShape::kNameValue},    {"dblclick", ArgShape::kNameValue},
    {"msgbox", ArgShape::kName}, {"key", ArgShape::kNameValue},    {"close", ArgShape::kOptionalName},
    {"menu", ArgShape::kValue},  {"minimize", ArgShape::kNone},    {"restore", ArgShape::kNone},
    {"wait", ArgShape::kName},   {"screenshot", ArgShape::kValue}, {"dump", ArgShape::kOptionalName},
};

const VerbInfo* FindVerb(const std::string& verb) {
  for (const auto& v : kVerbs)
    if (verb == v.verb) return &v;
  return nullptr;
}

// A value: the rest of the line, or a quoted string with escapes.
bool ParseValue(std::string_view rest, std::string* value, std::string* error) {
  // An unquoted value is taken verbatim; the caller has already trimmed it, so inner spaces are
  // kept but outer ones are not.
  if (rest.empty() || rest.front() != '"') {
    *value = std::string(rest);
    return true;
  }
  std::string out;
  size_t i = 1;
  // Stops at the first unescaped quote, so i ends on the closing quote; for "a\"b" (with the
  // quotes) the escaped quote is copied and the value is a"b.
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    if (rest[i] != '\\') {
      out += rest[i];
      continue;
    }
    // A backslash as the last character leaves i at the end, which is then reported as an unclosed
    // value.
    if (++i >= rest.size()) break;
    switch (rest[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      // Any other escaped character stands for itself, which covers a backslash and a quote.
      default: out += rest[i];
    }
  }
  if (i >= rest.size()) {
    *error = "a quoted value is not closed";
    return false;
  }
  // The closing quote must be the last character of the rest of the line.
  if (i + 1 != rest.size()) {
    *error = "text after the closing quote";
    return false;
  }
  *value = out;
  return true;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string Describe(const MessageBoxRequest& r) {
  return Format("the message box \"%s\" (caption \"%s\")", EscapeText(r.text).c_str(),
                EscapeText(r.caption).c_str());
}

std::string Describe(const Form& f) {
  return Format("the modal window %s \"%s\"", f.Name().c_str(), EscapeText(f.Caption()).c_str());
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // getline leaves the carriage return of a CRLF ending in place, so it is removed here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(raw);
    // lineNo is counted before skipping, so the numbers in errors match the file even after
    // comments and blank lines.
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand cmd;
    cmd.line = lineNo;
    cmd.source = line;
    // Only a space separates the verb; a tab stays inside the verb and then fails the lowercase
    // check.
    const size_t sp = line.find(' ');
    cmd.verb = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp + 1));
    auto fail = [&](const std::string& why) {
      *error = Format("line %d: %s: %s", lineNo, why.c_str(), line.c_str());
      return false;
    };
    // Verbs must consist of lowercase letters only, so Click, or a verb holding a digit, is
    // rejected before any lookup.
    for (char c : cmd.verb)
      if (!std::islower(static_cast<unsigned char>(c))) return fail("not a command");
    const VerbInfo* info = FindVerb(cmd.verb);
    const ArgShape shape = info ? info->shape : ArgShape::kValue;  // answers of modal forms take a value
    std::string why;
    switch (shape) {
      case ArgShape::kNone:
        if (!rest.empty()) return fail("this command takes nothing after it");
        break;
      case ArgShape::kName:
        if (rest.empty() || rest.find(' ') != std::string::npos) return fail("this command takes one word");
        cmd.name = rest;
        break;
      case ArgShape::kOptionalName:
        if (rest.find(' ') != std::string::npos) return fail("this command takes at most one word");
        cmd.name = rest;
        break;
      case ArgShape::kNameValue: {
        if (rest.empty()) return fail("a name is missing");
        const size_t s2 = rest.find(' ');
        cmd.name = rest.substr(0, s2);
        // For dblclick a missing value becomes empty; set insists on one, so an empty value is
        // written as "".
        const std::string value = s2 == std::string::npos ? "" : Trim(rest.substr(s2 + 1));
        if (cmd.verb == "set" && s2 == std::string::npos)
          return fail("a value is missing (use \"\" for an empty one)");
        if (!ParseValue(value, &cmd.value, &why)) return fail(why);
        break;
      }
      case ArgShape::kValue:
        if (rest.empty() && cmd.verb != "menu") return fail("a value is missing");
        if (!ParseValue(rest, &cmd.value, &why)) return fail(why);
        break;
    }
    // Answers, key names and wait counts are checked at parse time, so these errors carry the line
    // number.
    if (cmd.verb == "msgbox" && !ParseModalResult(cmd.name))
      return fail("the answer must be ok, cancel, yes, no, retry, ignore or abort");
    if (cmd.verb == "key" && !ParseKey(cmd.name)) return fail("unknown key");
    if (cmd.verb == "wait") {
      for (char c : cmd.name)
        if (!std::isdigit(static_cast<unsigned char>(c))) return fail("wait takes a number");
    }
    // Values reach the program as Windows-1252; a screenshot path is kept as written.
    if (cmd.verb != "screenshot") cmd.value = Utf8ToAnsi(cmd.value);
    commands->push_back(std::move(cmd));
  }
  return true;
}

ScriptBackend::ScriptBackend(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

std::unique_ptr<ScriptBackend> ScriptBackend::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + path;
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::vector<ScriptCommand> commands;
  std::string why;
  if (!ParseScript(buffer.str(), &commands, &why)) {
    *error = path + ": " + why;
    return nullptr;
  }
  return std::make_unique<ScriptBackend>(std::move(commands));
}

void ScriptBackend::Stop(int code, const std::string& reason) const { throw ScriptStop{code, reason}; }

// Prefixes the reason with the script line and its text, and always uses the script-error exit
// code; like Stop it never returns.
void ScriptBackend::Fail(const ScriptCommand& cmd, const std::string& reason) const {
  Stop(kExitScriptError, Format("script line %d (%s): %s", cmd.line, cmd.source.c_str(), reason.c_str()));
}

void ScriptBackend::PumpInput(Application& app, WaitMode mode, Form* modal) {
  // Polling happens in the middle of long work: it never ends the run when the script is
  // exhausted, and it runs a command only if that command can act right now.
  if (mode == WaitMode::kPoll) {
    // The fake clock moves 10 per poll and 100 per blocking wait, so TickCount advances without
    // real time passing.
    clock_ += 10;
    const ScriptCommand* cmd = Peek();
    if (!cmd) return;
    if (cmd->verb == "wait") {
      // wait N takes N polls. For wait 3 the counter is set to 3 and lowered to 2, 1 and 0 over
      // three polls, and the third poll also moves past it, so the next command can run on the
      // fourth.
      if (pollsToWait_ < 0) pollsToWait_ = std::stol(cmd->name);
      if (pollsToWait_ > 0) --pollsToWait_;
      if (pollsToWait_ == 0) {
        pollsToWait_ = -1;
        ++next_;
      }
      return;
    }
    // A command that cannot run yet stays at next_ and is tried again on later polls.
    if (!RunsDuringPoll(app, *cmd)) return;
    // next_ moves before Execute, so a message box or modal window opened by this command sees the
    // command after it.
    ++next_;
    Execute(app, *cmd, nullptr);
    return;
  }
  clock_ += 100;
  const ScriptCommand* cmd = Peek();
  if (!cmd) {
    // With a modal form open, the end of the script is an error; otherwise it has its own ended
    // code. Stop never returns, so the second call runs only when there is no modal form.
    if (modal) Stop(kExitScriptError, "the script ended while " + Describe(*modal) + " waited for an answer");
    Stop(kExitScriptEnded, "the script ended while setup waited for input");
  }
  ++next_;
  // Drops any wait that was partly counted during polling, so its count does not carry over.
  pollsToWait_ = -1;
  if (cmd->verb == "wait") return;  // nothing runs in between here
  Execute(app, *cmd, modal);
}

ModalResult ScriptBackend::ShowMessageBox(Application& app, const MessageBoxRequest& request) {
  const ScriptCommand* cmd = Peek();
  const std::string line = MessageBoxLine(request, ModalResult::kNone);
  // The box must be answered by the very next command; any other verb, or a button the box lacks,
  // stops the run.
  if (!cmd) Stop(kExitScriptError, "the script ended before " + Describe(request) + " was answered");
  if (cmd->verb != "msgbox") Fail(*cmd, "the script does not answer " + Describe(request));
  // ParseScript accepted only msgbox words that ParseModalResult parses, so the result has a value
  // here.
  const ModalResult answer = *ParseModalResult(cmd->name);
  const auto answers = ButtonAnswers(request.buttons);
  // For kAbortRetryIgnore, msgbox yes is refused because the answers are abort, retry and ignore.
  if (std::find(answers.begin(), answers.end(), answer) == answers.end())
    Fail(*cmd, std::string("\"") + cmd->name + "\" is not a button of " + Describe(request));
  ++next_;
  return answer;
}

Form* ScriptBackend::ResolveForm(Application& app, const std::string& name, Form* modal, std::string* error) {
  // An empty name picks the modal form, or else the first form in ZOrder that accepts input.
  if (name.empty()) {
    if (modal) return modal;
    for (Form* f : app.ZOrder())
      if (app.AcceptsInput(*f)) return f;
    *error = "no window takes input";
    return nullptr;
  }
  for (Form* f : app.ZOrder()) {
    if (f->Name() != name) continue;
    // While a modal form is open, naming any other form counts as leaving the modal unanswered.
    if (modal && f != modal) {
      *error = "the script does not answer " + Describe(*modal);
      return nullptr;
    }
    return f;
  }
  *error = "no visible window " + name;
  return nullptr;
}

Control* ScriptBackend::Resolve(Application& app, const std::string& name, Form* modal, std::string* error) {
  Control* hidden = nullptr;
  for (Form* f : app.ZOrder()) {
    // Forms that do not accept input are skipped, and a match on the form's own name is not taken
    // as a control.
    if (!app.AcceptsInput(*f)) continue;
    Control* c = f->Find(name);
    if (!c || c == f) continue;
    if (c->Showing() && c->EffectivelyEnabled()) return c;
    // The first hidden or disabled match is kept only to word the error message.
    if (!hidden) hidden = c;
  }
  if (modal) {
    *error = "the script does not answer " + Describe(*modal);
  } else if (hidden) {
    *error = Format("the control %s is %s", name.c_str(), hidden->Showing() ? "disabled" : "not visible");
  } else {
    *error = "no window that takes input has a control " + name;
  }
  return nullptr;
}

bool ScriptBackend::RunsDuringPoll(Application& app, const ScriptCommand& cmd) {
  // Only commands that address a control can run during polling, and only once Resolve finds that
  // control; the error is discarded because the command will simply be tried again on a later
  // poll.
  if (cmd.verb != "click" && cmd.verb != "set" && cmd.verb != "dblclick") return false;
  std::string ignored;
  return Resolve(app, cmd.name, nullptr, &ignored) != nullptr;
}

void ScriptBackend::Execute(Application& app, const ScriptCommand& cmd, Form* modal) {
  std::string error;
  const std::string& v = cmd.verb;
  // A msgbox line reaches Execute only when no box asked for it, because ShowMessageBox consumes
  // the answers itself.
  if (v == "msgbox") Fail(cmd, "no message box is open");
  if (v == "click" || v == "set" || v == "dblclick") {
    Control* c = Resolve(app, cmd.name, modal, &error);
    if (!c) Fail(cmd, error);
    bool ok = true;
    // The actions run through app.Dispatch; set and dblclick report failure through ok and error,
    // which are captured by reference.
    if (v == "click")
      app.Dispatch([c] { c->Click(); });
    else if (v == "set")
      app.Dispatch([&] { ok = c->SetScriptValue(cmd.value, &error); });
    else
      app.Dispatch([&] { ok = c->ScriptDoubleClick(cmd.value, &error); });
    if (!ok) Fail(cmd, error);
    return;
  }
  if (v == "key" || v == "close" || v == "dump") {
    // key keeps the key in name and the optional form in value; close and dump use name.
    const std::string formName = v == "key" ? cmd.value : cmd.name;
    if (v == "dump" && formName.empty()) {
      // dump without a name writes every form in Forms() to the transcript.
      for (Form* f : app.Forms()) DumpForm(app, *f);
      return;
    }
    Form* f = v == "dump" ? nullptr : ResolveForm(app, formName, modal, &error);
    if (v == "dump") {
      // dump searches Forms() rather than ZOrder, and the last form with that name wins.
      for (Form* candidate : app.Forms())
        if (candidate->Name() == formName) f = candidate;
      if (!f) Fail(cmd, "no window " + formName);
    }
    if (!f) Fail(cmd, error);
    if (v == "key")
      app.KeyDown(*f, *ParseKey(cmd.name));
    else if (v == "close")
      app.Dispatch([f] { f->Close(); });
    else
      DumpForm(app, *f);
    return;
  }
  if (v == "menu") {
    if (modal) Fail(cmd, "the script does not answer " + Describe(*modal));
    for (Form* f : app.ZOrder()) {
      for (const MenuItem& item : f->SystemMenu()) {
        // Items with an empty caption are skipped; the other captions are compared with their
        // accelerator marks removed, and must match the value exactly.
        if (!item.caption.empty() && StripAccelerators(item.caption) == cmd.value) {
          app.Command(*f, item.command);
          return;
        }
      }
    }
    Fail(cmd, "no window has the menu item \"" + cmd.value + "\"");
  }
  if (v == "minimize" || v == "restore") {
    if (v == "minimize")
      app.Minimize();
    else
      app.Restore();
    return;
  }
  if (v == "screenshot") {
    if (!ScreenshotMainForm(app, cmd.value, &error)) Fail(cmd, error);
    return;
  }
  // An answer that a modal form registered, such as `disk`.
  if (modal && modal->GetScriptAnswer().verb == v) {
    bool ok = true;
    app.Dispatch([&] { ok = modal->GetScriptAnswer().handler(cmd.value, &error); });
    if (!ok) Fail(cmd, error);
    return;
  }
  // Neither a built-in command nor the modal form's answer, so the message names what is waiting.
  if (modal) Fail(cmd, "the script does not answer " + Describe(*modal));
  Fail(cmd, "no window waits for \"" + v + "\"");
}

bool ScreenshotMainForm(Application& app, const std::string& path, std::string* error) {
  Form* main = app.MainForm();
  const Rect screen = app.GetBackend().ScreenRect();
  // The canvas takes the backend's screen size and starts black, so the picture stays all black
  // without a main form or an onPaint.
  Canvas canvas(screen.width, screen.height, kBlack);
  if (main && main->onPaint) main->onPaint(canvas);
  return WritePng(canvas, path, error);
}

namespace {

// Writes each child's Describe line and then recurses, so controls come depth first, each parent
// before its children.
void DumpControls(Application& app, const Control& c) {
  for (const auto& child : c.Children()) {
    app.Record().Line(child->Describe());
    DumpControls(app, *child);
  }
}

}  // namespace

void DumpForm(Application& app, Form& form) {
  app.Record().Line(form.Describe());
  DumpControls(app, form);
}

}  // namespace setup::ui
