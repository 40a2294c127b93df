#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillendderived.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillEndDerived, "kxPlAct_SPMD_SkillEndDerived", kxPlAct_SpecialMove_Decorator);

namespace {
// Special move n (1-45) is action 66 + n.
constexpr int32_t kSpecialMoveBase = 66, kSpecialMoveCount = 45;
}  // namespace

kxPlAct_SPMD_SkillEndDerived::kxPlAct_SPMD_SkillEndDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_SkillEndDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  watchedSkillId = -1;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  Check();
}

bool kxPlAct_SPMD_SkillEndDerived::Ctrl() {
  if (!kxPlAct_SpecialMove_Decorator::Ctrl()) return false;
  Check();
  return true;
}

void kxPlAct_SPMD_SkillEndDerived::Check() {
  if (owner == nullptr || manager == nullptr) return;
  kxPlayer* stand = owner->GetStand();
  if (watchedSkillId == -1) {
    watchedSkillId = owner->GetLastSkillObjectId();
    if (watchedSkillId == -1 && stand != nullptr) watchedSkillId = stand->GetLastSkillObjectId();
    if (watchedSkillId == -1) return;
  }
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  const bool alive = objects != nullptr && objects->FindSkill(static_cast<uint32_t>(watchedSkillId)) != nullptr;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool undecided = duel == nullptr || duel->GetJudge().GetRecord(-1).result == 0;
  if (alive && undecided) return;
  if (derivedID != 0) {
    RequestFollowUp(manager, derivedID, kRequestKind);
    return;
  }
  manager->RequestFallOrFallback();
  if (stand != nullptr) stand->GetActionManager().RequestFallOrFallback();
}

bool kxPlAct_SPMD_SkillEndDerived::ReadParameters(const cmnXmlElement* element) {
  int32_t n = 0;
  if (kxSpmData::ReadInt(element, "derivedID", &n))
    derivedID = n > 0 && n <= kSpecialMoveCount ? kSpecialMoveBase + n : 0;
  return true;
}
