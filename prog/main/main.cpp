// Process entry of the game.
#include "os/os.h"
#include "sys/kxgamemain.h"

int main(int argc, char** argv) {
  // The quit signals stay caught until the process ends, so that a signal
  // that comes while the game takes itself down still ends it with its code.
  os::InstallQuitSignals();
  return WinMain(argc, argv);
}
