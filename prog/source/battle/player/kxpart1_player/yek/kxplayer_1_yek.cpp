#include "battle/player/kxpart1_player/yek/kxplayer_1_yek.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_1_YEK, "kxPlayer_1_YEK", kxPlayer_VampireStyle);

namespace {

constexpr int32_t kYekBitRipple = 23, kYekBitUltraViolet = 69;
constexpr int32_t kYekActFreeze = 40;

struct YekJointEffect {
  const char* name;
  const char* coord;
};
// Both knees show the left knee's effect.
constexpr YekJointEffect kYekJointEffects[] = {
    {"RDMG_CL_L", "l clavicle"},
    {"RDMG_CL_R", "r clavicle"},
    {"RDMG_KN_L", "l knee"},
    {"RDMG_KN_L", "r knee"},
};
constexpr const char* kYekStoppedEffects[] = {"RDMG_CL_L", "RDMG_CL_R", "RDMG_KN_L", "RDMG_KN_R"};

}  // namespace

kxPlayer_1_YEK::kxPlayer_1_YEK(kxCharacterManager& manager) : kxPlayer_VampireStyle(manager) {
  // Medium, heavy, the fifth and sixth special moves, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  SetEasyBeatStep(3, 72, 7, 0);
  SetEasyBeatStep(4, 114, 7, 0);
}

void kxPlayer_1_YEK::NoteAirAction(int32_t id) {
  if (IsKindOf<kxPlAct_NormalAttack>(GetActionManager().GetAction(id)) != nullptr) {
    airAttackFlag = 0;
    return;
  }
  kxPlayer_VampireStyle::NoteAirAction(id);
}

void kxPlayer_1_YEK::OnAfterHitEffects(const kxDamageInfo& hit) {
  kxPlayer_VampireStyle::OnAfterHitEffects(hit);
  if (!hit.attributes.Has(kYekBitRipple) && !hit.attributes.Has(kYekBitUltraViolet)) return;
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr) return;
  for (const char* name : kYekStoppedEffects) effects->StopByName(name, 0);
  for (const YekJointEffect& e : kYekJointEffects)
    effects->PlayOnCoord(kJointEffectSlot, e.name, e.coord, e.coord, 1, 0, nullptr, -1);
}

void kxPlayer_1_YEK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer_VampireStyle::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const kxHashedName kOpponentFrozen("OP_FREEZE");
  static const kxHashedName kOpponentNotFrozen("OP_NO_FREEZE");
  const kxPlayer* opponent = GetEnemy();
  const bool frozen = opponent != nullptr && opponent->GetActionManager().GetCurrentId() == kYekActFreeze;
  keys->push_back(frozen ? kOpponentFrozen.hash : kOpponentNotFrozen.hash);
}
