#pragma once

#include <memory>

#include "game/compete/records_viewer.h"
#include "game/core/screen_handler.h"

namespace b3 {

// Modes 700-899: "View Records", one table of the records file at a time (700 + its category).
class RecordsScreen : public ScreenHandler {
 public:
  // Command 32773: reads the records file and asks for the first table.
  void Start(ScreenContext& context);

  void Paint(ScreenContext& context, Surface& surface) override;
  // The scroll keys scroll the table; any other key asks for the next one.
  void Key(ScreenContext& context, const KeyEvent& key) override;

 private:
  void Next(ScreenContext& context);

  std::unique_ptr<RecordsViewer> viewer_;
};

// Adds the records view's screen; the command that opens it calls Start.
std::shared_ptr<RecordsScreen> RegisterRecordsScreen(ScreenTable& screens);

}  // namespace b3
