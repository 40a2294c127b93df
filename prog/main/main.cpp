// Process entry of the game.
#include "os/os.h"
#include "app/kxgamemain.h"
#include "window/messagebox.h"

int main(int argc, char** argv) {
  // Started by the game itself to show one system message box.
  if (platform::window::RunMessageBoxProcess(argc, argv)) return 0;
  platform::window::UseMessageBoxProcesses(true);
  // The quit signals stay caught until the process ends, so that a signal
  // that comes while the game takes itself down still ends it with its code.
  os::InstallQuitSignals();
  return WinMain(argc, argv);
}
