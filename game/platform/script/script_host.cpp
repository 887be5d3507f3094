/*
 * Runs the game headless against a parsed script, acting as the Host the game draws into and asks
 * for input. RunProgram calls the start-up and then pops commands off script_ one at a time.
 * Execute turns each command into window events, clock moves or file output, and PaintPending
 * repaints the invalidated region into surface_ after each one. Time is now_, which only Delay,
 * Tick and Wait move, and FireNextTimer picks which timer fires. Modal calls (menu, message box,
 * dialog, file) pull their answer from the front of script_ through TakeAnswer, so the answer must
 * come right after the command that opened the window; any failure is a ScriptStop whose status
 * RunProgram returns.
 */
#include "game/platform/script/script_host.h"

#include <algorithm>
#include <fstream>

#include "game/base/files.h"
#include "game/base/format.h"
#include "game/platform/dialog.h"
#include "game/platform/encoding.h"
#include "game/platform/png.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

// Bounding box of two rectangles, where an empty one adds nothing: {0,0,10,10} and {5,5,10,10}
// give {0,0,15,15}.
Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts a rectangle to a width x height surface, and one lying wholly outside comes back with zero
// width or height. Example: {-5,10,20,20} on 640x480 gives {0,10,15,20}.
Rect Clip(const Rect& r, int width, int height) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(width, r.x + r.width), y1 = std::min(height, r.y + r.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// A transcript file that cannot be opened throws ScriptStop(2) from here. That is outside
// RunProgram's catch, so the code that builds the host has to handle it.
ScriptHost::ScriptHost(std::vector<ScriptCommand> script, ScriptHostOptions options)
    : script_(script.begin(), script.end()), options_(std::move(options)), transcript_(true) {
  windowWidth_ = options_.width;
  windowHeight_ = options_.height;
  // The client starts at the full window size because scrollBarsShown_ starts false.
  surface_.Resize(windowWidth_, windowHeight_);
  if (!options_.transcript.empty() && !transcript_.Open(options_.transcript))
    throw ScriptStop(2, "cannot write the transcript file " + options_.transcript.string());
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::Trace(const std::string& event) { transcript_.Line(event); }

// Only ScriptStop is caught here, so other exceptions, such as a failing std::stoi, pass on to the
// caller. A watching window that refuses a step returns 0 at once, and the rest of the script
// never runs.
int ScriptHost::RunProgram(const std::function<void()>& start) {
  try {
    start();
    PaintPending();
    if (show_ && !show_(surface_, now_)) return 0;
    while (!quit_ && !script_.empty()) {
      // This is a copy because pop_front destroys the front element that a reference would point
      // at, and Execute may pop further answers through TakeAnswer.
      const ScriptCommand c = script_.front();
      script_.pop_front();
      Execute(c);
      PaintPending();
      if (show_ && !show_(surface_, now_)) return 0;
    }
    // quit_ is also set when a watching window closes during a tick, and quitStatus_ then keeps
    // whatever value it already had.
    return quit_ ? quitStatus_ : 0;
  } catch (const ScriptStop& stop) {
    // The error goes to the transcript, where it is the last line, and to standard error.
    Trace("error " + QuoteTranscriptText(stop.what()));
    std::fprintf(stderr, "bogwaddle3: %s\n", stop.what());
    return stop.Status();
  }
}

// --- Painting -----------------------------------------------------------------------------

void ScriptHost::Invalidate(bool erase) {
  InvalidateRect({0, 0, surface_.Width(), surface_.Height()}, erase);
}

// The rectangle is clipped first so the accumulated region never reaches outside the surface, and
// a clipped-away rectangle leaves invalid_ untouched. Erasing fills black at once rather than at
// paint time, so the window paints over a cleared area.
void ScriptHost::InvalidateRect(const Rect& rect, bool erase) {
  const Rect r = Clip(rect, surface_.Width(), surface_.Height());
  if (r.Empty()) return;
  if (erase) surface_.FillRect(r, 0);  // the black background brush
  // While nothing is pending, the new rectangle replaces whatever stale region invalidRect_ still
  // holds.
  invalidRect_ = invalid_ ? Union(invalidRect_, r) : r;
  invalid_ = true;
}

void ScriptHost::PaintPending() {
  // A paint may hand the window to another screen (the map of an ended session gives way to
  // the statistics) and invalidate it again; that screen is painted at once too.
  for (int pass = 0; pass < 3 && invalid_ && window_; ++pass) {
    // invalid_ is cleared before OnPaint so that invalidations made during the paint queue another
    // pass. After three passes, anything still invalid waits for the next PaintPending call.
    invalid_ = false;
    const Rect update = invalidRect_;
    // The drawn-text list is reset for each pass, so a `texts` command lists only what the latest
    // paint drew.
    ClearDrawnTexts();
    window_->OnPaint(surface_, update);
  }
}

// Copies the old picture into a fresh surface shifted by (dx, dy), then erases and invalidates the
// strips left uncovered. With dx = 10 the first ten columns, {0, 0, 10, height}, are repainted;
// with dx = -10 the last ten, {width - 10, 0, 10, height}.
void ScriptHost::ScrollClient(int dx, int dy) {
  Surface moved(surface_.Width(), surface_.Height());
  moved.Blit(dx, dy, surface_.Width(), surface_.Height(), surface_, 0, 0);
  surface_ = std::move(moved);
  // The uncovered strips need painting.
  if (dx > 0) InvalidateRect({0, 0, dx, surface_.Height()}, true);
  if (dx < 0) InvalidateRect({surface_.Width() + dx, 0, -dx, surface_.Height()}, true);
  if (dy > 0) InvalidateRect({0, 0, surface_.Width(), dy}, true);
  if (dy < 0) InvalidateRect({0, surface_.Height() + dy, surface_.Width(), -dy}, true);
}

// Stores the outer window size; UpdateClientSize derives the client from it.
void ScriptHost::Resize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  UpdateClientSize();
}

// The client area is the window's inside less the scroll bars when they are shown.
void ScriptHost::UpdateClientSize() {
  const int bar = scrollBarsShown_ ? kScrollBarSize : 0;
  // Sizes smaller than the bar clamp to 0. The tests expect the default 640x480 window with bars
  // shown to give a 624x464 client.
  const int width = std::max(0, windowWidth_ - bar), height = std::max(0, windowHeight_ - bar);
  // An unchanged size returns before OnSize and the full erase-and-repaint.
  if (width == surface_.Width() && height == surface_.Height()) return;
  surface_.Resize(width, height);
  if (window_) window_->OnSize(width, height);
  Invalidate(true);  // the window class redraws on every resize
}

// --- Time ---------------------------------------------------------------------------------

void ScriptHost::SetTimer(int id, int periodMs) {
  Timer t;
  t.period = std::max(1, periodMs);
  t.due = now_ + t.period;
  t.order = ++timerOrder_;
  timers_[id] = t;
}

void ScriptHost::KillTimer(int id) { timers_.erase(id); }

// Moves the clock only. Timers that fall due meanwhile fire later through FireNextTimer, at the
// clock of that later moment.
void ScriptHost::Delay(int ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
}

// Fires the timer that is due first, if it is due at or before `limit`.
bool ScriptHost::FireNextTimer(uint64_t limit) {
  // Linear scan for the smallest due, with ties going to the smaller order.
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (next == timers_.end() || it->second.due < next->second.due ||
        (it->second.due == next->second.due && it->second.order < next->second.order))
      next = it;
  }
  if (next == timers_.end() || next->second.due > limit) return false;
  // The id is saved and the timer rescheduled before OnTimer, since the handler may kill or set
  // timers and change timers_ under the iterator.
  const int id = next->first;
  // A timer left late by idle or Delay fires at the current clock, not its own due time, and its
  // next due counts from there, so it fires once instead of catching up. Example: timers of 100
  // and 250 ms, then idle 1000. One tick fires the 100 ms timer at 1000 (next due 1100); the next
  // tick fires the 250 ms timer at 1000.
  now_ = std::max(now_, next->second.due);
  next->second.due = now_ + next->second.period;
  // A refired timer takes a new order number, so among timers due together it now comes after
  // those not yet refired.
  next->second.order = ++timerOrder_;
  if (window_) window_->OnTimer(id);
  PaintPending();
  // A window watching the script sees every tick (the fish swim, the clock runs); closing
  // it stops the script.
  if (show_ && !show_(surface_, now_)) {
    // Dropping show_ stops further calls, and quit_ ends Tick, Wait and the command loop. Quit is
    // not called, so no quit line is written and quitStatus_ is left as it was.
    show_ = nullptr;
    quit_ = true;
  }
  return true;
}

// Each tick fires the earliest timer however far ahead it lies, moving the clock to it. With no
// timer left, the run stops with status 2 and says which tick of how many failed.
void ScriptHost::Tick(int count) {
  for (int i = 0; i < count && !quit_; ++i)
    if (!FireNextTimer(UINT64_MAX))
      throw ScriptStop(2, Format("tick: no timer is running (tick %d of %d)", i + 1, count));
}

// Fires every firing due at or before now_ + ms, repeats included, then leaves the clock at
// exactly that target. Example: timers of 100 and 250 ms, three ticks (clock 250), then wait 300.
// The target is 550; firings happen at 300, 400, 500 (the 250 ms timer first, by its smaller
// order) and 500, and the clock ends at 550.
void ScriptHost::Wait(int ms) {
  const uint64_t target = now_ + static_cast<uint64_t>(ms);
  while (!quit_ && FireNextTimer(target)) {
  }
  now_ = std::max(now_, target);
}

// --- Script commands ----------------------------------------------------------------------

void ScriptHost::Execute(const ScriptCommand& c) {
  // The dereferenced name lookups and fixed word indexes rely on ParseScript having checked every
  // verb and its words, as its declaration says. Input events reach the window only when one is
  // attached, but the cursor is updated either way.
  const auto& a = c.args;
  auto num = [&](size_t i) { return std::stoi(a[i]); };
  if (c.verb == "key") {
    if (window_) window_->OnKeyDown(*KeyFromName(a[0]));
  } else if (c.verb == "pad") {
    PadPress(*PadButtonFromName(a[0]));
  } else if (c.verb == "axis") {
    PadAxisMove(*PadAxisFromName(a[0]), num(1));
  } else if (c.verb == "click") {
    cursor_ = {num(0), num(1)};
    if (window_) window_->OnLButtonUp(num(0), num(1));
  } else if (c.verb == "rclick") {
    cursor_ = {num(0), num(1)};
    if (window_) window_->OnRButtonUp(num(0), num(1));
  } else if (c.verb == "move") {
    cursor_ = {num(0), num(1)};
    if (window_) window_->OnMouseMove(num(0), num(1));
  } else if (c.verb == "tick") {
    // `tick` without a count fires one timer.
    Tick(a.empty() ? 1 : num(0));
  } else if (c.verb == "wait") {
    Wait(num(0));
  } else if (c.verb == "idle") {
    Delay(num(0));  // the time a player took: timers that fall due meanwhile fire late
  } else if (c.verb == "seed") {
    // Read before the game starts (the run's seed).
  } else if (c.verb == "scroll") {
    // The optional third word is the position and is 0 when left out. Any first word other than h
    // scrolls the vertical bar.
    const int pos = a.size() > 2 ? num(2) : 0;
    if (window_)
      window_->OnScroll(a[0] == "h" ? ScrollAxis::kHorizontal : ScrollAxis::kVertical,
                        *ScrollActionFromName(a[1]), pos);
  } else if (c.verb == "close") {
    if (window_) window_->OnClose();
  } else if (c.verb == "resize") {
    Resize(num(0), num(1));
  } else if (c.verb == "screenshot") {
    // Pending paints are done first so the image matches what the window would show now.
    PaintPending();
    std::string error;
    if (!WritePng(surface_, a[0], &error))
      throw ScriptStop(2, Format("line %d: cannot write %s: %s", c.line, a[0].c_str(), error.c_str()));
  } else if (c.verb == "texts") {
    // As with screenshots, the list comes from the paint just done.
    PaintPending();
    WriteTexts(a[0]);
  } else {
    // menu, msgbox, dialog, file: answers with no window waiting for them.
    throw ScriptStop(2, Format("line %d: \"%s\" answers a window, but none is open", c.line, c.text.c_str()));
  }
}

// Writes one line per text the last paint drew: position, size, quoted text, font, points, bold
// and colour. The test window's "Hi" at (5, 5) gives a line starting "5,5 ".
void ScriptHost::WriteTexts(const std::filesystem::path& path) {
  std::string out;
  for (const auto& t : DrawnTexts()) {
    out += Format("%d,%d %dx%d %s font=\"%s\" size=%d%s colour=%d,%d,%d\n", t.x, t.y, t.width, t.height,
                  QuoteTranscriptText(t.text).c_str(), t.font.c_str(), t.points, t.bold ? " bold" : "",
                  RedOf(t.colour), GreenOf(t.colour), BlueOf(t.colour));
  }
  std::string error;
  if (!WriteFileAtomically(path, out, &error))
    throw ScriptStop(2, "cannot write " + path.string() + ": " + error);
}

ScriptCommand ScriptHost::TakeAnswer(const char* verb, const std::string& window) {
  PaintPending();  // the screen behind the window is up to date
  // Screenshots and text lists may be taken while the window is open: they show the
  // screen behind it.
  // A message box leaves the window behind it scrollable, as the real window does.
  while (!script_.empty() && (script_.front().verb == "texts" || script_.front().verb == "screenshot" ||
                              (script_.front().verb == "scroll" && std::string(verb) == "msgbox"))) {
    // Screenshots and text lists, plus scrolls behind a message box, run through Execute and are
    // used up before the answer is looked for.
    const ScriptCommand look = script_.front();
    script_.pop_front();
    Execute(look);
  }
  // Anything else at the front, or the end of the script, stops the run with status 3 and names
  // what was found instead.
  if (script_.empty() || script_.front().verb != verb) {
    const std::string next =
        script_.empty() ? std::string("the end of the script")
                        : Format("line %d \"%s\"", script_.front().line, script_.front().text.c_str());
    throw ScriptStop(3, window + " is not answered by the script (found " + next + ")");
  }
  ScriptCommand current = script_.front();
  script_.pop_front();
  return current;
}

// --- Modal windows ------------------------------------------------------------------------

int ScriptHost::TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) {
  const std::string what = TranscriptWriter::MenuWhat(menu, clientX, clientY);
  const ScriptCommand c = TakeAnswer("menu", what);
  int id = 0;
  // "none" answers with 0, meaning no item was chosen. Any other number must be an item of the
  // menu, and 0 is never accepted as an item.
  if (c.args[0] != "none") {
    id = std::stoi(c.args[0]);
    const bool present = std::any_of(menu.items.begin(), menu.items.end(),
                                     [&](const MenuItem& m) { return m.id == id && id != 0; });
    if (!present)
      throw ScriptStop(3, Format("line %d: menu %s has no item %d", c.line, menu.name.c_str(), id));
  }
  transcript_.MenuAnswer(what, id);
  return id;
}

MsgAnswer ScriptHost::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                                 MsgIcon icon) {
  // The answer word must match one of the names this button set offers. For an OK/Cancel box,
  // "yes" stops the run with status 3.
  const TranscriptButtons set = TranscriptButtonsOf(buttons);
  const std::string what = TranscriptWriter::MessageBoxWhat(text, caption, buttons, icon);
  ++modalDepth_;
  const ScriptCommand c = TakeAnswer("msgbox", what);
  --modalDepth_;
  for (const auto& [name, answer] : set.answers) {
    if (c.args[0] == name) {
      Trace(what + " -> " + name);
      return answer;
    }
  }
  throw ScriptStop(3,
                   Format("line %d: \"%s\" is not a button of %s", c.line, c.args[0].c_str(), what.c_str()));
}

// Each word is ID=VALUE and the words apply in order, so a later word for the same control
// overrides an earlier one. An id the dialog lacks stops the run with status 3.
void ScriptHost::ApplyDialogValues(DialogModel& dialog, const ScriptCommand& c, size_t first) {
  for (size_t i = first; i < c.args.size(); ++i) {
    const std::string& word = c.args[i];
    const size_t eq = word.find('=');
    const int id = std::stoi(word.substr(0, eq));
    const std::string value = word.substr(eq + 1);
    Control* control = dialog.Find(id);
    if (!control)
      throw ScriptStop(3, Format("line %d: dialog %d has no control %d", c.line, dialog.Id(), id));
    switch (control->kind) {
      // Edit text arrives as UTF-8 and is stored as cp1252.
      case ControlKind::kEdit: dialog.SetText(id, Utf8ToCp1252(value)); break;
      case ControlKind::kCheck:
      // Any value but "0" checks the box or radio.
      case ControlKind::kRadio: dialog.SetChecked(id, value != "0"); break;
      case ControlKind::kList: {
        std::vector<int> indexes;
        // "none" or an empty value clears the selection; otherwise the value is comma-separated
        // line indexes, each from 0 to the line count minus one. Example: "0,2" on three lines
        // selects {0, 2}, while "0,5" or a trailing comma ("0,") stops the run, an empty part
        // counting as no line.
        if (value != "none" && !value.empty()) {
          size_t pos = 0;
          while (pos <= value.size()) {
            const size_t comma = value.find(',', pos);
            const std::string part =
                value.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            const auto n = part.empty() ? std::nullopt : std::optional<int>(std::atoi(part.c_str()));
            if (!n || *n < 0 || *n >= static_cast<int>(control->items.size()))
              throw ScriptStop(3, Format("line %d: list %d has no line %s", c.line, id, part.c_str()));
            indexes.push_back(*n);
            if (comma == std::string::npos) break;
            pos = comma + 1;
          }
        }
        // A single-selection list takes at most one index.
        if (!control->multiple && indexes.size() > 1)
          throw ScriptStop(3, Format("line %d: list %d takes one selection", c.line, id));
        dialog.SetSelections(id, indexes);
        break;
      }
      default:
        throw ScriptStop(3,
                         Format("line %d: control %d of dialog %d takes no value", c.line, id, dialog.Id()));
    }
  }
}

// `dialog show`: every control of the open dialog with its text, value and state, one
// transcript line each, so that a script can check what the dialog offers.
void ScriptHost::ShowDialog(const DialogModel& dialog, const std::string& what) {
  // Property sheets list their pages first, by index and id, and only then does each control carry
  // page=. Texts are converted from cp1252 to UTF-8 before quoting.
  Trace(what + " show");
  const std::string prefix = Format("dialog %d show ", dialog.Id());
  auto quoted = [](const std::string& text) { return QuoteTranscriptText(Cp1252ToUtf8(text)); };
  if (dialog.IsPropertySheet()) {
    const auto& pages = dialog.Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      Trace(prefix + Format("page %zu dialog %d ", i, pages[i].id) + quoted(pages[i].caption));
  }
  for (const Control& c : dialog.Controls()) {
    const std::string page = dialog.IsPropertySheet() ? Format(" page=%d", c.page) : std::string();
    switch (c.kind) {
      case ControlKind::kStatic:
        Trace(prefix + Format("static %d", c.id) + page + " " + quoted(c.text));
        break;
      case ControlKind::kGroup: Trace(prefix + Format("group %d", c.id) + page + " " + quoted(c.text)); break;
      case ControlKind::kEdit:
        Trace(prefix + Format("edit %d", c.id) + page + " " + quoted(c.text) + " value=" + quoted(c.value));
        break;
      case ControlKind::kRadio:
      case ControlKind::kCheck:
        Trace(prefix + Format("%s %d", c.kind == ControlKind::kRadio ? "radio" : "check", c.id) + page + " " +
              quoted(c.text) + (c.checked ? " checked" : ""));
        break;
      case ControlKind::kList:
        // A list prints a header with its line count, then one line per entry, marked when
        // selected.
        Trace(prefix + Format("list %d", c.id) + page + Format(" lines=%zu", c.items.size()) +
              (c.multiple ? " multiple" : ""));
        for (size_t i = 0; i < c.items.size(); ++i) {
          const bool selected =
              std::find(c.selected.begin(), c.selected.end(), static_cast<int>(i)) != c.selected.end();
          Trace(prefix + Format("list %d line %zu ", c.id, i) + quoted(c.items[i]) +
                (selected ? " selected" : ""));
        }
        break;
      case ControlKind::kButton:
        Trace(prefix + Format("button %d", c.id) + page + " " + quoted(c.text));
        break;
    }
  }
}

// A dialog keeps taking answers until a press closes it, and `show` lists the dialog and waits for
// another answer. `ok` and `cancel` press kIdOk or kIdCancel with values from word 1; `press ID`
// presses that button with values from word 2. Values are set before the press, and Press gets
// this host, so it may open a message box whose answer comes next. An outcome that does not close,
// such as a range check refusing a value, asks for the next `dialog` answer.
DialogResult ScriptHost::RunDialog(DialogModel& dialog) {
  const std::string what = TranscriptWriter::DialogWhat(dialog);
  for (;;) {
    ++modalDepth_;
    const ScriptCommand c = TakeAnswer("dialog", what);
    --modalDepth_;
    if (c.args[0] == "show") {
      ShowDialog(dialog, what);
      continue;
    }
    int button = kIdOk;
    size_t first = 1;
    if (c.args[0] == "cancel") button = kIdCancel;
    if (c.args[0] == "press") {
      button = std::stoi(c.args[1]);
      first = 2;
      const Control* b = dialog.Find(button);
      if (!b || b->kind != ControlKind::kButton)
        throw ScriptStop(3, Format("line %d: dialog %d has no button %d", c.line, dialog.Id(), button));
      // Only buttons other than OK and Cancel get their own press line; those two appear in the
      // closing line.
      if (button != kIdOk && button != kIdCancel) Trace(what + " press " + std::to_string(button));
    }
    ApplyDialogValues(dialog, c, first);
    const ButtonOutcome outcome = dialog.Press(*this, button);
    if (outcome == ButtonOutcome::kCloseOk) {
      Trace(what + " -> ok");
      return DialogResult::kOk;
    }
    if (outcome == ButtonOutcome::kCloseCancel) {
      Trace(what + " -> cancel");
      return DialogResult::kCancel;
    }
  }
}

// `cancel` gives no path. Any other word gets the spec's default extension ("ann" with "*.C3"
// becomes ann.c3). The transcript keeps that relative name, and the caller gets it made absolute
// against the current directory.
std::optional<std::filesystem::path> ScriptHost::FileDialog(const FileDialogSpec& spec) {
  const std::string what = TranscriptWriter::FileWhat(spec);
  ++modalDepth_;
  const ScriptCommand c = TakeAnswer("file", what);
  --modalDepth_;
  if (c.args[0] == "cancel") {
    transcript_.FileAnswer(what, nullptr);
    return std::nullopt;
  }
  const std::filesystem::path path = WithDefaultExtension(c.args[0], spec);
  transcript_.FileAnswer(what, &path);
  return std::filesystem::absolute(path);
}

// Busy text is only recorded in the transcript.
void ScriptHost::ShowBusy(const std::string& text) { transcript_.Busy(text); }

// --- Sound, desktop, scroll bars, cursor --------------------------------------------------

void ScriptHost::PlaySound(const std::filesystem::path& file, bool loop) { transcript_.Sound(file, loop); }
// Sounds, tones and opened documents are only recorded in the transcript.
void ScriptHost::StopSounds() { transcript_.SoundStop(); }
void ScriptHost::Tone(int hz, int ms) { transcript_.Tone(hz, ms); }
void ScriptHost::StopTones() { transcript_.ToneStop(); }
void ScriptHost::OpenDocument(const std::filesystem::path& file) { transcript_.ShellOpen(file); }

// Only a change is recorded. The client then shrinks or grows by the bar size through
// UpdateClientSize, which tells the window and repaints it.
void ScriptHost::ShowScrollBars(bool show) {
  if (show == scrollBarsShown_) return;
  scrollBarsShown_ = show;
  transcript_.ScrollBars(show);
  UpdateClientSize();
}

void ScriptHost::SetScrollRange(ScrollAxis axis, int max) { transcript_.ScrollRange(axis, max); }
void ScriptHost::SetScrollPos(ScrollAxis axis, int pos) { transcript_.ScrollPos(axis, pos); }
// The shape is kept because PadAxisMove treats the left stick as cross-hair movement only while it
// is kCross.
void ScriptHost::SetCursorShape(CursorShape shape) {
  transcript_.Cursor(shape);
  cursorShape_ = shape;
}

// A gamepad button: the key of the action the game's own layout binds it to (a script
// plays the same everywhere, whatever a player bound).
void ScriptHost::PadPress(PadButton button) {
  // Built once, on first use. A button the default layout binds to nothing sends no key.
  static const Controls defaults;
  if (const auto key = defaults.KeyFor(button); key && window_) window_->OnKeyDown(*key);
}

// A stick or trigger moved to a value: a trigger pulled past half way presses it; the
// left stick moves the cross-hair while the game aims (an arrow's 16 pixels at full tilt)
// and is a d-pad press elsewhere once pushed past half way.
void ScriptHost::PadAxisMove(PadAxis axis, int value) {
  // Triggers press their button only when pulled past kPadAxisPress; smaller pulls do nothing.
  if (axis == PadAxis::kLeftTrigger || axis == PadAxis::kRightTrigger) {
    if (value > kPadAxisPress)
      PadPress(axis == PadAxis::kLeftTrigger ? PadButton::kLeftTrigger : PadButton::kRightTrigger);
    return;
  }
  const bool across = axis == PadAxis::kLeftX;
  if (cursorShape_ == CursorShape::kCross) {
    // Integer division truncates toward zero: 32767 gives 16, -16384 gives -8 and 15000 gives 7.
    // Any magnitude below 2048 gives 0 and moves nothing.
    const int step = value * 16 / 32767;
    if (step == 0) return;
    (across ? cursor_.x : cursor_.y) += step;
    if (window_) window_->OnMouseMove(cursor_.x, cursor_.y);
    return;
  }
  // Outside aiming, a push past kPadAxisPress either way is one d-pad press, with positive values
  // meaning right or down.
  if (value > kPadAxisPress) PadPress(across ? PadButton::kDpadRight : PadButton::kDpadDown);
  if (value < -kPadAxisPress) PadPress(across ? PadButton::kDpadLeft : PadButton::kDpadUp);
}

// Only the first call counts: its status is kept and recorded once, and later calls are ignored.
void ScriptHost::Quit(int status) {
  if (quit_) return;
  quit_ = true;
  quitStatus_ = status;
  transcript_.Quit(status);
}

}  // namespace b3
