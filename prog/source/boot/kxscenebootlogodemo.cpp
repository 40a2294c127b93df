#include "boot/kxscenebootlogodemo.h"

#include "zokxsystem.h"

namespace {
constexpr int32_t kSequenceRegion0[] = {1, 2, 3, 10, 6, 7};
constexpr int32_t kSequenceRegion1[] = {3, 10, 6, 7};
constexpr int32_t kSequenceRegion2[] = {3, 10, 6, 7};
}  // namespace

void kxSceneBootLogoDemo::SelectSequence() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t region = system != nullptr ? system->GetRegion() : 0;
  if (region == 0) {
    SetSequence(kSequenceRegion0, 6);
  } else if (region == 1) {
    SetSequence(kSequenceRegion1, 4);
  } else {
    SetSequence(kSequenceRegion2, 4);
  }
}
