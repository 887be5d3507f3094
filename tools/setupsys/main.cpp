// setupsys: creates and inspects the emulated Windows systems the setup program runs on.

#include <iostream>

#include "tools/setupsys/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return setup::RunSetupsys(args, std::cout, std::cerr);
}
