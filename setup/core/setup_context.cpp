/*
 * Holds the process-wide SetupContext as a function-local static, built on first use.
 */
#include "setup/core/setup_context.h"

namespace setup {

SetupContext& Context() {
  static SetupContext context;
  return context;
}

}  // namespace setup
