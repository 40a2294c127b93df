#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

#include <cmath>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_JUQ, "kxPlayer_3_JUQ", kxPlayer);

kxPlayer_3_JUQ::kxPlayer_3_JUQ(kxCharacterManager& manager) : kxPlayer(manager) {
  // Medium, heavy, the first special move, the first super attack.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

bool kxPlayer_3_JUQ::IsBonusOpponent(int32_t charaId) {
  for (int32_t id : {15, 23, 26, 77, 81, 87})
    if (id == charaId) return true;
  return false;
}

float kxPlayer_3_JUQ::GetGaugeBonusRate() const {
  float rate = kBonusRateDefault;
  GetConstParam().Find("vsWmnHH", rate);
  return rate;
}

float kxPlayer_3_JUQ::GetDamageBonusRate() const {
  float rate = kBonusRateDefault;
  GetConstParam().Find("vsWmnATK", rate);
  return rate;
}

void kxPlayer_3_JUQ::SetEnemy(kxPlayer* other) {
  kxPlayer::SetEnemy(other);
  bonusFlag = other != nullptr && IsBonusOpponent(other->GetCharaId()) ? 1 : 0;
}

void kxPlayer_3_JUQ::ChangeGauge(float amount, int32_t kind) {
  if (bonusFlag != 0 && amount > 0.0f) amount *= GetGaugeBonusRate();
  kxPlayer::ChangeGauge(amount, kind);
}

void kxPlayer_3_JUQ::AdjustAttackRecord(kxDamageInfo* record) {
  kxPlayer::AdjustAttackRecord(record);
  if (record != nullptr && bonusFlag != 0) record->SetDamage(record->damage * GetDamageBonusRate());
}

void kxPlayer_3_JUQ::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxPlayer::ModifySkillDamage(hit, skill);
  if (hit != nullptr && bonusFlag != 0) hit->SetDamage(hit->damage * GetDamageBonusRate());
}

void kxPlayer_3_JUQ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags == nullptr) return;
  if (powerUp != 0)
    *flags |= kConditionPowerUp;
  else
    *flags &= ~kConditionPowerUp;
}

void kxPlayer_3_JUQ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  powerUp = 0;
}

kxPlAct_SpecialMove* kxPlayer_3_JUQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "3juq_spm01") return kxNew<kxPlAct_3_JUQ_SPM01>(this, m, name, priority);
  if (kind == "3juq_spm02") return kxNew<kxPlAct_3_JUQ_SPM02>(this, m, name, priority);
  if (kind == "3juq_spm03") return kxNew<kxPlAct_3_JUQ_SPM03>(this, m, name, priority);
  if (kind == "3juq_style") return kxNew<kxPlAct_3_JUQ_STYLE>(this, m, name, priority);
  return kxPlayer::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_3_JUQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "3juq_power") return kxNew<kxPlAct_3_JUQ_SPMD_Power>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_3_JUQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName runFront("EC_EN_ACT_RUN_FRONT"), dmg("EC_EN_ACT_DMG_ON"), airDmg("EC_EN_ACT_AIRDMG_ON"),
      below150("EC_EN_DIST_BELOW_150"), below200("EC_EN_DIST_BELOW_200"), below250("EC_EN_DIST_BELOW_250"),
      over150("EC_EN_DIST_OVER_150"), over200("EC_EN_DIST_OVER_200"), over250("EC_EN_DIST_OVER_250"),
      jumpAtk("EC_ACT_JUMP_ATK"), strong("EC_BULLET_STRENGTH"), notStrong("EC_BULLET_NOTSTRENGTH"),
      invo("EC_GIRLRESPECT_INVO"), notInvo("EC_GIRLRESPECT_NOTINVO");
  float d = 99999.0f;
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t id = enemy->GetActionManager().GetCurrentId();
    if (id == 5 || (id == 3 && enemy->GetCurrentAnmId() == 72)) keys->push_back(runFront.hash);
    if (id == 16 || id == 22) keys->push_back(dmg.hash);
    if (id == 17 || id == 26) keys->push_back(airDmg.hash);
    const zokxVector3 a = GetPositionRef(), b = enemy->GetPositionRef();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    d = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  if (d <= 150.0f) keys->push_back(below150.hash);
  if (d <= 200.0f) keys->push_back(below200.hash);
  if (d <= 250.0f) keys->push_back(below250.hash);
  if (d >= 150.0f) keys->push_back(over150.hash);
  if (d >= 200.0f) keys->push_back(over200.hash);
  if (d >= 250.0f) keys->push_back(over250.hash);
  if (d >= 180.0f && d <= 300.0f) keys->push_back(jumpAtk.hash);
  keys->push_back(powerUp != 0 ? strong.hash : notStrong.hash);
  keys->push_back(bonusFlag != 0 ? invo.hash : notInvo.hash);
}
