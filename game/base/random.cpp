/*
 * One generator per run, built with seed 1 on the first call.
 */
#include "game/base/random.h"

namespace b3 {

Random& GameRandom() {
  static Random random;
  return random;
}

}  // namespace b3
