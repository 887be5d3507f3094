#pragma once

// An angler at the test hole with a line in the water and one fish close to the lure;
// the window answers every question Yes (or as told) and keeps the messages it showed.

#include <memory>
#include <string>
#include <vector>

#include "game/fishing/after_cast.h"
#include "game/fishing/casting.h"
#include "game/fishing/fight_hooks.h"
#include "game/fishing/fishing_test_support.h"

namespace b3::testing {

class AnsweringShell : public ScriptShell {
 public:
  AnsweringShell() : ScriptShell("") {}
  std::vector<std::string> shown;
  MsgAnswer yesNo = MsgAnswer::kYes;

  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon) override {
    shown.push_back(text);
    return buttons == MsgButtons::kYesNo ? yesNo : MsgAnswer::kOk;
  }
};

struct LineInWater {
  FishingWorld w;
  AnsweringShell shell;
  std::unique_ptr<FishingContext> c;

  explicit LineInWater(uint32_t seed = 47) {
    w.random = Random{seed};
    c = std::make_unique<FishingContext>(w.Context(shell));
    PlugFightRules(*c);
    w.visit.column = 2;
    w.visit.row = 4;
    w.hole().activity = 100.0f;
    w.hole().snagChance = 0.0f;
    w.hole().depths.fill(10.0f);
    w.visit.bottomProfile.fill(120);
    TackleTables& t = *w.tackle;
    t.rods[3].sensitivity = 1.0f;
    t.rods[3].hookSetFactor = 1.0f;
    t.rods[3].maxLineTest = 20;
    t.rods[3].breakage = 0.0f;
    t.lines[4].lineSensitivity = 2.0f;
    t.lines[4].lineClass = 3;  // 8 lb
    t.reels[1].retrievePerTurn = 24;
    BaseSpecies& bass = (*w.species)[kBassSpecies];
    bass.biteDuration = 40.0f;
    bass.staminaMin = 10;
    bass.staminaMax = 20;
    bass.pointsPerPound = 200;
    Rig& r = rig();
    r.rod = 3;
    r.reel = 1;
    r.line = 4;
    r.lineOnReel = 100;
    r.spoolCapacity = 100.0f;
    r.bait = test_items::kSpinner;
    r.hook = -1;
    r.drag = 100;
    r.lineOut = 40.0f;
    r.lureX = 45.0f;
    r.lureY = 45.0f;
    r.lureDepth = 5.0f;
    w.session.playerMode = mode::kAfterCast;
    shell.mode = mode::kAfterCast;
    Fish fish;
    fish.species = 0;
    fish.length = 12.0;
    fish.weight = 2.0;
    fish.x = 45.0f;
    fish.y = 45.0f;
    fish.depth = 60.0f;
    fish.state = fish_state::kApproaching;
    w.visit.fish = {fish};
  }
  Rig& rig() { return w.session.rigs[0]; }
  Fish& fish() { return w.visit.fish[0]; }
  BaseSpecies& bass() { return (*w.species)[kBassSpecies]; }

  // The fish of the deep water becomes a strong bass on a heavy line: it runs and leaps
  // for long without tiring and without breaking the line.
  void StrongFishOnHeavyLine() {
    w.tackle->lines[4].lineClass = 7;
    w.tackle->rods[3].maxLineTest = 50;
    BaseSpecies& strong = bass();
    strong.staminaMin = strong.staminaMax = 30000;
    strong.maxSpeed = 12.0f;
    strong.speedGain = 2.0f;
    strong.leapFactor = 0.05f;
    strong.runFactor = 0.5f;
    strong.lightHookChance = 0.0f;
    (*w.species)[kDeepSpecies] = strong;
  }

  // The fish bites and is hooked at once.
  void Hook() {
    if (rig().bait >= 0) w.reactions->item[kBassSpecies][static_cast<size_t>(rig().bait)].hookSet = 100.0f;
    TryBite(*c, 0);
    SetHook(*c);
  }
  void TryBite(FishingContext& context, int i) { context.hooks.fishAtLure(i); }
  void SetHook(FishingContext& context) { context.hooks.setHook(); }
  void Key(int k, bool ctrl = false) {
    AfterCastChanges changes;
    AfterCastKey(*c, KeyEvent{k, ctrl}, changes);
  }
};

}  // namespace b3::testing
