#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HHAStart, "kxPlAct_SPMD_HHAStart", kxPlAct_SPMD_Direction);

kxPlAct_SPMD_HHAStart::kxPlAct_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SPMD_Direction(inner, owner, manager, name, priority) {}

namespace {

constexpr float kHhaCost = 100.0f;
constexpr int32_t kGaugeCost = 6;
constexpr int32_t kHhaDirection = 9;
constexpr int32_t kCountHhaStart = 8;
constexpr uint32_t kSuperMoveLock = 0x1;

}  // namespace

bool kxPlAct_SPMD_HHAStart::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SPMD_Direction::ReadParameters(element);
  directionType = kHhaDirection;
  return true;
}

void kxPlAct_SPMD_HHAStart::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPMD_Direction::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->CountAction(kCountHhaStart);
  owner->UpdateFlags(0, kSuperMoveLock);
}

bool kxPlAct_SPMD_HHAStart::IsExecutable(int32_t button) {
  if (owner != nullptr && owner->GetGauge() < kHhaCost) {
    const kxPlayer_ModeStyle* style = IsKindOf<kxPlayer_ModeStyle>(owner);
    if (style == nullptr || style->GetModeState() < 2) return false;
  }
  return kxPlAct_SPMD_Direction::IsExecutable(button);
}

void kxPlAct_SPMD_HHAStart::BeginDirection() {
  const int32_t before = begun;
  kxPlAct_SPMD_Direction::BeginDirection();
  if (before != 0 || begun == 0 || owner == nullptr) return;
  kxPlayer_ModeStyle* style = IsKindOf<kxPlayer_ModeStyle>(owner);
  const int32_t mode = style != nullptr ? style->GetModeState() : 0;
  if (style != nullptr && (mode == 1 || mode == 2)) style->SetSuperFlags();
  if (style == nullptr || mode != 2) owner->ChangeGauge(-kHhaCost, kGaugeCost);
}
