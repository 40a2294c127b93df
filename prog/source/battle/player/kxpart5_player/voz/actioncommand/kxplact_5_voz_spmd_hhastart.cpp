#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_hhastart.h"

#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_SPMD_HHAStart, "kxPlAct_5_VOZ_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);

namespace {

constexpr float kHhaCost = 100.0f;
constexpr int32_t kGaugeSpend = 6;
constexpr int32_t kCountHhaStart = 8;

}  // namespace

kxPlAct_5_VOZ_SPMD_HHAStart::kxPlAct_5_VOZ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SPMD_HHAStart(inner, owner, manager, name, priority) {}

bool kxPlAct_5_VOZ_SPMD_HHAStart::HasHhaPartStarted() const {
  const kxPlAct_5_VOZ_HHA* move = IsKindOf<kxPlAct_5_VOZ_HHA>(GetInnermost());
  return move != nullptr && move->hhaPartStarted != 0;
}

void kxPlAct_5_VOZ_SPMD_HHAStart::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The direction's own Begin is skipped (its presentation waits for the
  // HHA part), so the run's marks are reset here.
  ResetRunMarks();
  presentationStarted = 0;
  framesBefore = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->CountAction(kCountHhaStart);
  owner->ChangeGauge(-kHhaCost, kGaugeSpend);
  if (HasHhaPartStarted()) StartPresentation();
}

bool kxPlAct_5_VOZ_SPMD_HHAStart::Ctrl() {
  if (presentationStarted != 0) return kxPlAct_SPMD_HHAStart::Ctrl();
  ++framesBefore;
  const bool answer = kxPlAct_SpecialMove_Decorator::Ctrl();
  if (HasHhaPartStarted()) StartPresentation();
  return answer;
}

void kxPlAct_5_VOZ_SPMD_HHAStart::StartPresentation() {
  begun = 0;
  aborted = 0;
  presentationStarted = 1;
  BeginDirection();
}

void kxPlAct_5_VOZ_SPMD_HHAStart::BeginDirection() {
  if (presentationStarted != 0) kxPlAct_SPMD_Direction::BeginDirection();
}
