#include "mode/playercard/kxuiscrollfontex.h"

#include "system/ui/kxuiobjectbase.h"

namespace {

// The style of the cards' titles: the one-line help preset.
constexpr int32_t kTitlePreset = 2;

}  // namespace

void kxUiScrollFontEx::Ctrl() {
  kxUiScrollFontApp::Ctrl();
  if (centring != 0) position = zokxVector3(position.x - areaWidth * 0.5f, position.y, position.z);
}

void kxUiScrollFontEx::SetupTitle(kxUiObject* parent, const char* node, float width, int32_t centre) {
  Create(kTitlePreset, 0, kxUiObjectBase::kElementLayer);
  SetText("");
  Setup(parent, node, nullptr, nullptr, centre, 1);
  areaWidth = width;
  shown = 1;
  transition.Open();
  SetScrollEnable(0);
  SetPosition(position.x, position.y, -300.0f);
  SetFrameVisible(0);
  SetScrollSpeed(1, 0);
}
