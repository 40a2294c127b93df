// "config.ini" and the game service's settings file: any file reads into
// the screen settings and key bindings, the online identity and the
// connection check address, and the game service starts or refuses to from
// it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameservice/gameservice.h"
#include "fuzzinput.h"
#include "net/net.h"
#include "onlineservices/onlineservices.h"
#include "os/inifile.h"
#include "sys/kxconfigini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    SetKeyBindingResetHook([](bool) {});  // defaults would write the file back
    return true;
  }();
  (void)once;
  const std::string path = fuzzinput::WriteFile("config.ini", data, size);
  if (path.empty()) return 0;
  LoadConfigIni(path.c_str());
  char value[64];
  os::GetPrivateProfileString("screenSetting", "width", "", value, sizeof value, path.c_str());
  os::GetPrivateProfileInt("app", "language", 0, path.c_str());
  platform::onlineservices::ReadIdentitySettings(path.c_str());
  platform::net::LoadSettings(path.c_str());
  platform::net::GetCheckAddress();
  if (platform::gameservice::Start(path.c_str())) {
    platform::gameservice::IsCloudEnabledForApp();
    platform::gameservice::GetStorageFolder();
    platform::gameservice::GetUserName();
    platform::gameservice::GetUserCountry();
    platform::gameservice::GetCurrentGameLanguage();
    platform::gameservice::Shutdown();
  }
  return 0;
}
