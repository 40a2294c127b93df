// Process entry of the game.
#include <malloc.h>

#include "os/os.h"
#include "app/kxgamemain.h"
#include "window/messagebox.h"

int main(int argc, char** argv) {
  // The game's memory lives in its own heaps; the C runtime's share is small.
  // Its default of an arena per thread (up to eight per core, each reserving
  // 64 MiB of address space) would cost the game several hundred MiB of
  // address space on a large machine and nothing in speed.
  mallopt(M_ARENA_MAX, 2);
  // Started by the game itself to show one system message box.
  if (platform::window::RunMessageBoxProcess(argc, argv)) return 0;
  platform::window::UseMessageBoxProcesses(true);
  // The quit signals stay caught until the process ends, so that a signal
  // that comes while the game takes itself down still ends it with its code.
  os::InstallQuitSignals();
  return WinMain(argc, argv);
}
