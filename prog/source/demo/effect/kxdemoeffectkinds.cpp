#include "demo/effect/kxdemoeffectkinds.h"

#include "demo/effect/kxdemobcadjustmentsstate.h"
#include "demo/effect/kxdemoblurstate.h"
#include "demo/effect/kxdemocolorfilterstate.h"
#include "demo/effect/kxdemodofstate.h"
#include "demo/effect/kxdemofogstate.h"
#include "demo/effect/kxdemoposteffectstate.h"
#include "demo/effect/kxdemoscreenfilterstate.h"
#include "demo/effect/kxdemoshadowstate.h"

namespace {

kxDemoTrackKind* const* DemoEffectKindList(int* count) {
  static kxDemoTrackKind* const kKinds[] = {
      &kxDemoBlurState::GetKind(), &kxDemoColorConvertState::GetKind(), &kxDemoColorFilterState::GetKind(),
      &kxDemoBcAdjustmentsState::GetKind(), &kxDemoColorParaffinState::GetKind(), &kxDemoDofState::GetKind(),
      &kxDemoFogState::GetKind(), &kxDemoGlareState::GetKind(), &kxDemoLightState::GetKind(),
      &kxDemoShadowState::GetKind(), &kxDemoSoftFocusState::GetKind(),
      // The fade plates and background, the screen filter.
      &kxDemoPostEffectState::GetKind(), &kxDemoScreenFilterState::GetKind()};
  *count = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
  return kKinds;
}

}  // namespace

void kxDemoRegisterEffectKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoEffectKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoRegisterTrackKind(kinds[i]);
}

void kxDemoUnregisterEffectKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoEffectKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoUnregisterTrackKind(kinds[i]);
}
