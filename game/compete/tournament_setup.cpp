/*
 * Walks the host through setting up a tournament with modal dialogs. SetUpTournament asks for the
 * player count, fills one character slot per player and rejects the same character file twice. It
 * then moves to a world, seeds the motor limit from it and repeats the options dialog until every
 * player can pay the pots, which are then taken from each player's money. Any back-out on the way
 * empties every slot and clears isTournament. The options dialog's buttons open the species and
 * limits dialogs, which write to the same settings directly.
 */
#include "game/compete/tournament_setup.h"

#include <memory>

#include "game/platform/dialog.h"

namespace b3 {

namespace {

// Dialog 135.
constexpr int kProportional = 1012;
// Radio buttons belong to the group named by the first id of their group, so kProportional
// identifies the whole Winnings group.
constexpr int kWinnerTakesAll = 1013;
constexpr int kAllToCharity = 1014;
constexpr int kPoints = 1015;
constexpr int kPounds = 1016;
constexpr int kNaturalBait = 1017;
constexpr int kPotWinner = 1018;
constexpr int kPotBigFish = 1019;
constexpr int kPotMostFish = 1020;
constexpr int kPotMostSpecies = 1021;
constexpr int kSpeciesButton = 1022;
constexpr int kDailyButton = 1023;
constexpr int kLengthButton = 1024;
constexpr int kCulling = 1025;
constexpr int kLeaveBoat = 1026;
constexpr int kMotorHp = 1027;
constexpr int kAggregate = 1028;
constexpr int kRoundLength = 1029;
// Dialog 152.
constexpr int kSuggested = 1048;
constexpr int kNoLimits = 1049;
constexpr int kLimitTitle = 1098;
// Dialog 154.
constexpr int kSpeciesList = 1100;
constexpr int kAllowAll = 1101;
constexpr int kDisallowAll = 1102;

// The edit of base species k in the limits dialog.
int LimitEdit(int k) { return k < 48 ? 1050 + k : 1066 + k; }

float Pot(const DialogModel& d, int id) { return static_cast<float>(d.Number(id)); }

// Every slot is reset, not only the first playerCount, so no loaded character is left behind after
// a back-out.
void ReleasePlayers(TournamentSettings& settings, CharacterSlots& slots) {
  for (auto& slot : slots) slot.reset();
  settings.isTournament = 0;
}

}  // namespace

int ChoosePlayerCount(GameShell& shell) {
  DialogModel d(153, "Tournament # of Players");
  d.AddRadio(1099, 1099, "1 Player", false);
  d.AddRadio(1100, 1099, "2 Players", true);
  d.AddRadio(1101, 1099, "3 Players", false);
  d.AddRadio(1102, 1099, "4 Players", false);
  d.AddOkCancel();
  // Cancel returns 0, which SetUpTournament takes as backing out.
  if (shell.host().RunDialog(d) != DialogResult::kOk) return 0;
  const int checked = d.CheckedRadio(1099);
  // Radio ids 1099 to 1102 map to 1 to 4 players (1101 - 1098 = 3). If no radio is checked, the
  // count is 2, the default choice.
  return checked ? checked - 1098 : 2;
}

void EditTournamentLimits(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species,
                          LimitKind kind) {
  // `limits` is a reference to the chosen array, so every write below changes the settings
  // themselves.
  auto& limits = kind == LimitKind::kDaily ? settings.dailyLimit : settings.minLength;
  DialogModel d(152, "Tournament Limits");
  d.AddStatic(kLimitTitle, kind == LimitKind::kDaily ? "Daily" : "Min Length");
  for (int k = 0; k < TournamentSettings::kSpecies; ++k)
    d.AddIntegerEdit(LimitEdit(k), species[static_cast<size_t>(k)].name, limits[static_cast<size_t>(k)], 0,
                     255);
  // Copies the current limits back into the edits, so the dialog shows what a preset button wrote.
  auto refresh = [&limits](DialogModel& dialog) {
    for (int k = 0; k < TournamentSettings::kSpecies; ++k)
      dialog.SetText(LimitEdit(k), std::to_string(limits[static_cast<size_t>(k)]));
  };
  // Both buttons change the settings at once; Cancel does not take that back.
  d.AddButton(kSuggested, "Suggested", [&](DialogModel& dialog, Host&) {
    for (int k = 0; k < TournamentSettings::kSpecies; ++k) {
      const BaseSpecies& s = species[static_cast<size_t>(k)];
      limits[static_cast<size_t>(k)] =
          kind == LimitKind::kDaily ? s.suggestedDailyLimit : s.suggestedMinLength;
    }
    refresh(dialog);
    return ButtonOutcome::kStay;
  });
  d.AddButton(kNoLimits, "No Limits", [&](DialogModel& dialog, Host&) {
    // For the daily limit, 255 is its largest value, and for the minimum length, 0 is its
    // smallest; each counts as no limit.
    limits.fill(kind == LimitKind::kDaily ? 255 : 0);
    refresh(dialog);
    return ButtonOutcome::kStay;
  });
  d.AddOkCancel();
  if (shell.host().RunDialog(d) != DialogResult::kOk) return;
  // Only OK copies the edited numbers back. After Cancel, any preset a button applied stays in
  // place.
  for (int k = 0; k < TournamentSettings::kSpecies; ++k)
    limits[static_cast<size_t>(k)] = static_cast<uint8_t>(d.Integer(LimitEdit(k)));
}

void EditSpeciesAllowed(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species) {
  DialogModel d(154, "Base Species Allowed");
  std::vector<std::string> names;
  std::vector<int> allowed;
  for (int k = 0; k < TournamentSettings::kSpecies; ++k) {
    names.push_back(species[static_cast<size_t>(k)].name);
    // Only a value of exactly 1 counts as allowed when the list is preselected.
    if (settings.speciesAllowed[static_cast<size_t>(k)] == 1) allowed.push_back(k);
  }
  d.AddList(kSpeciesList, names, true).selected = allowed;
  d.AddAllowAllButtons(kSpeciesList, kAllowAll, kDisallowAll);
  d.AddOkCancel();
  if (shell.host().RunDialog(d) != DialogResult::kOk) return;
  // The allowed set is rebuilt from the selection alone. Indices outside the species table are
  // dropped, and Cancel leaves the settings as they were.
  settings.speciesAllowed.fill(0);
  for (const int k : d.Selections(kSpeciesList))
    if (k >= 0 && k < TournamentSettings::kSpecies) settings.speciesAllowed[static_cast<size_t>(k)] = 1;
}

void EditTournamentOptions(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species) {
  DialogModel d(135, "Tournament Options");
  d.AddGroup(0, "&Winnings");
  d.AddRadio(kProportional, kProportional, "Proportional", settings.winnings == Winnings::kProportional);
  d.AddRadio(kWinnerTakesAll, kProportional, "Winner-Takes-All",
             settings.winnings == Winnings::kWinnerTakesAll);
  d.AddRadio(kAllToCharity, kProportional, "All to Charity", settings.winnings == Winnings::kAllToCharity);
  d.AddGroup(0, "&Scoring");
  d.AddRadio(kPoints, kPoints, "Points", settings.scoring != Scoring::kPounds);
  d.AddRadio(kPounds, kPoints, "Pounds", settings.scoring == Scoring::kPounds);
  d.AddGroup(0, "&Pots");
  d.AddNumberEdit(kPotWinner, "Winner $", settings.potWinner, 0, 9999);
  d.AddNumberEdit(kPotBigFish, "Big Fish $", settings.potBigFish, 0, 9999);
  d.AddNumberEdit(kPotMostFish, "Most Fish $", settings.potMostFish, 0, 9999);
  d.AddNumberEdit(kPotMostSpecies, "Most Species $", settings.potMostSpecies, 0, 9999);
  d.AddIntegerEdit(kMotorHp, "&Motor HP Limit", settings.motorHpLimit, 0, 9999).newColumn = true;
  d.AddIntegerEdit(kRoundLength, "&Round Length (minutes)", settings.roundLength, 10, 60);
  d.AddIntegerEdit(kAggregate, "&Aggregate Limit", settings.aggregateLimit, 0, 255);
  d.AddCheck(kCulling, "Allow &Culling", settings.allowCulling != 0);
  d.AddCheck(kNaturalBait, "Allow Natural &Bait", settings.allowNaturalBait != 0);
  d.AddCheck(kLeaveBoat, "Can &Leave Boat", settings.canLeaveBoat != 0);
  // The three buttons open dialogs that change `settings` at once, so Cancel here does not undo
  // them.
  d.AddButton(kSpeciesButton, "Species Allowed", [&](DialogModel&, Host&) {
    EditSpeciesAllowed(shell, settings, species);
    return ButtonOutcome::kStay;
  });
  d.AddButton(kDailyButton, "Daily Limits", [&](DialogModel&, Host&) {
    EditTournamentLimits(shell, settings, species, LimitKind::kDaily);
    return ButtonOutcome::kStay;
  });
  d.AddButton(kLengthButton, "Length Limits", [&](DialogModel&, Host&) {
    EditTournamentLimits(shell, settings, species, LimitKind::kMinLength);
    return ButtonOutcome::kStay;
  });
  d.AddOkCancel();
  if (shell.host().RunDialog(d) != DialogResult::kOk) return;
  // Any checked id other than the two named buttons, including none, falls back to Proportional.
  const int winnings = d.CheckedRadio(kProportional);
  settings.winnings = winnings == kWinnerTakesAll ? Winnings::kWinnerTakesAll
                      : winnings == kAllToCharity ? Winnings::kAllToCharity
                                                  : Winnings::kProportional;
  // Likewise, anything but Pounds gives points scoring.
  settings.scoring = d.CheckedRadio(kPoints) == kPounds ? Scoring::kPounds : Scoring::kPoints;
  settings.potWinner = Pot(d, kPotWinner);
  settings.potBigFish = Pot(d, kPotBigFish);
  settings.potMostFish = Pot(d, kPotMostFish);
  settings.potMostSpecies = Pot(d, kPotMostSpecies);
  settings.motorHpLimit = d.Integer(kMotorHp);
  settings.roundLength = d.Integer(kRoundLength);
  settings.aggregateLimit = static_cast<uint8_t>(d.Integer(kAggregate));
  settings.allowCulling = d.Checked(kCulling);
  settings.allowNaturalBait = d.Checked(kNaturalBait);
  settings.canLeaveBoat = d.Checked(kLeaveBoat);
}

// Each player must cover the sum of all four pots. Every player who falls short is named, not just
// the first. The first playerCount slots must be filled.
bool CheckPotsAffordable(GameShell& shell, const TournamentSettings& settings, const CharacterSlots& slots) {
  const float pots =
      settings.potWinner + settings.potBigFish + settings.potMostFish + settings.potMostSpecies;
  bool everybody = true;
  for (int p = 0; p < settings.playerCount; ++p) {
    const CharacterRecord& player = *slots[static_cast<size_t>(p)];
    if (player.money < pots) {
      shell.Message(player.name + " can't afford pots, lower them!");
      everybody = false;
    }
  }
  return everybody;
}

bool SetUpTournament(GameShell& shell, TournamentSettings& settings, CharacterSlots& slots,
                     const BaseSpeciesTable& species, const TournamentSetUpSteps& steps) {
  // Set before the count dialog, so each back-out path has to go through ReleasePlayers to clear
  // it.
  settings.isTournament = 1;
  const int count = ChoosePlayerCount(shell);
  if (count == 0) {
    ReleasePlayers(settings, slots);
    return false;
  }
  settings.playerCount = count;
  if (count == 1) shell.Message("Gee, I wonder who the winner will be!");

  for (int p = 0; p < count; ++p) {
    // Slot p gets a fresh record before steps.loadCharacter(p) runs. Any nonzero result from that
    // step abandons the whole setup.
    slots[static_cast<size_t>(p)] = std::make_unique<CharacterRecord>();
    if (steps.loadCharacter(p) != 0) {
      ReleasePlayers(settings, slots);
      return false;
    }
    const CharacterRecord& player = *slots[static_cast<size_t>(p)];
    for (int earlier = 0; earlier < p; ++earlier) {
      const CharacterRecord& other = *slots[static_cast<size_t>(earlier)];
      // A repeat is caught only when both the file name and the path match an earlier player.
      if (other.fileName == player.fileName && other.filePath == player.filePath) {
        shell.Message("You can't play yourself!");
        ReleasePlayers(settings, slots);
        return false;
      }
    }
  }

  const World* world = steps.moveToWorld();
  if (!world) {
    ReleasePlayers(settings, slots);
    return false;
  }
  // The world's motor limit is the starting value that the options dialog shows and can change.
  settings.motorHpLimit = world->motorLimit;

  // The options come back until every player can pay the pots.
  do {
    // Cancel in this dialog keeps the current settings. If they still cannot be afforded, the
    // dialog opens again, so setup leaves this loop only with pots every player can pay.
    EditTournamentOptions(shell, settings, species);
  } while (!CheckPotsAffordable(shell, settings, slots));
  for (int p = 0; p < count; ++p) {
    // The pots are paid up front, once per player. The settlement later pays them out to the
    // winners.
    CharacterRecord& player = *slots[static_cast<size_t>(p)];
    player.money -= settings.potWinner;
    player.money -= settings.potBigFish;
    player.money -= settings.potMostFish;
    player.money -= settings.potMostSpecies;
  }
  steps.startSession();
  return true;
}

}  // namespace b3
