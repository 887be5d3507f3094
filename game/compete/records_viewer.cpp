/*
 * Loads the records file into a viewer that holds both records sets while the view is open, then
 * builds one records table at a time into the view. OpenRecordsView must run first. It remembers
 * the game mode and shows the scroll bars. Each NextRecordsTable call then runs the category
 * dialog (and, for Biggest of a Species, the species dialog) and replaces viewer.lines with the
 * chosen table. It sizes the scroll area to that table. Exit Records releases the sets and
 * restores the remembered mode.
 */
#include "game/compete/records_viewer.h"

#include <algorithm>

#include "game/compete/text_view.h"
#include "game/data/records_file.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

// Control ids in dialogs 133 and 134. kAllWorlds is both the "All" radio's id and the group id of
// both radios, so CheckedRadio(kAllWorlds) answers with whichever of the two is set.
constexpr int kCategoryList = 1008;
constexpr int kAllWorlds = 1009;
constexpr int kEligibleWorlds = 1010;
constexpr int kSpeciesList = 1011;

// Dialog 134: Cancel means species 0.
int ChooseBaseSpecies(GameShell& shell, const BaseSpeciesTable& species) {
  DialogModel d(134, "Select Species");
  std::vector<std::string> names;
  for (const auto& s : species) names.push_back(s.name);
  // The first species is preselected, so OK without touching the list picks species 0.
  d.AddList(kSpeciesList, names, false).selected = {0};
  d.AddOkCancel();
  if (shell.host().RunDialog(d) != DialogResult::kOk) return 0;
  // A negative selection is lifted to 0, so it gives the same species as Cancel.
  return std::max(0, d.Selection(kSpeciesList));
}

}  // namespace

// On success the caller owns the viewer; its sets stay loaded until Exit Records in
// NextRecordsTable.
std::unique_ptr<RecordsViewer> OpenRecordsView(GameShell& shell, const std::filesystem::path& recordsFile) {
  shell.ShowScrollBars(true);
  auto viewer = std::make_unique<RecordsViewer>();
  // Taken before the records view changes the mode, so Exit Records can return here.
  viewer->previousMode = shell.GameMode();
  viewer->sets = std::make_unique<RecordsSets>();
  // The busy box is hidden before either outcome, so the error message never appears under it.
  shell.host().ShowBusy("One moment...");
  const RecordsResult loaded = LoadRecords(recordsFile, *viewer->sets);
  shell.host().HideBusy();
  if (loaded != RecordsResult::kOk) {
    shell.Message("Error loading records file!", MsgButtons::kOk, MsgIcon::kStop);
    // The scroll bars shown above are hidden again because no view is entered.
    shell.ShowScrollBars(false);
    return nullptr;
  }
  return viewer;
}

std::optional<RecordsViewChoice> ChooseRecordsTable(GameShell& shell, const BaseSpeciesTable& species) {
  DialogModel d(133, "Select Records Category");
  std::vector<std::string> names;
  for (int c = 0; c < kRecordsCategoryCount; ++c)
    names.push_back(RecordsCategoryName(static_cast<RecordsCategory>(c)));
  // A category's list position is its enum value, counted from 0.
  d.AddList(kCategoryList, names, false).selected = {0};
  d.AddGroup(0, "At Worlds");
  d.AddRadio(kAllWorlds, kAllWorlds, "All", true);
  d.AddRadio(kEligibleWorlds, kAllWorlds, "Eligible", false);
  d.AddOk();
  // Exit Records carries the cancel id, so it ends the dialog without kOk and yields nullopt.
  d.AddButton(kIdCancel, "Exit Records");
  if (shell.host().RunDialog(d) != DialogResult::kOk) return std::nullopt;
  RecordsViewChoice choice;
  // The clamp keeps any selection inside the enum, e.g. -1 becomes the first category.
  choice.category =
      static_cast<RecordsCategory>(std::clamp(d.Selection(kCategoryList), 0, kRecordsCategoryCount - 1));
  choice.eligible = d.CheckedRadio(kAllWorlds) == kEligibleWorlds;
  // Only this category asks for a species; otherwise choice.species keeps its default.
  if (choice.category == RecordsCategory::kBiggestOfSpecies)
    choice.species = ChooseBaseSpecies(shell, species);
  return choice;
}

bool NextRecordsTable(GameShell& shell, RecordsViewer& viewer, const BaseSpeciesTable& species,
                      const ItemTable& items) {
  const auto choice = ChooseRecordsTable(shell, species);
  if (!choice) {
    // Clearing the sets and lines here leaves the viewer empty, so it cannot be drawn again after
    // the view has closed.
    viewer.sets.reset();
    viewer.lines.clear();
    shell.SetScrollContent(4, 2);  // the window's own content size again
    shell.ShowScrollBars(false);
    shell.SetGameMode(viewer.previousMode);
    shell.Invalidate();
    return false;
  }
  viewer.choice = *choice;
  // The Eligible radio picks the eligible-worlds set; otherwise the all-worlds set is used.
  const RecordsSet& set = (*viewer.sets)[choice->eligible ? kEligibleWorldsSet : kAllWorldsSet];
  viewer.lines = RecordsViewLines(set, *choice, species, items);
  // The scroll height is one row more than the table, e.g. 20 lines give 21 rows.
  shell.SetScrollContent(TextColumns(viewer.lines), static_cast<int>(viewer.lines.size()) + 1);
  // A new table opens at its top-left corner, not where the last one was scrolled to.
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical})
    if (shell.ScrollPos(axis) != 0) shell.ScrollView(axis, ScrollAction::kTop);
  shell.Invalidate();
  return true;
}

}  // namespace b3
