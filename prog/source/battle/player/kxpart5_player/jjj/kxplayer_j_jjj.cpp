#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_gaugecancel.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_l.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_s.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_stylish_guard_nut.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_throw.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_J_JJJ, "kxPlayer_J_JJJ", kxPlayer_StandStyle);

namespace {
constexpr int32_t kActGhhaLeader = 125;
}  // namespace

void kxPlayer_J_JJJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_J_JJJ_GaugeCancel>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_J_JJJ_Stylish_Guard_Nut>(137, "StylishGuardNut", 6);
  AddAction<kxPlAct_J_JJJ_Throw>(127, "Throw", 6);
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_J_JJJ_GHHA_S>(this, &GetActionManager(), "GHHA", 6), "GHHA");
  // The decorator factory brings the fighter's leader in again for every
  // decorator of its special moves; registered here as well, the fighter
  // has its own leader when its moves name no decorator.
  AddAction<kxPlAct_J_JJJ_GHHA_L>(kActGhhaLeader, "GHHA_Leader", 6);
}

kxPlAct_SpecialMove* kxPlayer_J_JJJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
  AddAction<kxPlAct_J_JJJ_GHHA_L>(kActGhhaLeader, "GHHA_Leader", 6);
  return made;
}

void kxPlayer_J_JJJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kReplayOn("EC_REPLAY_ON"), kReplayOff("EC_REPLAY_OFF");
  if (const kxStand_K_KKK* s = kxReplayStandOf(this))
    keys->push_back(s->replaying != 0 ? kReplayOn.hash : kReplayOff.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_J_JJJ::PlaySuperEndEffect() {
  kxStand_K_KKK* s = kxReplayStandOf(this);
  if (s == nullptr || s->ghhaFormStopped != 0) return;
  zokxVector3 at = s->GetPositionRef();
  s->GetCoordPosition(&at, "trall");
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  s->GetEffects()->PlayDirected(kSuperEndEffect, nullptr, at, up, &s->GetFacingShown(), GetEffectVariant());
}
