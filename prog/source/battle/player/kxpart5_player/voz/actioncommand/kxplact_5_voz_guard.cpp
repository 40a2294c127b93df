#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_guard.h"

#include <cmath>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "cmn/kxgameutil.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_Guard, "kxPlAct_5_VOZ_Guard", kxPlAct_Guard);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_Just_Guard, "kxPlAct_5_VOZ_Just_Guard", kxPlAct_Just_Guard);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_Stylish_Guard, "kxPlAct_5_VOZ_Stylish_Guard", kxPlAct_Stylish_Guard);

namespace {
constexpr float kNearlyZero = 1.1920929e-7f;
}  // namespace

// ---- The guard reaction ----

kxPlAct_5_VOZ_Guard::kxPlAct_5_VOZ_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Guard(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_Guard::ShowGuardLettering(const kxDamageInfo& hit) {
  if (hit.attackerObjectId == -1) return;
  kxPlAct_Guard::ShowGuardLettering(hit);
}

const kxDamageInfo& kxPlAct_5_VOZ_Guard::GetCurrentHit() const {
  const kxDamageInfo& received = kxPlAct_Guard::GetCurrentHit();
  if (voz == nullptr || GetDamageParam(received.damageId) != nullptr) return received;
  return voz->m_touchedSkillHit;
}

// ---- The just guard ----

kxPlAct_5_VOZ_Just_Guard::kxPlAct_5_VOZ_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Just_Guard(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

int32_t kxPlAct_5_VOZ_Just_Guard::PickPoseVariant() {
  if (owner == nullptr) return 0;
  const uint32_t r = owner->Rand();
  if (voz != nullptr && voz->IsStyleOn()) return static_cast<int32_t>(r % 3 + 2) * 3;
  return static_cast<int32_t>(r & 1u) * 3;
}

// ---- The stylish guard ----

kxPlAct_5_VOZ_Stylish_Guard::kxPlAct_5_VOZ_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Stylish_Guard(owner, manager, name, priority,
                            ZOKX_NEW kxPlAct_5_VOZ_Just_Guard(owner, manager, name, priority)) {
  ReadConsumption();
}

void kxPlAct_5_VOZ_Stylish_Guard::ReadConsumption() {
  lifeConsumption = 0.0f;
  if (owner != nullptr) owner->GetConstParam().Find("stylishGrd_Consumption", lifeConsumption);
}

void kxPlAct_5_VOZ_Stylish_Guard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The common stylish guard pays with guard gauge; this one pays with a
  // share of life, and its just guard leaves the guard gauge alone.
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr || justGuard == nullptr) return;
  float moveCount = 0.0f, moveSpeed = 0.0f;
  owner->GetConstParam().Find("stylishGrd_MoveCnt", moveCount);
  owner->GetConstParam().Find("stylishGrd_MoveSpd", moveSpeed);
  ReadConsumption();
  justGuard->changesGuardGauge = 0;
  justGuard->slideFrames = static_cast<int32_t>(moveCount);
  justGuard->slideSpeed = moveSpeed;
  if (std::fabs(lifeConsumption) >= kNearlyZero) owner->SubLife(lifeConsumption * owner->GetMaxLife());
  if (kxCmnScreenManager* screens = GetGameScreenManager())
    if (kxCmnCameraTable* table = screens->GetCameraTable(0)) table->ResetShakes();
  justGuard->SetStartFrame(startFrame);
  justGuard->Begin(0, nullptr);
}

bool kxPlAct_5_VOZ_Stylish_Guard::CanCancelInto(int32_t requestedId) {
  (void)requestedId;
  if (owner == nullptr) return true;
  ReadConsumption();
  const float max = owner->GetMaxLife();
  const float ratio = max > 0.0f ? owner->GetLife() / max : 0.0f;
  return ratio >= lifeConsumption && !owner->IsTimeStopped() && !owner->IsDead();
}
