#include "game/fishing/fight_hooks.h"

#include "game/fishing/bite.h"
#include "game/fishing/fight.h"
#include "game/fishing/hole_visit.h"
#include "game/fishing/losses.h"

namespace b3 {

// Each hook is a lambda holding the context's address, so the context must stay in place as long
// as its hooks can be called. The incident and item-loss hooks build a fresh LossContext on each
// call that writes to the visit's status and forwards sounds to playSound with false as the second
// argument, only when that hook is set.
void PlugFightRules(FishingContext& context) {
  FishingHooks& hooks = context.hooks;
  FishingContext* c = &context;
  hooks.specialBait = [c](int item) { SpecialBait(*c, item); };
  hooks.baitFallOff = [c](Rig& rig) { BaitFallOff(*c, rig); };
  hooks.fishAtLure = [c](int i) { TryBite(*c, i); };
  hooks.expireBite = [c] { return ExpireBite(*c); };
  hooks.hookedFishTick = [c](int i) { HookedFishStep(*c, i); };
  hooks.fightTick = [c] { return FightStep(*c); };
  hooks.reelHookedFish = [c] { return ReelHookedFish(*c); };
  hooks.snagCheck = [c](float chance) { return SnagCheck(*c, chance); };
  hooks.setHook = [c] { SetHook(*c); };
  hooks.stopBiteSound = [c] { StopBiteSound(*c); };
  hooks.incident = [c](int kind) {
    LossContext loss{c->shell, c->random, c->catalogue.items, c->character, c->session, {}, &c->visit.status};
    if (c->hooks.playSound) loss.playSound = [c](int n) { c->hooks.playSound(n, false); };
    return Incident(loss, kind);
  };
  hooks.itemLossCheck = [c](int kind) {
    LossContext loss{c->shell, c->random, c->catalogue.items, c->character, c->session, {}, &c->visit.status};
    if (c->hooks.playSound) loss.playSound = [c](int n) { c->hooks.playSound(n, false); };
    ItemLossCheck(loss, kind);
  };
}

}  // namespace b3
