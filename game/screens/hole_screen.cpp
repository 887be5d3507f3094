/*
 * Registers one stateless HoleScreen for every mode in the hole range.
 */
#include "game/screens/hole_screen.h"

namespace b3 {

void RegisterHoleScreen(ScreenTable& screens) {
  screens.Add(mode::kHoleModes, std::make_shared<HoleScreen>());
}

}  // namespace b3
