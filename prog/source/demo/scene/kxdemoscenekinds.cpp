#include "demo/scene/kxdemoscenekinds.h"

#include "demo/message/kxdemomessagestate.h"
#include "demo/scene/kxdemomoviestate.h"
#include "demo/scene/kxdemosoundstate.h"
#include "demo/scene/kxdemostagestate.h"
#include "demo/scene/kxdemotitlestate.h"

namespace {

kxDemoTrackKind* const* DemoSceneKindList(int* count) {
  static kxDemoTrackKind* const kKinds[] = {&kxDemoStageState::GetKind(), &kxDemoSoundState::GetKind(),
                                            &kxDemoTitleState::GetKind(), &kxDemoMessageState::GetKind(),
                                            &kxDemoMovieState::GetKind()};
  *count = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
  return kKinds;
}

}  // namespace

void kxDemoRegisterSceneKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoSceneKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoRegisterTrackKind(kinds[i]);
}

void kxDemoUnregisterSceneKinds() {
  int count = 0;
  kxDemoTrackKind* const* kinds = DemoSceneKindList(&count);
  for (int i = 0; i < count; ++i) kxDemoUnregisterTrackKind(kinds[i]);
}
