#include "sys/kxuielementhooks.h"

#include "sys/kxconfigini.h"
#include "ui/kxuisprite.h"

namespace {

// The configured size; a width or height of 0 (the desktop's size) leaves
// the caller's value.
void ConfiguredScreenSize(int32_t* width, int32_t* height) {
  const kxScreenSetting& setting = GetScreenSetting();
  if (setting.width > 0 && setting.height > 0) {
    *width = setting.width;
    *height = setting.height;
  }
}

}  // namespace

void kxInstallUiElementHooks() { kxUiSprite::SetScreenSizeSource(&ConfiguredScreenSize); }
