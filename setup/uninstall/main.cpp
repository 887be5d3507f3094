// unins: removes an installed program with the uninstall log beside it.
#include "setup/uninstall/uninstall_main.h"

int main(int argc, char** argv) { return setup::UninstallMain(argc, argv); }
