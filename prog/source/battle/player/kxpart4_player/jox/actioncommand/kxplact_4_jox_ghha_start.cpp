#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_jox_ghha_start.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart4_player/jox/kxplayer_4_jox.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_JOX_GHHA_Start, "kxPlAct_4_JOX_GHHA_Start", kxPlAct_GHHA_S_Stand);

namespace {
constexpr float kBombRate = 0.2f;
constexpr int32_t kLoopAnm = 499;  // PL_ANM_GHA_01_LP
constexpr int32_t kDetonatePhase = 0;
constexpr int32_t kHeavyOverPhase = 3;
}  // namespace

kxPlAct_4_JOX_GHHA_Start::kxPlAct_4_JOX_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority), jox(IsKindOf<kxPlayer_4_JOX>(owner)) {}

kxGameObjectSkill* kxPlAct_4_JOX_GHHA_Start::StandObject() const {
  const kxPlayer* stand = owner != nullptr ? owner->GetStand() : nullptr;
  const int32_t id = stand != nullptr ? stand->GetLastSkillObjectId() : -1;
  return id >= 0 ? FindSkillObject(id) : nullptr;
}

void kxPlAct_4_JOX_GHHA_Start::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_S_Stand::End(nextId, next);
  if (owner == nullptr || !owner->IsInTimeMode()) return;
  owner->SetTimeMode(0, 1.0f, nullptr);
  if (kxGameObjectSkill* object = StandObject()) object->FireEvent(kDetonatePhase);
}

int32_t kxPlAct_4_JOX_GHHA_Start::UpdateStart(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) {
    owner->SetTimeMode(1, kBombRate, "bomb");
    RequestState(kxActStateLoop);
  }
  return 1;
}

int32_t kxPlAct_4_JOX_GHHA_Start::UpdateLoop(int32_t) {
  if (owner == nullptr) return 1;
  kxGameObjectSkill* object = StandObject();
  if (jox != nullptr && jox->heavySkillHit != 0 &&
      !(jox->GetHealthManager() != nullptr && jox->GetHealthManager()->IsHeavyActive())) {
    if (object != nullptr) object->FireEvent(kHeavyOverPhase);
    jox->heavySkillHit = 0;
    owner->SetAnm(kLoopAnm, 1.0f, -1, 0, 0, 0, 0);
  }
  if (owner->GetGaugeTimeRemain() <= 0.0f) {
    owner->SetTimeMode(0, 1.0f, nullptr);
    if (object != nullptr) object->FireEvent(kDetonatePhase);
    object = nullptr;
  }
  if (object == nullptr) RequestState(kxActStateEnd);
  return 1;
}

void kxPlAct_4_JOX_GHHA_Start::OnEnterEnd(zokxString state) {
  if (owner != nullptr) owner->SetTimeMode(0, 1.0f, nullptr);
  kxPlAct_GHHA_S_Stand::OnEnterEnd(state);
}

void kxPlAct_4_JOX_GHHA_Start::OnEnterSucceed(zokxString state) {
  if (owner != nullptr) owner->SetTimeMode(0, 1.0f, nullptr);
  kxPlAct_GHHA_Start::OnEnterSucceed(state);
}
