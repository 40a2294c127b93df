#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_hhastart.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_hha.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_SPMD_HHAStart, "kxPlAct_7_YEK_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);

namespace {
constexpr float kHhaCost = 100.0f;
constexpr int32_t kGaugeReason = 6;
constexpr int32_t kCountHhaStart = 8;
}  // namespace

bool kxPlAct_7_YEK_SPMD_HHAStart::InnerOnFoot() const {
  const auto* hha = IsKindOf<kxPlAct_7_YEK_HHA>(GetInnermost());
  return hha != nullptr && hha->onFoot != 0;
}

void kxPlAct_7_YEK_SPMD_HHAStart::StartDirectionHere() {
  begun = ended = 0;
  if (owner != nullptr) owner->directionCameraFlag = 0;
  // The gauge was paid at the start: the direction alone begins here.
  kxPlAct_SPMD_Direction::BeginDirection();
  startedHere = 1;
}

void kxPlAct_7_YEK_SPMD_HHAStart::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (owner != nullptr) {
    owner->CountAction(kCountHhaStart);
    owner->AddGauge(-kHhaCost, kGaugeReason);
  }
  frameCounter = 0;
  startedHere = 0;
  if (InnerOnFoot()) StartDirectionHere();
}

bool kxPlAct_7_YEK_SPMD_HHAStart::Ctrl() {
  if (startedHere != 0) return kxPlAct_SPMD_HHAStart::Ctrl();
  ++frameCounter;
  kxPlAct_SpecialMove_Decorator::Ctrl();
  if (InnerOnFoot()) StartDirectionHere();
  return true;
}

bool kxPlAct_7_YEK_SPMD_HHAStart::IsExecutable(int32_t button) { return kxPlAct_SPMD_HHAStart::IsExecutable(button); }

bool kxPlAct_7_YEK_SPMD_HHAStart::ReadParameters(const cmnXmlElement* element) {
  return kxPlAct_SPMD_HHAStart::ReadParameters(element);
}

void kxPlAct_7_YEK_SPMD_HHAStart::BeginDirection() {
  // Only the start above begins the direction, and without a second
  // payment.
  if (startedHere != 0) kxPlAct_SPMD_Direction::BeginDirection();
}
