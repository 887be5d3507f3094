/*
 * Runs the "View Records" screen. Start opens a viewer over the records file in the host's data
 * directory and shows its first table. Each key that is not a scroll key moves to the next table,
 * which sets the game mode from that table's category. Once NextRecordsTable returns false, the
 * viewer is dropped, and Paint and Key then do nothing until Start runs again.
 */
#include "game/compete/records_screen.h"

#include "game/compete/text_view.h"
#include "game/data/records_file.h"

namespace b3 {

void RecordsScreen::Start(ScreenContext& context) {
  viewer_ = OpenRecordsView(context.shell, RecordsFilePath(context.host().DataDir()));
  if (viewer_) Next(context);
}

void RecordsScreen::Next(ScreenContext& context) {
  if (!NextRecordsTable(context.shell, *viewer_, context.catalogue.species, context.catalogue.items)) {
    viewer_.reset();
    return;
  }
  // The mode number follows the shown table's category. Invalidate asks for a repaint with the
  // viewer's new lines.
  context.shell.SetGameMode(mode::Records(static_cast<int>(viewer_->choice.category)));
  context.shell.Invalidate();
}

void RecordsScreen::Paint(ScreenContext& context, Surface& surface) {
  if (!viewer_) return;
  PaintTextLines(surface, viewer_->lines, context.shell.ScrollPos(ScrollAxis::kHorizontal),
                 context.shell.ScrollPos(ScrollAxis::kVertical));
}

void RecordsScreen::Key(ScreenContext& context, const KeyEvent& key) {
  if (!viewer_) return;
  if (const auto scroll = ScrollKey(key)) {
    context.shell.ScrollView(scroll->axis, scroll->action);
  } else {
    Next(context);
  }
}

std::shared_ptr<RecordsScreen> RegisterRecordsScreen(ScreenTable& screens) {
  auto screen = std::make_shared<RecordsScreen>();
  screens.Add(mode::kRecordsModes, screen);
  return screen;
}

}  // namespace b3
