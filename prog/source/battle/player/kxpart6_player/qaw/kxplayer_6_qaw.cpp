#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm02.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm04.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_commandderived.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_connect.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_reload.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_shoot.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/skill/kxgameobjectskill.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_QAW, "kxPlayer_6_QAW", kxPlayer);

namespace {

// Below this squared length a skill object's movement gives no direction.
constexpr float kQawMinDirection = 1.1920929e-7f;
// The fifth special move, the last step of the automatic combo.
constexpr int32_t kQawSpm05 = 71;

}  // namespace

kxPlayer_6_QAW::kxPlayer_6_QAW(kxCharacterManager& manager) : kxPlayer(manager) {
  // Medium, heavy, then the fifth special move on light.
  SetEasyBeatStep(0, kPlActAtkM, 6, 0);
  SetEasyBeatStep(1, kPlActAtkH, 7, 0);
  SetEasyBeatStep(2, kQawSpm05, 5, 0);
}

kxPlayer_6_QAW::~kxPlayer_6_QAW() { reloadActionIds.shrink_to_fit(); }

bool kxPlayer_6_QAW::IsReloadAction() const {
  const int32_t current = GetActionManager().GetCurrentId();
  for (int32_t id : reloadActionIds)
    if (id == current) return true;
  return false;
}

void kxPlayer_6_QAW::PlaySpendEffect() {
  GetEffects()->PlayOnCoord(kSpendEffect, "DEF", "t0", nullptr, 1, 0, nullptr, -1);
  PlaySound(kSpendSound, 0);
}

void kxPlayer_6_QAW::FireShot() {
  kxGameObjectSkill* from = GetLastSkillObjectId() >= 0 ? FindSkillObject(GetLastSkillObjectId()) : nullptr;
  if (from == nullptr) return;
  const zokxVector3& v = from->velocity;
  const float lengthSquared = v.x * v.x + v.y * v.y + v.z * v.z;
  zokxVector3 direction(0.0f, 1.0f, 0.0f);
  if (lengthSquared > kQawMinDirection) {
    const float length = v.Length();
    direction = zokxVector3(v.x / length, v.y / length, v.z / length);
  }
  LaunchSkill(LookupNamedId(GetSkillTable(), kShotSkillIndex), from->GetPositionRef(), direction,
              zokxVector3(0.0f, 0.0f, 1.0f));
  // Phases 0 to 9 run the object's event elements; later shots run none.
  from->FireEvent(shotCounter);
  ++shotCounter;
}

void kxPlayer_6_QAW::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachAccessoryModel(kCupClump, kCupClump, kAccessoryCode);
  AttachAccessoryModel(kGunClump, kGunClump, kAccessoryCode);
}

int32_t kxPlayer_6_QAW::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxPlayer::ExecPositionedMotionEvent(event, next) == 0) return 0;
  const int32_t id = GetLastSkillObjectId();
  if (const kxGameObjectSkill* skill = id >= 0 ? FindSkillObject(id) : nullptr)
    if (skill->GetSkillIdHash() == kChargeSkillKey) chargeObjectId = id;
  return 1;
}

void kxPlayer_6_QAW::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("RELOAD_ALL")) {
    bulletCount = kMaxBullets;
  } else if (name.Is("RELOAD_ONE")) {
    bulletCount = bulletCount + 1 < kMaxBullets ? bulletCount + 1 : kMaxBullets;
  } else if (name.Is("CAN_NOT_LAND")) {
    landingAllowed = 0;
  } else if (name.Is("CAN_LAND")) {
    landingAllowed = 1;
  } else if (name.Is("END_CHARGE")) {
    if (kxGameObjectSkill* charge = chargeObjectId >= 0 ? FindSkillObject(chargeObjectId) : nullptr)
      charge->RequestEnd();
    chargeObjectId = -1;
  } else if (name.Is("POWER_UP")) {
    powerUp = 1;
  } else if (name.Is("POWER_RESET")) {
    powerUp = 0;
  } else if (name.Is("TUNNEL_CHECK_ON")) {
    SetTunnelCheck(1);
  } else if (name.Is("TUNNEL_CHECK_OFF")) {
    SetTunnelCheck(0);
  }
}

void kxPlayer_6_QAW::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && powerUp != 0) *flags |= 0x100u;
}

void kxPlayer_6_QAW::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  bulletCount = kMaxBullets;
  shotCounter = 0;
  shooting = 0;
  powerUp = 0;
}

void kxPlayer_6_QAW::ResetDamageState() {
  kxPlayer::ResetDamageState();
  chargeObjectId = -1;
  shooting = 0;
  powerUp = 0;
  bulletCount = kMaxBullets;
  shotCounter = 0;
}

kxPlAct_SpecialMove* kxPlayer_6_QAW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "6qaw_spm02") return kxNew<kxPlAct_6_QAW_SPM02>(this, &GetActionManager(), name, priority);
  if (kind == "6qaw_spm04") return kxNew<kxPlAct_6_QAW_SPM04>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_6_QAW::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* manager = &GetActionManager();
  if (key == "6qaw_reload") return kxNew<kxPlAct_6_QAW_SPMD_Reload>(inner, this, manager, name, priority);
  if (key == "6qaw_cmdDerived") return kxNew<kxPlAct_6_QAW_SPMD_CommandDerived>(inner, this, manager, name, priority);
  if (key == "6qaw_connect") return kxNew<kxPlAct_6_QAW_SPMD_Connect>(inner, this, manager, name, priority);
  if (key == "6qaw_shoot") return kxNew<kxPlAct_6_QAW_SPMD_Shoot>(inner, this, manager, name, priority);
  return nullptr;
}

void kxPlayer_6_QAW::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const uint32_t kDamaged = kxHashedName("EC_EN_ACT_DMG_ON").hash;
  static const uint32_t kAirDamaged = kxHashedName("EC_EN_ACT_AIRDMG_ON").hash;
  static const uint32_t kBelow[5] = {
      kxHashedName("EC_REST_BELOW_BULLET_0").hash, kxHashedName("EC_REST_BELOW_BULLET_1").hash,
      kxHashedName("EC_REST_BELOW_BULLET_2").hash, kxHashedName("EC_REST_BELOW_BULLET_3").hash,
      kxHashedName("EC_REST_BELOW_BULLET_4").hash};
  static const uint32_t kOver[5] = {
      kxHashedName("EC_REST_OVER_BULLET_1").hash, kxHashedName("EC_REST_OVER_BULLET_2").hash,
      kxHashedName("EC_REST_OVER_BULLET_3").hash, kxHashedName("EC_REST_OVER_BULLET_4").hash,
      kxHashedName("EC_REST_OVER_BULLET_5").hash};
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t action = enemy->GetActionManager().GetCurrentId();
    if (action == kPlActDmgNormal || action == kPlActDmgCollapse) keys->push_back(kDamaged);
    if (action == kPlActDmgAir || action == kPlActDmgRise) keys->push_back(kAirDamaged);
  }
  for (int32_t n = 0; n < 5; ++n)
    if (bulletCount <= n) keys->push_back(kBelow[n]);
  for (int32_t n = 1; n <= kMaxBullets; ++n)
    if (bulletCount >= n) keys->push_back(kOver[n - 1]);
}
