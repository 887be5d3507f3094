/*
 * Runs a change of world. A list dialog picks a world file, which is loaded and checked against
 * the identity expected for its list slot. Every paying player must then afford the price before a
 * yes/no question is asked. Only after a yes is records eligibility set, the price deducted from
 * each player, the current world replaced and, outside tournaments, the first player's saved world
 * updated. Every earlier refusal or failure returns kStayed with the world and all money
 * untouched.
 */
#include "game/explore/world_travel.h"

#include "game/base/format.h"
#include "game/data/world_file.h"
#include "game/data/world_list.h"
#include "game/data/world_value.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

constexpr int kWorldListBox = 1038;
constexpr int kWrongIdentity = 55;
constexpr const char* kNoWorld = "nowoild";

// Dialog 140: the line chosen, or -1.
int ChooseWorld(Host& host) {
  DialogModel d(140, "Choose World");
  std::vector<std::string> names;
  for (const WorldListEntry& w : kWorldList) names.emplace_back(w.name);
  d.AddList(kWorldListBox, names, false);
  d.AddOkCancel();
  if (host.RunDialog(d) != DialogResult::kOk) return -1;
  const int line = d.Selection(kWorldListBox);
  // A selection outside the list, as when nothing is chosen, counts as a cancel.
  return line >= 0 && line < static_cast<int>(kWorldList.size()) ? line : -1;
}

}  // namespace

std::string WorldInformation(const World& world, bool eligible) {
  return "World Name: " + world.name + "\nCreated By: " + world.author +
         "\nPrice: " + Format("%7.2f", static_cast<double>(world.price)) +
         (world.fishOnlyOnce ? "\nFish Only Once" : "\nBase") + " World\nIs " + (eligible ? "" : "NOT ") +
         "eligible for records contests!\n";
}

TravelResult MoveToWorld(WorldTravel travel) {
  GameShell& shell = travel.shell;
  const int slot = ChooseWorld(shell.host());
  if (slot < 0) return TravelResult::kStayed;
  // List slot 0 can never host a tournament.
  if (travel.tournament && slot == 0) {
    shell.Message("No tournaments at City Park Lake!");
    return TravelResult::kStayed;
  }
  auto world = std::make_unique<World>();
  int error = LoadWorld(shell.DataFile(kWorldList[static_cast<size_t>(slot)].fileName), *world);
  // A file that loads but carries a different identity from its slot is rejected with error 55,
  // like a failed load.
  if (error == 0 && world->identity != ExpectedWorldIdentity(static_cast<size_t>(slot)))
    error = kWrongIdentity;
  if (error != 0) {
    shell.Message("Error loading world!", MsgButtons::kOk, MsgIcon::kStop);
    shell.Message(Format("Error Number %d", error));
    return TravelResult::kStayed;
  }
  const bool eligible = IsEligible(*world, travel.catalogue);
  std::string text = WorldInformation(*world, eligible);
  // Everyone pays or nobody moves.
  bool short_ = false;
  // At most four players are checked, the size of the array, and null entries are skipped. Every
  // shortage is appended before the single message, so each player who cannot pay is named.
  for (int p = 0; p < travel.playerCount && p < 4; ++p) {
    const CharacterRecord* c = travel.players[static_cast<size_t>(p)];
    if (c && c->money < world->price) {
      text += c->name + " doesn't have enough money to move there!";
      short_ = true;
    }
  }
  if (short_) {
    shell.Message(text);
    return TravelResult::kStayed;
  }
  text += travel.tournament ? "Have tournament at this world?" : "Want to move to this world?";
  if (shell.Message(text, MsgButtons::kYesNo) != MsgAnswer::kYes) return TravelResult::kStayed;
  // Runs only after the yes and before any money changes, so a refusal leaves eligibility
  // unchanged.
  shell.SetRecordsEligible(eligible ? 1 : 0);
  for (int p = 0; p < travel.playerCount && p < 4; ++p)
    if (CharacterRecord* c = travel.players[static_cast<size_t>(p)]) c->money -= world->price;
  // Identity and the fish-only-once flag are read here because world is empty once it has been
  // moved into current.
  const uint8_t identity = world->identity;
  const bool onlyOnce = world->fishOnlyOnce != 0;
  travel.current = std::move(world);
  if (!travel.tournament && travel.players[0]) {
    CharacterRecord& c = *travel.players[0];
    // For a fish-only-once world the character gets kNoWorld and identity 0 rather than the file
    // and its identity.
    c.worldFile = onlyOnce ? kNoWorld : kWorldList[static_cast<size_t>(slot)].fileName;
    c.worldIdentity = onlyOnce ? 0 : identity;
  }
  shell.Repaint();
  return TravelResult::kMoved;
}

}  // namespace b3
