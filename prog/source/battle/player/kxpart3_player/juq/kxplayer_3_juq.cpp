#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"

#include <cmath>

#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_JUQ, "kxPlayer_3_JUQ", kxPlayer);

namespace {

constexpr const char* kSmokeCoords[2] = {"w3juq01t0 tbc01", "w3juq01t0 tbc02"};
constexpr const char* kSmokeOffsets[2] = {"tbc1ofs", "tbc2ofs"};
constexpr const char* kTrailCoord = "w3juq01t0 trall";
constexpr const char* kCarriedNames[3] = {"3juq_smoke1", "3juq_smoke2", "3juq_trail"};
// The marks the trail leaves where it starts and where it ends.
constexpr const char* kTrailStartName = "3juq_trail_start";
constexpr const char* kTrailEndName = "3juq_trail_end";
// Actions and status conditions during which the partner stays hidden.
constexpr int32_t kPartnerHeldActions[2] = {18, 38};
constexpr int32_t kPartnerHeldConditions[4] = {5, 12, 28, 48};
constexpr int32_t kWinAction = 145, kHiddenSmokeAction = 147;
constexpr int32_t kSmokeHiddenAnms[2] = {495, 501};
// The slow damage reaction ("PL_ANM_DMG_SLOW") hides the second smoking point.
constexpr int32_t kSlowDamageAnm = 245;
constexpr int32_t kPartnerHudNotice = 6;

bool IsUsablePartnerObject(const kxGameObjectSkill* object) {
  if (object == nullptr || object->endRequested != 0 || object->removalRequested != 0) return false;
  const int32_t state = object->GetCurrentActionId();
  return state == 0 || state == 1;
}

float HorizontalDistance(const zokxVector3& a, const zokxVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The largest axis length of the coordinate's world matrix (0 once its
// motion scaled it away).
float CoordScale(const zokxMatrix44& m) {
  float scale = 0.0f;
  for (const zokxVector3& axis : {m.GetAxisX(), m.GetAxisY(), m.GetAxisZ()}) scale = std::fmax(scale, axis.Length());
  return scale;
}

}  // namespace

kxPlayer_3_JUQ::kxPlayer_3_JUQ(kxCharacterManager& manager)
    : kxPlayer(manager), partnerCommand(NameCrc32String("VarnoLek")) {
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

void kxPlayer_3_JUQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  ResetCarriedEffects();
  AttachPartModel(kPartPart, kPartPart, nullptr, nullptr);
  cpuCounter = 0;
}

void kxPlayer_3_JUQ::ResetMoveState() {
  ResetCarriedEffects();
  cpuCounter = 0;
  kxPlayer::ResetMoveState();
}

void kxPlayer_3_JUQ::ResetDamageState() {
  ResetCarriedEffects();
  cpuCounter = 0;
  kxPlayer::ResetDamageState();
}

void kxPlayer_3_JUQ::ResetForRound() {
  kxPlayer::ResetForRound();
  partnerUsed = 0;
}

void kxPlayer_3_JUQ::Ctrl() {
  kxPlayer::Ctrl();
  if (kxGame::IsEvenDuelFrame() && IsSupportFighter()) PartnerStep();
}

int32_t kxPlayer_3_JUQ::DecideAction() {
  const int32_t decided = kxPlayer::DecideAction();
  PartnerStep();
  return decided;
}

void kxPlayer_3_JUQ::AfterCharacterCollisionWork() {
  kxPlayer::AfterCharacterCollisionWork();
  StepCarriedEffects();
  if (GetCurrentAnmId() == kSlowDamageAnm) HideModelPart(kSmokeCoords[1], nullptr);
}

void kxPlayer_3_JUQ::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone != nullptr) clone->HideModel(kSmokeCoords[1], nullptr);
}

int32_t kxPlayer_3_JUQ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (next != nullptr) positionedBone = kxmotion::Field(next->text).c_str();
  return kxPlayer::ExecPositionedMotionEvent(event, next);
}

void kxPlayer_3_JUQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("SMK_ON_1")) carried[0].off = 0;
  if (name.Is("SMK_OFF_1")) carried[0].off = 1;
  if (name.Is("SMK_ON_2")) carried[1].off = 0;
  if (name.Is("SMK_OFF_2")) carried[1].off = 1;
}

void kxPlayer_3_JUQ::OnSituationFinishEnd(int32_t step) {
  kxPlayer::OnSituationFinishEnd(step);
  CarriedEffect& smoke = carried[0];
  if (smoke.handle != -1) GetEffects()->StopByName(kCarriedNames[0], 0);
  smoke.handle = -1;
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

// ---- The partner

int32_t kxPlayer_3_JUQ::PartnerMode() {
  if (IsCpuActive() != 0) {
    if (++cpuCounter < kPartnerCpuInterval) return kPartnerModeNone;
    cpuCounter = 0;
    static const kxHashedName type("JUQ_J_TYPE");
    const kxCpuPlayer* cpu = GetCpuPlayer();
    const kxCpuBaseParam* param = cpu != nullptr ? cpu->GetBaseParam() : nullptr;
    const zokxString value = param != nullptr ? param->FindValue(type.hash) : zokxString();
    if (value == "ALWAYS") return kPartnerModeAlways;
    if (value == "ALWAYS_NEAR") return kPartnerModeNear;
    return kPartnerModeNone;
  }
  if (TestKeyedCommand(partnerCommand) || IsSupportFighter()) return kPartnerModeAlways;
  return kPartnerModeNone;
}

bool kxPlayer_3_JUQ::PartnerStep() {
  const int32_t current = GetActionManager().GetCurrentId();
  for (int32_t id : kPartnerHeldActions)
    if (current == id) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  if (const kxHealthManager* health = GetHealthManager())
    for (int32_t id : kPartnerHeldConditions)
      if (health->IsConditionActive(id)) return false;
  const int32_t mode = PartnerMode();
  if (mode == kPartnerModeNone) return false;
  if (IsSupportFighter() && partnerUsed != 0) return false;
  zokxVector<kxGameObjectSkill*> objects;
  CollectSkillObjectsByIdHash(&objects, kPartnerObjectHash, GetSide());
  kxGameObjectSkill* hiding = nullptr;
  for (kxGameObjectSkill* object : objects)
    if (IsUsablePartnerObject(object)) {
      hiding = object;
      break;
    }
  if (hiding == nullptr) return false;
  const zokxVector3 from = hiding->GetPositionRef();
  const kxPlayer* enemy = GetEnemy();
  if (mode == kPartnerModeNear &&
      (enemy == nullptr || HorizontalDistance(enemy->GetPositionRef(), from) > kPartnerNearReach))
    return false;
  // Flat toward the opponent; the fighter's facing without one.
  zokxVector3 direction = GetFacingTarget();
  if (enemy != nullptr)
    direction = zokxVector3(enemy->GetPositionRef().x - from.x, enemy->GetPositionRef().y - from.y, 0.0f);
  direction.z = 0.0f;
  if (direction.Length() <= 1.0f / 8388608.0f) direction = zokxVector3(1.0f, 0.0f, 0.0f);
  direction.Normalize();
  const kxSkillAttackSource source = hiding->GetAttackSource();
  const int32_t skillId = LookupNamedId(GetSkillTable(), kPartnerSkillEntry);
  if (skillId >= 0) EntrySkillAt(skillId, from, &direction, &source);
  hiding->FireEvent(0);
  for (kxGameObjectSkill* object : objects)
    if (object != hiding && IsUsablePartnerObject(object)) object->RequestEnd();
  kxUiBattleHud::NotifyActionDone(this, GetSide(), kPartnerHudNotice);
  partnerUsed = 1;
  return true;
}

bool kxPlayer_3_JUQ::HasPartnerOrReflectorOut() const {
  zokxVector<kxGameObjectSkill*> objects;
  CollectSkillObjectsByIdHash(&objects, kPartnerObjectHash, GetSide());
  for (const kxGameObjectSkill* object : objects)
    if (IsUsablePartnerObject(object)) return true;
  for (uint32_t hash : kBlockingObjectHashes) {
    objects.clear();
    CollectSkillObjectsByIdHash(&objects, hash, GetSide());
    if (!objects.empty()) return true;
  }
  return false;
}

// ---- The smoke and the trail

void kxPlayer_3_JUQ::ResetCarriedEffects() {
  kxCharacterEffect* effects = GetEffects();
  for (int32_t i = 0; i < 3; ++i) {
    if (carried[i].handle != -1) effects->StopByName(kCarriedNames[i], 0);
    carried[i] = CarriedEffect{};
  }
  for (int32_t i = 0; i < 2; ++i) {
    carried[i].coord = kSmokeCoords[i];
    carried[i].effectId = kSmokeEffect;
    float offset = 0.0f;
    GetConstParam().Find(kSmokeOffsets[i], offset);
    carried[i].offset = offset;
  }
  carried[2].coord = kTrailCoord;
  carried[2].effectId = kTrailEffect;
}

bool kxPlayer_3_JUQ::SmokeShows(int32_t index) const {
  if (carried[index].off != 0) return false;
  const int32_t action = GetActionManager().GetCurrentId();
  if (index == 1) return action == kWinAction;
  const int32_t anm = GetCurrentAnmId();
  for (int32_t id : kSmokeHiddenAnms)
    if (anm == id) return false;
  if (action == kHiddenSmokeAction || IsModelVisible() == 0) return false;
  return !kxSituationFinish::Get().IsActive();
}

void kxPlayer_3_JUQ::StepSmoke(int32_t index) {
  CarriedEffect& smoke = carried[index];
  kxCharacterEffect* effects = GetEffects();
  const zokxTransformNode* coord = FindCoord(smoke.coord.c_str());
  const bool shows = SmokeShows(index) && coord != nullptr;
  if (!shows) {
    if (smoke.handle != -1) effects->StopByName(kCarriedNames[index], 0);
    smoke.handle = -1;
    return;
  }
  // Along the coordinate's own direction by the offset.
  const zokxMatrix44& m = coord->GetWorldMatrix();
  zokxVector3 along = m.GetAxisY();
  if (along.Length() > 0.0f) along.Normalize();
  const zokxVector3 at = m.GetTranslation();
  smoke.position =
      zokxVector3(at.x + along.x * smoke.offset, at.y + along.y * smoke.offset, at.z + along.z * smoke.offset);
  if (smoke.handle != -1 && effects->IsPlaying(kCarriedNames[index])) return;
  kxEffectRequest request;
  request.SetCoord(smoke.coord.c_str());
  request.coordSearch = 1;
  request.follow = 1;
  request.SetOffset(zokxVector3(along.x * smoke.offset, along.y * smoke.offset, along.z * smoke.offset));
  smoke.handle = effects->Play(smoke.effectId, kCarriedNames[index], request);
}

void kxPlayer_3_JUQ::StepTrail() {
  CarriedEffect& trail = carried[2];
  kxCharacterEffect* effects = GetEffects();
  const zokxTransformNode* coord = FindCoord(trail.coord.c_str());
  const bool present = coord != nullptr && CoordScale(coord->GetWorldMatrix()) > 0.0f;
  const bool shows = GetActionManager().GetCurrentId() != kHiddenSmokeAction && IsModelVisible() != 0;
  if (trail.handle == -1) {
    if (!present || !shows) return;
    trail.position = coord->GetWorldMatrix().GetTranslation();
    kxEffectRequest request;
    request.SetCoord(trail.coord.c_str());
    request.coordSearch = 1;
    request.follow = 1;
    trail.handle = effects->Play(trail.effectId, kCarriedNames[2], request);
    effects->PlayAt(kTrailStartEffect, kTrailStartName, trail.position, 0, -1);
    return;
  }
  if (present) {
    trail.position = coord->GetWorldMatrix().GetTranslation();
    return;
  }
  effects->StopByName(kCarriedNames[2], 0);
  trail.handle = -1;
  effects->PlayAt(kTrailEndEffect, kTrailEndName, trail.position, 0, -1);
}

void kxPlayer_3_JUQ::StepCarriedEffects() {
  if (!GetEffects()->IsBound()) return;
  StepSmoke(0);
  StepSmoke(1);
  StepTrail();
}
