#include "demo/clump/kxdemouikinds.h"

#include "demo/clump/kxdemoclumpstate.h"
#include "demo/message/kxdemotextstate.h"
#include "demo/sprite/kxdemospritestate.h"
#include "demo/uianm/kxdemouianmstate.h"

namespace {

kxDemoTrackKind* const* DemoUiKindList(int* count) {
  static kxDemoTrackKind* const kKinds[] = {&kxDemoClumpState::GetKind(), &kxDemoUiAnmState::GetKind(),
                                            &kxDemoSpriteState::GetKind(), &kxDemoTextState::GetKind()};
  *count = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
  return kKinds;
}

}  // namespace

void kxDemoRegisterUiKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoUiKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoRegisterTrackKind(kinds[i]);
}

void kxDemoUnregisterUiKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoUiKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoUnregisterTrackKind(kinds[i]);
}
