/*
 * Gives screens their default right click and picks the screen for a mode by the narrowest
 * matching range.
 */
#include "game/core/screen_handler.h"

namespace b3 {

void ScreenHandler::RightClick(ScreenContext& context, int x, int y) {
  if (const auto popup = Popup(context.Mode())) context.shell.ShowPopupMenu(*popup, x, y);
}

void ScreenTable::Add(mode::ModeRange range, std::shared_ptr<ScreenHandler> screen) {
  rows_.push_back({range, std::move(screen)});
}

ScreenHandler* ScreenTable::Find(GameMode mode) const {
  const Row* best = nullptr;
  for (const Row& row : rows_)
    if (row.range.Contains(mode) && (!best || row.range.Size() < best->range.Size())) best = &row;
  return best ? best->screen.get() : nullptr;
}

}  // namespace b3
