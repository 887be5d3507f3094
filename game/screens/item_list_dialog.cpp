/*
 * Builds and runs the two list dialogs. The category list has OK and Close buttons. The item list
 * shows a read-only header above its lines, in the fixed-width 8-point Courier New, so that the
 * text lines up in columns. Both return nothing unless the dialog ends with OK, and otherwise
 * return the list's current selection.
 */
#include "game/screens/item_list_dialog.h"

#include "game/platform/dialog.h"

namespace b3 {

namespace {

constexpr int kCategoryListControl = 1007;
constexpr int kItemListControl = 1333;
constexpr int kItemHeaderControl = 1334;

}  // namespace

std::optional<int> RunCategoryList(Host& host, CategoryListMode mode, int preselected) {
  DialogModel d(132, "Select Item Category");
  d.AddList(kCategoryListControl, CategoryListEntries(mode), false);
  d.SetSelection(kCategoryListControl, preselected);
  d.AddButton(kIdOk, "OK");
  d.AddButton(kIdCancel, "Close");
  if (host.RunDialog(d) != DialogResult::kOk) return std::nullopt;
  return d.Selection(kCategoryListControl);
}

std::optional<int> RunItemList(Host& host, const ItemListContent& content, int preselected,
                               const std::string& caption) {
  DialogModel d(136, caption);
  d.font = Font::CourierNew(8);
  d.AddTextEdit(kItemHeaderControl, "", content.header, 0).readOnly = true;
  d.AddList(kItemListControl, content.lines, false);
  d.SetSelection(kItemListControl, preselected);
  d.AddOkCancel();
  if (host.RunDialog(d) != DialogResult::kOk) return std::nullopt;
  return d.Selection(kItemListControl);
}

}  // namespace b3
