/*
 * Handles the ways tackle, line, items and time are lost. Snag and TeethCheck draw from
 * context.Frand; when the line parts they call RigLoss and then EndCast, while a snag that comes
 * free only risks the bait. TackleLoss clears the terminal tackle and counts what was lost, and
 * RodPulledIn and RodBreaks handle the rod. ItemLossCheck and Incident work on a LossContext and
 * take items from the inventory with a chance that falls with their price.
 */
#include "game/fishing/losses.h"

#include <algorithm>

#include "game/data/sound_table.h"
#include "game/fishing/after_cast.h"
#include "game/fishing/casting.h"
#include "game/fishing/fight_support.h"
#include "game/fishing/hole_fish.h"

namespace b3 {

namespace {

constexpr int kLostItemRange = 430;  // items 430 and up are never lost
constexpr int kLineItemFirst = 320, kLineItemLast = 351;
constexpr int kTippetLineBase = 24;  // tippet k is line 24 + k

// An invalid line index has test 0, which callers read as "no strength".
int ClassTestOfLine(const TackleTables& tackle, int line) {
  if (line < 0 || line >= kLineCount) return 0;
  return LineClassTest(tackle.lines[static_cast<size_t>(line)].lineClass);
}

// The rod's test limit; a rod without one counts as a 1-lb rod.
float RodTestLimit(const RodSpec& rod) { return static_cast<float>(std::max<int>(rod.maxLineTest, 1)); }

// The context's sound callback is used when one is set; otherwise the host plays the sound's
// "st<n>.b3" file.
void Play(LossContext& context, GameSound sound) {
  const int n = static_cast<int>(sound);
  if (context.playSound)
    context.playSound(n);
  else
    context.shell.host().PlaySound("st" + std::to_string(n) + ".b3", false);
}

}  // namespace

// The rig holds only as much as its weaker part: a 12-lb line with a 6-lb tippet gives 6. A tippet
// whose test is 0 is ignored.
int LineStrength(const TackleTables& tackle, const Rig& rig) {
  int test = ClassTestOfLine(tackle, rig.line);
  if (HasTippet(rig)) {
    const int tippet = ClassTestOfLine(tackle, kTippetLineBase + rig.leader - rig_items::kTippetLeaderBase);
    if (tippet > 0) test = std::min(test, tippet);
  }
  return test;
}

bool SnagCheck(FishingContext& context, float chance) {
  if (context.Frand() >= chance) return false;
  return Snag(context, context.ActiveRig());
}

bool Snag(FishingContext& context, Rig& rig) {
  StopTickTimer(context);
  // The exclamation is a random run of 7 to 22 characters for draws below 1, each one of the eight
  // characters from '!' to '('.
  std::string text(static_cast<size_t>(1 + static_cast<int>(6.0f + context.Frand() * 16.0f)), '!');
  for (char& c : text) c = static_cast<char>('!' + static_cast<int>(8.0f * context.Frand()));
  text += " a snag!";
  context.PlaySound(static_cast<int>(GameSound::kSnag));
  // Tension stays at 10 while the snag messages show, then returns to 0.
  rig.tension = 10.0f;
  context.shell.Message(text);

  const float strength = static_cast<float>(LineStrength(context.catalogue.tackle, rig));
  const RodSpec& rod = RodOf(context.catalogue.tackle, rig);
  // The rod can break only when the line is stronger than the rod's limit, only if it has not
  // broken this cast, and then with a chance of breakage * stress percent. Example: a 20-lb line
  // on a 10-lb rod gives stress 2; with breakage 5 that is a 10% chance.
  const float stress = strength / RodTestLimit(rod);
  if (stress > 1.0f && !RodBrokenThisCast(context) && context.Frand() * 100.0f < rod.breakage * stress)
    RodBreaks(context);

  // A line without strength always parts.
  const bool breaks =
      context.Frand() < 0.1f || strength <= 0.0f || context.Frand() < 1.5f / std::max(strength, 1.0f);
  rig.tension = 0.0f;
  if (breaks) {
    context.shell.Message("The line broke!");
    RigLoss(context, rig);
    EndCast(context);
    return true;
  }
  // A snag that comes free may still cost the bait, and the tick timer restarts.
  context.shell.Message("Whew, it came free!");
  BaitFallOff(context, rig);
  StartTickTimer(context);
  return false;
}

bool TeethCheck(FishingContext& context, Rig& rig) {
  const Fish* fish = FishOfVisit(context.visit, context.visit.bitingFish);
  if (!fish) return false;
  const float t = SpeciesOfFish(context, *fish).teeth;
  // A species without teeth, or leader 3, never cuts the line.
  if (t <= 0.0f || rig.leader == 3) return false;
  float p = 0.0f;
  // 10 / test is integer division, so lines over 10 lb give 0 and are never cut. A 4-lb line gives
  // 2 * teeth.
  const auto divided = [&](int test) { return test > 0 ? static_cast<float>(10 / test) * t : 0.0f; };
  // With no leader the main line decides. Leader 0 gives a fifth of the teeth value, leaders 1 and
  // 2 a twentieth, and a tippet its own line test. Any other leader leaves the chance at 0.
  if (rig.leader < 0)
    p = divided(ClassTestOfLine(context.catalogue.tackle, rig.line));
  else if (rig.leader == 0)
    p = t * 0.2f;
  else if (rig.leader == 1 || rig.leader == 2)
    p = t * 0.05f;
  else if (HasTippet(rig))
    p = divided(ClassTestOfLine(context.catalogue.tackle,
                                kTippetLineBase + rig.leader - rig_items::kTippetLeaderBase));
  if (context.Frand() >= p) return false;
  StopTickTimer(context);
  context.shell.Message("The line broke!  Must have been teeth!");
  RigLoss(context, rig);
  context.visit.bitingFish = -1;
  EndCast(context);
  return true;
}

void RigLoss(FishingContext& context, Rig& rig) {
  SessionRecord& session = context.session;
  // Half the time only the bait and hook go, with one foot of line. Otherwise a random 1 to `out`
  // feet goes with the whole tackle, where `out` is raised to at least 5 half the time. Example: 2
  // feet out, raised to 5, loses 1 to 5 feet.
  int feet = 1;
  if (context.Frand() < 0.5f) {
    rig.bait = -1;
    rig.hook = -1;
    session.itemsLost += 1;
  } else {
    float out = rig.lineOut;
    if (context.Frand() < 0.5f) out = std::max(rig.lineOut, 5.0f);
    feet = 1 + static_cast<int>(context.Frand() * static_cast<float>(static_cast<int>(std::max(out, 0.0f))));
    context.shell.Message(rig.weight >= 0 ? "You lose Hook, Line, and Sinker!" : "You lose the whole rig!");
    TackleLoss(session, rig);
  }
  // The reel never goes below 0, but lineLost counts all the feet drawn.
  rig.lineOnReel = std::max(rig.lineOnReel - feet, 0);
  session.lineLost += feet;
}

void TackleLoss(SessionRecord& session, Rig& rig) {
  // A lure counts as a lost item and plain bait does not. Disposable weights and tippet leaders
  // are cleared without being counted.
  int n = IsLureItem(rig.bait) ? 1 : 0;
  rig.bait = -1;
  rig.biteKind = 0;
  if (rig.weight >= 0) {
    if (!IsDisposableWeight(rig.weight)) n += 1;
    rig.weight = -1;
  }
  if (rig.hook >= 0) {
    n += 1;
    rig.hook = -1;
  }
  if (rig.floatItem >= 0) {
    n += 1;
    rig.floatItem = -1;
  }
  if (rig.leader >= 0) {
    if (!HasTippet(rig)) n += 1;
    rig.leader = -1;
  }
  session.itemsLost += n;
}

void RodPulledIn(FishingContext& context, Rig& rig) {
  HoleVisit& visit = context.visit;
  // The fish is marked as having pulled the rod in before it is removed.
  if (Fish* fish = FishOfVisit(visit, visit.bitingFish)) {
    fish->state = fish_state::kPulledRodIn;
    RemoveFish(context, visit.bitingFish);
  }
  visit.bitingFish = -1;
  StopTickTimer(context);
  SessionRecord& session = context.session;
  rig.rod = -1;
  rig.reel = -1;
  // The rod and reel count as two items, and all the line on the reel is counted as lost.
  session.itemsLost += 2;
  rig.line = -1;
  rig.tippetFeet = 0;
  session.lineLost += rig.lineOnReel;
  rig.lineOnReel = 0;
  TackleLoss(session, rig);
  context.shell.Message("HE PULLED YOUR ROD IN!");
  EndCast(context);
}

void RodBreaks(FishingContext& context) {
  context.session.itemsLost += 1;
  context.shell.Message("THE ROD BROKE!!!");
  // The broken mark goes on the active rig's re-rig entry; the rig itself keeps its rod here.
  context.session.reRig[static_cast<size_t>(context.session.activeRig & 3)].rod = rig_items::kBrokenRodMark;
}

void BaitFallOff(FishingContext& context, Rig& rig) {
  const BaitLureKind* kind = BaitLureOfRig(context.catalogue.tackle, rig);
  // A rig with no bait kind, or a draw at or above the kind's chance, keeps its bait. Only a lure
  // counts as a lost item.
  if (!kind || context.Frand() >= kind->fallOffChance) return;
  if (IsLureItem(rig.bait)) context.session.itemsLost += 1;
  rig.bait = -1;
  context.shell.Message("The bait fell off!");
}

int PickLostItem(Random& random, const Inventory& inventory, const ItemTable& items, float factor) {
  // The min keeps a draw of exactly 1 on item 429. Items not owned are never lost.
  const int item =
      std::min(static_cast<int>(random.Frand() * static_cast<float>(kLostItemRange)), kLostItemRange - 1);
  if (inventory[static_cast<size_t>(item)] <= 0) return -1;
  // A free item counts as a dollar's worth.
  const float price = items[static_cast<size_t>(item)].price;
  // The chance is factor / price: with factor 0.1 a $5 item goes 2% of the time, a $0.50 one 20%.
  const float chance = (1.0f / (price > 0.0f ? price : 1.0f)) * factor;
  return random.Frand() < chance ? item : -1;
}

std::string LoseItem(LossContext& context, int item) {
  int32_t& owned = context.character.inventory[static_cast<size_t>(item)];
  // Line items 320-351 lose up to 100 feet at once. Other items lose one each, counted as bait
  // below rig_items::kBaitCount and as items otherwise.
  if (item >= kLineItemFirst && item <= kLineItemLast) {
    const int feet = std::min(owned, 100);
    owned -= feet;
    context.session.lineLost += feet;
  } else {
    owned -= 1;
    if (item < rig_items::kBaitCount)
      context.session.baitLost += 1;
    else
      context.session.itemsLost += 1;
  }
  return context.items[static_cast<size_t>(item)].name + "\n";
}

void ItemLossCheck(LossContext& context, int kind) {
  // Only these five kinds can cost items; each makes seven independent picks.
  if (kind != 3 && kind != 188 && kind != 189 && kind != 208 && kind != 209) return;
  Play(context, GameSound::kItemLoss);
  if (context.actionText) *context.actionText = "Egad!";
  std::string lost;
  for (int i = 0; i < 7; ++i) {
    const int item = PickLostItem(context.random, context.character.inventory, context.items, 0.1f);
    if (item >= 0) lost += LoseItem(context, item);
  }
  if (!lost.empty()) context.shell.Message("Egad!  You lose the following item(s):\n" + lost);
}

int Incident(LossContext& context, int kind) {
  float chance = 0.1f;
  // Kinds 75, 211 and 212 always cause an incident, 213 and 214 only 4% of the time, and all
  // others 10%.
  if (kind == 75 || kind == 211 || kind == 212)
    chance = 1.0f;
  else if (kind == 213 || kind == 214)
    chance = 0.04f;
  // A certain incident happens even when the draw is exactly 1.
  const float draw = context.random.Frand();
  if (chance < 1.0f && draw >= chance) return 0;
  SessionRecord& session = context.session;
  // The counter stops at 255.
  if (session.incidents < 255) session.incidents += 1;
  // The delay is 3 to 8 minutes for draws below 1, and it comes off the session's time left.
  const int delay = static_cast<int>(3.0f + 6.0f * context.random.Frand());
  session.timeLeft -= static_cast<float>(delay);
  std::string text = "An incident has occurred!\nDelay: " + std::to_string(delay) + " minutes!" +
                     "\nYou lose the following items:\n";
  // A hundred picks are made, and the message is shown even when none of them lose anything.
  for (int i = 0; i < 100; ++i) {
    const int item = PickLostItem(context.random, context.character.inventory, context.items, 0.1f);
    if (item >= 0) text += LoseItem(context, item);
  }
  context.shell.Message(text);
  return 1;
}

}  // namespace b3
