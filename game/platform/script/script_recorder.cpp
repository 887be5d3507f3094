/*
 * Writes a game as a text script, one line per recorded event, after Open has written a header
 * comment and the seed. Timer ticks are only counted in ticks_; every other event first calls
 * FlushTicks, so a run of ticks becomes one `tick N` line placed before the event that ended it.
 * Each line is flushed as it is written. While no file is open, Line and Tick do nothing, so every
 * recording call is harmless.
 */
#include "game/platform/script/script_recorder.h"

#include <algorithm>

#include "game/base/format.h"
#include "game/platform/encoding.h"
#include "game/platform/script/script.h"
#include "game/platform/transcript.h"

namespace b3 {

// Only `"` and `\` get a backslash; every other byte is copied as is, so a"b becomes "a\"b".
std::string QuoteScriptWord(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The ticks still counted are written before closing, or a game ending on ticks would lose them.
ScriptRecorder::~ScriptRecorder() {
  if (!file_) return;
  FlushTicks();
  std::fclose(file_);
}

bool ScriptRecorder::Open(const std::filesystem::path& path, uint32_t seed) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  Line("# A game recorded in the window: play it with  bogwaddle3 --headless --script FILE");
  Line(Format("seed %u", seed));
  return true;
}

void ScriptRecorder::Line(const std::string& line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", line.c_str());
  std::fflush(file_);
}

// Three Tick calls and then a Key give `tick 3` followed by the key line; a single tick is written
// as a bare `tick`.
void ScriptRecorder::FlushTicks() {
  if (ticks_ == 0) return;
  const int n = ticks_;
  ticks_ = 0;
  Line(n == 1 ? "tick" : Format("tick %d", n));
}

void ScriptRecorder::Idle(uint64_t ms) {
  if (ms == 0 || !file_) return;
  FlushTicks();
  // A script number has at most nine digits: a very long pause is written in parts.
  for (; ms > 0; ms -= std::min<uint64_t>(ms, 999999999))
    Line(Format("idle %llu", static_cast<unsigned long long>(std::min<uint64_t>(ms, 999999999))));
}

void ScriptRecorder::Tick() {
  if (file_) ++ticks_;
}

void ScriptRecorder::Key(const KeyEvent& key) {
  FlushTicks();
  Line("key " + KeyName(key));
}

void ScriptRecorder::Pad(const char* button) {
  FlushTicks();
  Line(std::string("pad ") + button);
}

void ScriptRecorder::Mouse(const char* verb, int x, int y) {
  FlushTicks();
  Line(Format("%s %d %d", verb, x, y));
}

void ScriptRecorder::Scroll(ScrollAxis axis, ScrollAction action, int pos) {
  FlushTicks();
  // Only the thumb actions carry a position; the others are written without one.
  const bool thumb = action == ScrollAction::kThumbTrack || action == ScrollAction::kThumbPosition;
  Line(Format("scroll %s %s", axis == ScrollAxis::kHorizontal ? "h" : "v", ScrollActionName(action)) +
       (thumb ? Format(" %d", pos) : std::string()));
}

void ScriptRecorder::Resize(int width, int height) {
  FlushTicks();
  Line(Format("resize %d %d", width, height));
}

void ScriptRecorder::Close() {
  FlushTicks();
  Line("close");
}

void ScriptRecorder::Menu(int id) {
  FlushTicks();
  // Id 0 is written as `menu none`.
  Line(id ? Format("menu %d", id) : std::string("menu none"));
}

void ScriptRecorder::MessageBox(MsgButtons buttons, MsgAnswer answer) {
  FlushTicks();
  // One line for each button name whose answer matches; if none matches, nothing is written.
  for (const auto& [name, a] : TranscriptButtonsOf(buttons).answers)
    if (a == answer) Line(std::string("msgbox ") + name);
}

void ScriptRecorder::Dialog(const DialogModel& dialog, int button) {
  FlushTicks();
  std::string line = button == kIdOk       ? "dialog ok"
                     : button == kIdCancel ? "dialog cancel"
                                           : Format("dialog press %d", button);
  // Edits are converted to UTF-8 and quoted, checks become 0 or 1, and only the checked radio
  // button appears. Lists give their selected indices joined by commas, or `none`, e.g. ` 7=2,5`.
  // Other kinds add nothing.
  for (const Control& c : dialog.Controls()) {
    switch (c.kind) {
      case ControlKind::kEdit: line += Format(" %d=", c.id) + QuoteScriptWord(Cp1252ToUtf8(c.value)); break;
      case ControlKind::kCheck: line += Format(" %d=%d", c.id, c.checked ? 1 : 0); break;
      case ControlKind::kRadio:
        if (c.checked) line += Format(" %d=1", c.id);
        break;
      case ControlKind::kList: {
        std::string lines;
        for (int i : c.selected) lines += (lines.empty() ? "" : ",") + std::to_string(i);
        line += Format(" %d=", c.id) + (lines.empty() ? std::string("none") : lines);
        break;
      }
      default: break;
    }
  }
  Line(line);
}

void ScriptRecorder::File(const std::filesystem::path* chosen) {
  FlushTicks();
  // A null path means the choice was cancelled.
  Line(chosen ? "file " + QuoteScriptWord(chosen->string()) : std::string("file cancel"));
}

}  // namespace b3
