#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/platform/transcript.h"
#include "game/platform/window_handler.h"

namespace b3 {

// One line of a game script: a verb and its words. Words may be double-quoted to hold
// spaces ("file \"my fish/ann.c3\""); `#` outside quotes starts a comment.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;  // the line as written, for messages
};

// A script that cannot be run: the message names the line.
class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole script and checks every command's verb and words.
std::vector<ScriptCommand> ParseScript(const std::string& text);

// The seed a script names with `seed N` (a recorded game starts with it), if any.
std::optional<uint32_t> ScriptSeed(const std::vector<ScriptCommand>& script);

// The words of `scroll`: lineup, linedown, pageup, pagedown, track, position, top, bottom.
std::optional<ScrollAction> ScrollActionFromName(const std::string& name);
const char* ScrollActionName(ScrollAction action);

// What ends a script run early: the exit status and why.
// 3: a modal window that the script does not answer; 2: a command that cannot be run.
class ScriptStop : public std::runtime_error {
 public:
  ScriptStop(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

}  // namespace b3
