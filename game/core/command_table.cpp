/*
 * Maps menu command identifiers to callables that act on a ScreenContext; Run reports whether a
 * command was found and run.
 */
#include "game/core/command_table.h"

namespace b3 {

void CommandTable::Add(int id, Command command) { commands_[id] = std::move(command); }

bool CommandTable::Run(int id, ScreenContext& context) const {
  const auto it = commands_.find(id);
  if (it == commands_.end()) return false;
  it->second(context);
  return true;
}

CommandTable::Command CommandTable::NotAvailable(std::string what) {
  // The text is moved into the lambda, so the command keeps its own copy for as long as it exists.
  return [what = std::move(what)](ScreenContext& context) { context.shell.NotAvailable(what); };
}

}  // namespace b3
