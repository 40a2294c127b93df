#pragma once
// Every hook of the render engine that another layer fills in the running
// game, and who installs it:
//
//   rxSetWindowProcHook       the game's window procedure (AppWindowProc);
//                             WinMain, before the game main function
//   rxSetWindowGraphicsHooks  rxInstallDeviceGraphicsHooks, called by the
//                             game's render-engine start (kxRenderEngineStart)
//                             when the display is created
//   rxSetWindowRequestSink    the renderer itself while it runs (window size
//                             and mode requests reach its frame loop)
//   platform::input::SetPadBackend
//                             the pads the pad manager reads and vibrates:
//                             GameMain (kxInstallInputDevices, before the
//                             engine starts: a back end already installed,
//                             else the SDL one)
//
// Test seams whose default is the running game's own (nothing installs them):
//   rxSetPlatformWindowFactory  default: the SDL window
//   rxSetDeviceBackend          default: the OpenGL device
//
// rxGetInstallPoints lists the rows above with a test of whether each is
// installed; the start-up test checks them in the running game.

#include <cstdint>

struct rxInstallPoint {
  const char* hook;
  const char* installedBy;
  bool (*installed)();
};

const rxInstallPoint* rxGetInstallPoints(uint32_t* count);
