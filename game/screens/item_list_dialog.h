#pragma once

#include <optional>
#include <string>

#include "game/data/item_list.h"
#include "game/platform/host.h"

// The two small dialogs through which the player picks tackle: the category list
// ("Select Item Category", dialog 132) and the item list ("Select Item", dialog 136),
// used by the store, the inventory and the rig editor.
namespace b3 {

// Dialog 132 with `preselected` selected (-1: none). Nothing when the player pressed
// "Close"; otherwise the selected line, -1 when none is.
std::optional<int> RunCategoryList(Host& host, CategoryListMode mode, int preselected);

// Dialog 136 with `preselected` selected (-1: none). Nothing on Cancel; otherwise the
// selected line, -1 when none is.
std::optional<int> RunItemList(Host& host, const ItemListContent& content, int preselected,
                               const std::string& caption = "Select Item");

}  // namespace b3
