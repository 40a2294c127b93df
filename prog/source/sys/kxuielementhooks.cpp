#include "sys/kxuielementhooks.h"

#include "sys/kxconfigini.h"
#include "system/ui/kxuisimpledraw.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"

namespace {

// Logos and other single elements draw in UI layer 5.
constexpr int32_t kElementLayer = 5;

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

kxUiObject* kxMakeUiElement(const char* file, const char* node, int32_t kind) {
  switch (kind) {
    case kxUiSimpleDraw::kClump: {
      auto* clump = new kxUiClump(kElementLayer);
      if (clump != nullptr) clump->Load(file, node);
      return clump;
    }
    case kxUiSimpleDraw::kSprite: return kxUiObjectHelper::CreateSprite(file, node, kElementLayer);
    default: return nullptr;
  }
}

void kxInstallUiElementHooks() {
  kxUiSprite::SetScreenSizeSource(&ConfiguredScreenSize);
  kxUiSimpleDraw::SetElementMaker(&kxMakeUiElement);
}
