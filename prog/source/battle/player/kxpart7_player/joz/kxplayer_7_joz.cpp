#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart7_player/joz/actioncommand/kxplact_7_joz_spmd_ishitspm17.h"
#include "battle/player/kxpart7_player/joz/kxstand_7_xiw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_JOZ, "kxPlayer_7_JOZ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkM = 50;
constexpr int32_t kActStepFront = 5;
constexpr int32_t kActRun = 3;
constexpr int32_t kActJustGuard = 136;
constexpr int32_t kAnmWalkFront = 72;
constexpr int32_t kAirState = 0;
constexpr int32_t kCorpseMission = 41;
constexpr int32_t kAttrNoRates = 62;
constexpr int32_t kAttrPlain = 0, kAttrNoDeflectA = 16, kAttrNoDeflectB = 17;
// The subspace actions, the eighteenth to the twentieth special move.
constexpr int32_t kActSpm18 = 84, kActSpm20 = 86;
constexpr uint32_t kSubspaceBit = 0x20000u;
// The gun leaves the hand turned a quarter turn from the facing.
constexpr float kGunTurn = -1.5707964f;

// The skill keys of the attackers whose hits L mode does not turn.
constexpr uint32_t kWij01Keys[] = {0xD097C4A1u, 0xD456D916u, 0xA4C9A26Cu};
constexpr uint32_t kWij02Keys[] = {0x7A5913EAu, 0x7E980E5Du, 0x695D6536u};
constexpr uint32_t kJozKeys[] = {0x731640FDu, 0x2B036744u};
constexpr uint32_t kFffKeys[] = {0x1D123DA2u, 0x6CF00297u, 0x7FF4744Bu, 0x7B3569FCu, 0xF8AD1640u, 0xF5EE3099u,
                                 0xF12F2D2Eu, 0xEF687D2Bu, 0xEBA9609Cu, 0xE6EA4645u, 0xE22B5BF2u, 0x7FE558A8u};

template <size_t N>
bool HasKey(const uint32_t (&keys)[N], const kxGameObjectSkill* skill) {
  if (skill == nullptr) return false;
  const uint32_t key = skill->GetSkillIdHash();
  for (uint32_t k : keys)
    if (k == key) return true;
  return false;
}

template <size_t N>
bool Contains(const int32_t (&ids)[N], int32_t id) {
  for (int32_t v : ids)
    if (v == id) return true;
  return false;
}

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

// ---- Construction ----

kxPlayer_7_JOZ::kxPlayer_7_JOZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_7_JOZ::kxPlayer_7_JOZ() { Construct(nullptr); }

void kxPlayer_7_JOZ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  // Medium, heavy, then the first special move; with the Stand out the
  // eleventh special move in its place.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {77, 7, 0};
  // The light attack stays available during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_7_XIW>(*manager), kStandCharaId);
}

kxPlayer_7_JOZ::~kxPlayer_7_JOZ() { ReleaseOwnStand(); }

// ---- Set-up and round life cycle ----

void kxPlayer_7_JOZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // The super attack's own cinematic chunk on the fighter's body.
  kxGameObjDraw* model = GetModel();
  if (LoadAttachedAnm(kGhhaFile, kGhhaChunk, 0, model) && model != nullptr) BindAttachedAnmMirror(model);
}

void kxPlayer_7_JOZ::ResetDamageState() {
  kxPlayer_StandStyle::ResetDamageState();
  if (!IsSupportFighter()) itemStock.Mark(kCorpseKind);
}

void kxPlayer_7_JOZ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  LeaveLMode();
  gaugeSealed = 0;
  gunReady = 0;
}

void kxPlayer_7_JOZ::Revive() {
  kxPlayer_StandStyle::Revive();
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || lModeActive != 0 || duel->GetJudge().GetCurrentRound() != 0 || itemStock.IsFull(kCorpseKind))
    return;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(kSpecialBattleId) ? 1 : 0);
  if (setting == nullptr) return;
  const kxHealthRequest* rules = setting->GetFighterRequests();
  bool special = false;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i) special = special || rules[i].conditionId == kSpecialStartRule;
  if (!special) return;
  itemStock.Reset();
  itemStock.Mark(kCorpseKind);
  for (int32_t i = 0; i < 3; ++i) itemStock.Add(kCorpseKind);
  EnterLMode();
}

// ---- L mode ----

kxGameObjectSkill* kxPlayer_7_JOZ::GetLModeSkill() const {
  return lModeSkillId >= 0 ? FindSkillObject(lModeSkillId) : nullptr;
}

void kxPlayer_7_JOZ::EnterLMode() {
  if (lModeActive != 0) return;
  lModeActive = 1;
  LaunchLModeSkill();
  kxUiBattleHud::NotifyActionDone(this, GetSide(), kLModeHudNotice);
}

void kxPlayer_7_JOZ::LeaveLMode() {
  if (lModeActive == 0) return;
  lModeActive = 0;
  if (kxGameObjectSkill* skill = GetLModeSkill()) skill->RequestRemoval(0.0f);
}

void kxPlayer_7_JOZ::LaunchLModeSkill() {
  zokxVector3 at = GetPositionRef();
  GetClumpPosition(&at, kLModeClump);
  const int32_t skillId = LookupNamedId(GetSkillTable(), kLModeSkill);
  if (skillId >= 0) {
    const zokxTransformNode* trall = FindCoord("trall");
    const zokxVector3 up = trall != nullptr ? trall->GetWorldMatrix().GetAxisY() : zokxVector3(0.0f, 0.0f, 1.0f);
    LaunchSkill(skillId, at, zokxVector3(0.0f, 0.0f, -1.0f), up);
  }
  lModeSkillId = GetLastSkillObjectId();
  const kxGameObjectSkill* skill = GetLModeSkill();
  lModeSkillKey = skill != nullptr ? skill->GetSkillIdHash() : 0u;
}

void kxPlayer_7_JOZ::Ctrl() {
  if (lModeActive != 0) {
    kxGameObjectSkill* skill = GetLModeSkill();
    if (skill != nullptr && skill->GetSkillIdHash() == lModeSkillKey) {
      const zokxVector3& own = GetPositionRef();
      skill->SetPosition(zokxVector3(own.x, own.y, 0.0f));
      if (kxBattleDirectionManager::IsDirecting(-1))
        skill->Suspend(true, true);
      else
        skill->Resume(true, true);
    } else {
      LaunchLModeSkill();
    }
  }
  kxPlayer_StandStyle::Ctrl();
}

// ---- Corpse parts ----

uint32_t kxPlayer_7_JOZ::CorpseBits(int32_t count) {
  // One bit per count: 1 bit 9, 2 bit 10, 3 bit 11.
  return count >= 1 && count <= 3 ? 0x100u << count : 0u;
}

int32_t kxPlayer_7_JOZ::OnME_PICKUP_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  kxDuelManager* duel = Duel();
  if (itemStock.Place(kCorpseKind, GetPositionRef()) != 0 && duel != nullptr &&
      duel->GetDuelParam().GetHumanSide() == GetSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(kCorpseMission, "ONNLINE_MISSION_041");
  if (itemStock.IsFull(kCorpseKind)) {
    EnterLMode();
    if (duel != nullptr && duel->GetJudge().HasGoals() && GetSide() == 0)
      duel->GetJudge().NotifyScm("SCM_CORPSE_MAX", false);
  }
  return 1;
}

int32_t kxPlayer_7_JOZ::OnME_RELEASE_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (IsGuardReactionId(GetActionManager().GetCurrentId())) return 1;
  itemStock.Use(kCorpseKind, GetPositionRef(), GetFacing());
  if (GetCorpseCount() < 3) LeaveLMode();
  return 1;
}

void kxPlayer_7_JOZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  *flags |= CorpseBits(GetCorpseCount());
  const int32_t current = GetActionManager().GetCurrentId();
  if (current >= kActSpm18 && current <= kActSpm20) *flags |= kSubspaceBit;
}

// ---- Motion commands ----

void kxPlayer_7_JOZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    if (command.Is("WARP")) {
      WarpBehindEnemy();
    } else if (command.Is("DEL_SKILL_OBJECT")) {
      if (kxGameObjectSkill* last = FindSkillObject(GetLastSkillObjectId())) last->RequestRemoval(0.0f);
    } else if (command.Is("NMA_01")) {
      Revival();
    } else if (command.Is("GUN_SET")) {
      gunReady = 1;
    } else if (command.Is("GUN_FALL")) {
      if (gunReady != 0) {
        // Without the hand there is nothing to drop: the command ends here.
        if (FindCoord(kGunCoord) == nullptr) return;
        FallGun();
      }
    } else if (command.Is("HHA_BEGIN")) {
      BeginSuperAttackParts();
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_7_JOZ::WarpBehindEnemy() {
  if (GetEnemy() == nullptr) return;
  zokxVector3 spot;
  // Only walls block the spot: the floor the probe runs along does not.
  if (FindSpotNearEnemy(180.0f, 100.0f, 0.0f, 1, kWallMask, 1, &spot) == 0) return;
  SetPosition(spot);
  SnapToGround(1);
}

void kxPlayer_7_JOZ::FallGun() {
  zokxVector3 at;
  if (!GetCoordPosition(&at, kGunCoord)) return;
  const zokxVector3& facing = GetFacingShown();
  const float c = std::cos(kGunTurn), s = std::sin(kGunTurn);
  const zokxVector3 direction(facing.x * c - facing.y * s, facing.x * s + facing.y * c, facing.z);
  const int32_t skillId = LookupNamedId(GetSkillTable(), kGunSkill);
  if (skillId >= 0) LaunchSkill(skillId, at, direction, zokxVector3(0.0f, 0.0f, 1.0f));
  gunReady = 0;
}

void kxPlayer_7_JOZ::Revival() {
  SetLifeAndRecovery(GetMaxLife());
  kxHealthManager* health = GetHealthManager();
  const bool hadCountdown = health != nullptr && health->IsConditionActive(kCountdownCondition);
  if (health != nullptr)
    for (int32_t id : kRevivalRemoved) health->Remove(id);
  CancelEnemyStates(hadCountdown);
  if (health != nullptr) {
    kxHealthRequest request;
    request.conditionId = kRevivalCondition;
    health->Add(request);
  }
  gaugeSealed = 1;
  itemStock.Scatter(kCorpseKind, GetPositionRef(), GetFacing());
  LeaveLMode();
}

void kxPlayer_7_JOZ::CancelEnemyStates(bool hadCountdown) {
  kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return;
  if (auto* vej = IsKindOf<kxPlayer_3_VEJ>(enemy)) vej->ResetMagnet();
  if (auto* woj = IsKindOf<kxPlayer_5_WOJ>(enemy)) woj->ResetAging();
  if (auto* hhh = IsKindOf<kxPlayer_H_HHH>(enemy); hhh != nullptr && hadCountdown) hhh->RestoreCountdown();
  if (itemStock.GetCount(kDiscKind) <= 0) HandOverDiscIfQjForm(enemy);
}

void kxPlayer_7_JOZ::HandOverDiscIfQjForm(kxPlayer* opponent) {
  // The QJ form of 6_WEK hands over a disc (one from the pool, another of
  // its own while it holds more than one).
  if (auto* qj = IsKindOf<kxPlayer_6_WEK_QJ>(opponent)) qj->HandOverDisc(&itemStock);
}

void kxPlayer_7_JOZ::BeginSuperAttackParts() {
  if (kxGameObjDraw* model = GetModel()) model->GetMainPlayer().ClearAttachments();
  if (GetCostume() == 0) {
    AttachCinematicPart("7joz02", "7joz02", "7joz01bod1");
    AttachCinematicPart("7joz04", "7joz04", "7joz01bod1");
  } else {
    AttachCinematicPart("7joz02", "7joz12", "7joz11bod1");
    AttachCinematicPart("7joz04", "7joz14", "7joz11bod1");
  }
}

void kxPlayer_7_JOZ::AttachCinematicPart(const char* partCode, const char* replacementCode, const char* fileCode) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || partCode == nullptr || replacementCode == nullptr || fileCode == nullptr) return;
  const std::string clump = std::string(partCode) + "bod1";
  std::string replacement = std::string(replacementCode) + "bod1";
  std::string file = fileCode;
  if (model->GetFlip() != 0) {
    replacement += "_f";
    file += "_f";
  }
  const std::string path = "data/spc/" + file + ".tgbin";
  model->GetMainPlayer().AddAttachmentFromChunk(clump.c_str(), partCode, replacementCode, path.c_str(),
                                                replacement.c_str());
}

// ---- Damage, guard and gauge ----

void kxPlayer_7_JOZ::AdjustHitDamageValue(float* value, const kxDamageInfo& hit) {
  kxPlayer_StandStyle::AdjustHitDamageValue(value, hit);
  if (value == nullptr || hit.attributes.Has(kAttrNoRates)) return;
  const float before = *value;
  if (lModeActive != 0) *value *= GetConstParam().GetFloat("ReactDmgRate_Q7VMode");
  if (GetCorpseCount() > 1) *value *= GetConstParam().GetFloat("ReactDmgRate_CorpseLv02");
  // On the last point of life a lowered hit still takes it.
  if (std::fabs(GetLife() - 1.0f) <= FLT_EPSILON && *value != before && *value < 1.0f) *value = 1.0f;
}

void kxPlayer_7_JOZ::ScaleGuardDamage(float* value) {
  if (value != nullptr && GetCorpseCount() > 0) *value *= GetConstParam().GetFloat("GuardDmgRate_CorpseLv01");
  kxPlayer_StandStyle::ScaleGuardDamage(value);
}

bool kxPlayer_7_JOZ::IsDeflectionRefused(const kxDamageInfo& hit) const {
  const kxGameObjectSkill* skill = nullptr;
  if (const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager)
    if (hit.senderObjectId >= 0) skill = objects->FindSkill(static_cast<uint32_t>(hit.senderObjectId));
  if (skill != nullptr && skill->IsBodyPartsHit()) return true;
  kxGameObject* attacker =
      hit.attackerObjectId >= 0
          ? const_cast<kxPlayer_7_JOZ*>(this)->GetCharacterManager().Find(static_cast<uint32_t>(hit.attackerObjectId))
          : nullptr;
  if (IsKindOf<kxStand_4_WIJ01>(attacker) != nullptr && HasKey(kWij01Keys, skill)) return true;
  if (IsKindOf<kxStand_4_WIJ02>(attacker) != nullptr && HasKey(kWij02Keys, skill)) return true;
  if (IsKindOf<kxStand_3_XOV>(attacker) != nullptr) return true;
  if (IsKindOf<kxPlayer_7_JOZ>(attacker) != nullptr && HasKey(kJozKeys, skill)) return true;
  if (IsKindOf<kxPlayer_F_FFF>(attacker) != nullptr && HasKey(kFffKeys, skill)) return true;
  return false;
}

bool kxPlayer_7_JOZ::IsResult10Hit(const kxDamageInfo& hit) {
  if (lModeActive == 0 || !hit.attributes.Has(kAttrPlain)) return false;
  if (hit.attributes.Has(kAttrNoDeflectA) || hit.attributes.Has(kAttrNoDeflectB)) return false;
  if (IsDeflectionRefused(hit)) return false;
  return Contains(kDeflectingActions, GetActionManager().GetCurrentId());
}

int32_t kxPlayer_7_JOZ::GetJustGuardFrames() const {
  const int32_t frames = kxPlayer_StandStyle::GetJustGuardFrames();
  return lModeActive != 0 ? frames * 2 : frames;
}

int32_t kxPlayer_7_JOZ::PlayVoiceSlot(int32_t id, int32_t flat, float volume) {
  if (lModeActive == 1 && GetActionManager().GetCurrentId() == kActJustGuard) id = kLModeJustGuardVoice;
  return kxPlayer_StandStyle::PlayVoiceSlot(id, flat, volume);
}

bool kxPlayer_7_JOZ::HasGauge(float amount) const {
  if (gaugeSealed != 0) return false;
  return kxPlayer_StandStyle::HasGauge(amount);
}

int32_t kxPlayer_7_JOZ::IsBlockedInStandRush(int32_t id) const {
  if (id == kActAtkM) return GetGroundState() != kAirState ? 1 : 0;
  return kxPlayer_StandStyle::IsBlockedInStandRush(id);
}

// ---- Decorators and the computer's keys ----

kxPlAct_SpecialMove* kxPlayer_7_JOZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "subspace")
    return kxMakeSpmDecorator<kxPlAct_7_JOZ_SPMD_IsHitSPM17>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_7_JOZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const kxHashedName jumpAtk("EC_ACT_JUMP_ATK"), attack("EC_EN_ACT_ATTACK"), runFront("EC_EN_ACT_RUN_FRONT"),
        dmg("EC_EN_ACT_DMG_ON"), airDmg("EC_EN_ACT_AIRDMG_ON"), ownDmg("EC_ACT_DMG"), possess("CPS_POSSESS"),
        possessNot("CPS_POSSESS_NOT"), lModeOn("EC_L_MODE_ON"), lModeOff("EC_L_MODE_OFF");
    const float d = GetEnemyDistance();
    if (d >= 180.0f && d <= 300.0f) keys->push_back(jumpAtk.hash);
    if (const kxPlayer* enemy = GetEnemy()) {
      const kxPlayerActionManager& em = enemy->GetActionManager();
      const int32_t id = em.GetCurrentId();
      if (IsKindOf<kxPlAct_Attack>(em.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
      const int32_t anm = enemy->GetModel() != nullptr ? enemy->GetCurrentAnmId() : 1;
      if (id == kActStepFront || (id == kActRun && anm == kAnmWalkFront)) keys->push_back(runFront.hash);
      if (id == 16 || id == 22) keys->push_back(dmg.hash);
      if (id == 17 || id == 26) keys->push_back(airDmg.hash);
    }
    if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownDmg.hash);
    keys->push_back(GetCorpseCount() > 0 ? possess.hash : possessNot.hash);
    keys->push_back(lModeActive != 0 ? lModeOn.hash : lModeOff.hash);
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
