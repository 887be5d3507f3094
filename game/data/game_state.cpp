/*
 * Function-local statics hold the single world pointer and slot array, created on first call.
 */
#include "game/data/game_state.h"

namespace b3 {

std::unique_ptr<World>& CurrentWorld() {
  static std::unique_ptr<World> world;
  return world;
}

CharacterSlots& PlayerSlots() {
  static CharacterSlots slots;
  return slots;
}

}  // namespace b3
