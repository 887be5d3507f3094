#pragma once

// "View Records": the records file's two sets held while the view is open, a category
// dialog between the tables.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/compete/records_view.h"
#include "game/core/game_shell.h"
#include "game/data/records.h"

namespace b3 {

struct RecordsViewer {
  std::unique_ptr<RecordsSets> sets;
  RecordsViewChoice choice;
  std::vector<std::string> lines;  // the table shown
  GameMode previousMode{};         // where "Exit Records" returns to
};

// Shows the scroll bars and reads both sets (with the "One moment..." box). Nothing, after
// "Error loading records file!", when they cannot be read: the view is not entered.
std::unique_ptr<RecordsViewer> OpenRecordsView(GameShell& shell, const std::filesystem::path& recordsFile);

// Dialog 133 "Select Records Category" (and dialog 134 "Select Species" for the Biggest of a
// Species): the choice, or nothing for "Exit Records".
std::optional<RecordsViewChoice> ChooseRecordsTable(GameShell& shell, const BaseSpeciesTable& species);

// The category dialog, then the chosen table in the view; true while the view stays open.
// "Exit Records" releases the sets, hides the scroll bars and returns to the remembered mode.
bool NextRecordsTable(GameShell& shell, RecordsViewer& viewer, const BaseSpeciesTable& species,
                      const ItemTable& items);

}  // namespace b3
