#include "app/rxinstallpoints.h"

#include "app/rxwindow.h"
#include "input/input.h"

namespace {

const rxInstallPoint kPoints[] = {
    {"rxSetWindowProcHook", "WinMain", [] { return rxGetWindowProcHook() != nullptr; }},
    {"rxSetWindowGraphicsHooks", "kxRenderEngineStart", [] { return rxGetWindowGraphicsHooks() != nullptr; }},
    {"rxSetWindowRequestSink", "rxRenderer", [] { return rxGetWindowRequestSink() != nullptr; }},
    {"platform::input::SetPadBackend", "GameMain (kxInstallInputDevices)",
     [] { return platform::input::HasInstalledPadBackend(); }},
};

}  // namespace

const rxInstallPoint* rxGetInstallPoints(uint32_t* count) {
  *count = static_cast<uint32_t>(sizeof kPoints / sizeof kPoints[0]);
  return kPoints;
}
