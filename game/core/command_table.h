#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/core/screen_handler.h"

namespace b3 {

// The menu commands (32771-32792) by identifier: what each one does, with the screen
// context of the window. A command nobody has added does nothing.
class CommandTable {
 public:
  using Command = std::function<void(ScreenContext&)>;

  // Adds (or replaces) the command `id`.
  void Add(int id, Command command);
  // Carries out command `id`; false when there is no such command.
  bool Run(int id, ScreenContext& context) const;

  // A command of a part of the game not built yet: it says so ("… is not available in this
  // version of the game yet.") and does nothing else.
  static Command NotAvailable(std::string what);

 private:
  std::map<int, Command> commands_;
};

}  // namespace b3
