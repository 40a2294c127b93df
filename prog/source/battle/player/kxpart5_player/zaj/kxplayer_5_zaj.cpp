#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_ghha_s.h"
#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_spmd.h"
#include "battle/player/kxpart5_player/zaj/kxstand_5_yaj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZAJ, "kxPlayer_5_ZAJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActNut = 1, kActNutCrouch = 2, kActRun = 3, kActStepFront = 5, kActStepBack = 6;
constexpr int32_t kActDmgNormal = 16, kActDmgAir = 17, kActDmgCollapse = 22, kActDmgRise = 26;
constexpr int32_t kActHha02 = 115, kActGhhaStart = 124;
constexpr int32_t kAnmNut = 41, kAnmNutLoop = 42, kAnmSpecial01 = 463, kAnmSpecial02 = 466, kAnmWalkFront = 72;
constexpr int32_t kEndRequestKind = 15;
constexpr int32_t kSkipCondition = 31;
// Attribute bits of a hit: the great attack, and the one the mode refuses.
constexpr int32_t kAttrGreat = 17, kAttrRefused = 48;
constexpr int32_t kRefusedCondition = 52;
constexpr uint32_t kHhaConditionBit = 0x100;
constexpr int32_t kFadeFrames = 5;
constexpr float kJumpAttackNear = 180.0f, kJumpAttackFar = 300.0f;

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
}

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

kxDuelTimeStopManager* TimeStop() {
  kxDuelManager* duel = Duel();
  return duel != nullptr ? &duel->GetTimeStopManager() : nullptr;
}

void HideStageEffects() {
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Hide(1);
}

void ShowStageEffects() {
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Show();
}

}  // namespace

// ---- Construction ----

kxPlayer_5_ZAJ::kxPlayer_5_ZAJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_ZAJ::kxPlayer_5_ZAJ() { Construct(nullptr); }

void kxPlayer_5_ZAJ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_YAJ>(*manager), kStandCharaId);
  // Medium, heavy, the sixth special move heavy, the first super; with the
  // Stand out medium, heavy and the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 72, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  for (SpmEntry& entry : standOnSpmEntries) entry = {};
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {114, 7, 0};
}

kxPlayer_5_ZAJ::~kxPlayer_5_ZAJ() { ReleaseOwnStand(); }

kxStand_5_YAJ* kxPlayer_5_ZAJ::GetYaj() const { return IsKindOf<kxStand_5_YAJ>(GetStandCharacter()); }

bool kxPlayer_5_ZAJ::IsAgainstZovidad() const {
  const kxPlayer_5_ZUJ* zuj = IsKindOf<const kxPlayer_5_ZUJ>(GetEnemy());
  return zuj != nullptr && zuj->m_isZovidad != 0;
}

// ---- The time skip ----

void kxPlayer_5_ZAJ::BeginTimeSkip() {
  if (m_timeSkipActive != 0 || IsAgainstZovidad()) return;
  m_timeSkipActive = 1;
  float frames = kDefaultTimeSkipFrames;
  GetConstParam().Find("timeSkipFrame", frames);
  m_timeSkipTimer.Start(static_cast<int32_t>(frames / (30.0f / FrameRate())), 1);
  if (kxPlayer* enemy = GetEnemy()) {
    enemy->DisableInput(true);
    kxPostEventTo("BeginTimeSkipped", 0, enemy->GetSide());
    kxPlayerActionCommand* action = enemy->GetActionManager().GetCurrentAction();
    m_enemyActionStart = action != nullptr ? action->GetStartFrame() : -1;
  }
  HideStageEffects();
  kxDuelManager* duel = Duel();
  if (kxDuelTimeStopManager* stop = TimeStop()) {
    stop->BeginTimeSkip(GetSide(), kFadeFrames, kFadeFrames, kxDuelTimeStopManager::kTimeSkip);
    stop->SetSideSkipped(1 - GetSide(), 1);
  }
  if (duel != nullptr && GetSide() == 0 && duel->GetJudge().HasGoals())
    duel->GetJudge().NotifyScm("SCM_5ZAJ_SPATK_01", false);
  kxUiBattleHud::NotifyActionDone(this, GetSide(), kTimeSkipCommand);
  kxBattleDirectionManager::SetDirectingFlag(1);
}

void kxPlayer_5_ZAJ::EndTimeSkip() {
  if (m_timeSkipActive == 0) return;
  kxBattleDirectionManager::SetDirectingFlag(0);
  m_timeSkipActive = 0;
  if (kxPlayer* enemy = GetEnemy()) {
    enemy->EnableInput();
    kxPostEventTo("EndTimeSkipped", 0, enemy->GetSide());
  }
  ShowStageEffects();
  if (kxDuelTimeStopManager* stop = TimeStop()) {
    stop->SetSideSkipped(1 - GetSide(), 0);
    stop->EndTimeStop(1 - GetSide(), 1, kxDuelTimeStopManager::kTimeSkip);
  }
}

void kxPlayer_5_ZAJ::EndTimeSkipReduced() {
  if (m_timeSkipActive == 0) return;
  ShowStageEffects();
  if (kxDuelTimeStopManager* stop = TimeStop()) {
    stop->SetSideSkipped(1 - GetSide(), 0);
    stop->EndTimeStop(1 - GetSide(), 1, kxDuelTimeStopManager::kTimeSkip);
  }
  m_timeSkipActive = 0;
}

void kxPlayer_5_ZAJ::CountSkippedHit() {
  kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && m_enemyActionStart >= 0) {
    kxPlayerActionCommand* action = enemy->GetActionManager().GetCurrentAction();
    if (action != nullptr && action->GetStartFrame() == m_enemyActionStart)
      if (kxPlayerDamage* damage = enemy->GetDamage()) damage->AddActionCount();
  }
  m_enemyActionStart = -1;
}

// ---- The Pelmora mode ----

void kxPlayer_5_ZAJ::SetIdleAnimations(int32_t first, int32_t loop) {
  kxPlayerActionManager& m = GetActionManager();
  if (kxPlAct_Nut* nut = IsKindOf<kxPlAct_Nut>(m.GetAction(kActNut));
      nut != nullptr && IsKindOf<kxPlAct_Nut_Crouch>(nut) == nullptr) {
    nut->nutAnm = first;
    nut->loopAnm = loop;
  }
  if (kxPlAct_Nut_Crouch* crouch = IsKindOf<kxPlAct_Nut_Crouch>(m.GetAction(kActNutCrouch))) crouch->nutAnm = first;
}

void kxPlayer_5_ZAJ::BeginHha() {
  m_hhaEndPending = 0;
  m_hhaActive = 1;
  SetIdleAnimations(kAnmSpecial02, kAnmSpecial01);
  float rate = kDefaultPelmoraRate;
  GetConstParam().Find("PelmoraTimeRate", rate);
  SetTimeMode(1, rate, kPelmora);
}

void kxPlayer_5_ZAJ::ResetHha(bool endTimedMode) {
  m_hhaActive = 0;
  m_hhaEndPending = 0;
  SetIdleAnimations(kAnmNut, kAnmNutLoop);
  if (endTimedMode) SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_5_ZAJ::RequestHhaEnd() {
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kActNut || current == kActNutCrouch)
    EndHha();
  else
    m_hhaEndPending = 1;
  SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_5_ZAJ::EndHha() {
  if (m_hhaActive == 0 || groundState != 2) return;
  ResetHha(true);
  ChangeAction(kActHha02, kEndRequestKind);
}

// ---- Overrides ----

float kxPlayer_5_ZAJ::GetSpeedRate() const {
  return m_timeSkipActive != 0 ? 1.0f : kxPlayer_StandStyle::GetSpeedRate();
}

void kxPlayer_5_ZAJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("HHA_START")) {
      if (m_hhaActive == 0) BeginHha();
    } else if (name.Is("TIME_SKIP_ON")) {
      BeginTimeSkip();
    } else if (name.Is("TIME_SKIP_OFF")) {
      EndTimeSkip();
    } else if (name.Is("DAMAGE_CANCEL")) {
      // The damage of the hit being taken is given back at once.
      if (kxPlayerDamage* damage = GetDamage()) damage->RefundCurrentDamage();
    } else if (name.Is("TIME_SKIP_ENABLE")) {
      m_timeSkipWindow = 1;
    } else if (name.Is("TIME_SKIP_DISABLE")) {
      m_timeSkipWindow = 0;
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_5_ZAJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && m_hhaActive != 0) *flags |= kHhaConditionBit;
}

void kxPlayer_5_ZAJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachPartModel(kPartCode, kPartCode, nullptr, nullptr);
}

void kxPlayer_5_ZAJ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  m_enemyActionStart = -1;
  EndHha();
}

void kxPlayer_5_ZAJ::ScaleGuardDamage(float* value) {
  kxPlayer_StandStyle::ScaleGuardDamage(value);
  if (value != nullptr && m_hhaActive != 0) *value = 0.0f;
}

void kxPlayer_5_ZAJ::OnTimeModeEnd(void* timedRecord) {
  kxPlayer_StandStyle::OnTimeModeEnd(timedRecord);
  const char* name = static_cast<const char*>(timedRecord);
  if (name != nullptr && std::strcmp(name, kPelmora) == 0 && m_hhaActive != 0 && m_hhaEndPending == 0) RequestHhaEnd();
}

void kxPlayer_5_ZAJ::CancelStyleMode() {
  kxPlayer_StandStyle::CancelStyleMode();
  if (m_hhaActive != 0) ResetHha(true);
}

void kxPlayer_5_ZAJ::Ctrl() {
  if (kxGame::IsEvenDuelFrame() && IsCtrlEnabled() && !IsTimeStopped() && IsActive() != 0 && m_timeSkipActive != 0 &&
      m_timeSkipTimer.IsExpired())
    EndTimeSkip();
  kxPlayer_StandStyle::Ctrl();
}

void kxPlayer_5_ZAJ::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped() && m_hhaEndPending != 0) EndHha();
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_5_ZAJ::Revive() {
  kxPlayer_StandStyle::Revive();
  EndTimeSkipReduced();
  m_timeSkipWindow = 0;
  if (m_hhaActive != 0) ResetHha(false);
}

void kxPlayer_5_ZAJ::OnBattleEndScene() {
  kxPlayer_StandStyle::OnBattleEndScene();
  ResetHha(true);
  EndTimeSkipReduced();
}

bool kxPlayer_5_ZAJ::HasSnailsAnm() {
  if (m_hhaActive != 0) ResetHha(true);
  return kxPlayer_StandStyle::HasSnailsAnm();
}

// The skip keeps the stage hidden through a super attack's cut-in.
bool kxPlayer_5_ZAJ::RestoreStageEffects() {
  if (m_timeSkipActive != 0) return true;
  return kxPlayer_StandStyle::RestoreStageEffects();
}

bool kxPlayer_5_ZAJ::IsInvincible() const { return kxPlayer_StandStyle::IsInvincible() || m_timeSkipActive != 0; }

bool kxPlayer_5_ZAJ::CanGuard(const kxDamageInfo& hit) const {
  const kxPlayerActionManager& m = GetActionManager();
  if (IsKindOf<const kxPlAct_Stylish_Guard_Nut>(m.GetCurrentAction()) == nullptr && m.GetCurrentId() != kActGhhaStart &&
      IsAgainstZovidad())
    return false;
  return kxPlayer_StandStyle::CanGuard(hit);
}

// In the Pelmora mode a hit without the great-attack attribute lands only
// without attribute 48 and without a request of condition 52.
bool kxPlayer_5_ZAJ::IsHitIgnored(const kxDamageInfo& hit) {
  if (m_hhaActive == 0 || hit.attributes.Has(kAttrGreat)) return kxPlayer_StandStyle::IsHitIgnored(hit);
  if (hit.attributes.Has(kAttrRefused)) return true;
  for (const kxHealthRequest& request : hit.spec.healthRequests)
    if (request.conditionId == kRefusedCondition) return true;
  return kxPlayer_StandStyle::IsHitIgnored(hit);
}

void kxPlayer_5_ZAJ::AdjustAttackRecord(kxDamageInfo* record) {
  kxPlayer_StandStyle::AdjustAttackRecord(record);
  CountSkippedHit();
}

void kxPlayer_5_ZAJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_5_ZAJ_GHHA_S>(this, &GetActionManager(), "GHHA_START", 6),
                                 "GHHA_START");
}

void kxPlayer_5_ZAJ::ResetOpacity() {
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  if (kxCharacter_Stand* stand = GetStandCharacter())
    if (kxGameObjDraw* model = stand->GetModel()) model->SetAlpha(1.0f);
}

void kxPlayer_5_ZAJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount < 1 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  static const uint32_t kBeginHealth = kxEventNameHash("BeginHealth");
  static const uint32_t kEndHealth = kxEventNameHash("EndHealth");
  static const uint32_t kStopped = kxEventNameHash("BeginTimeStopped");
  if (event->nameHash == kBeginHealth || event->nameHash == kEndHealth) {
    if (event->argCount >= 2 && static_cast<int32_t>(event->args[1].value) == kSkipCondition) EndTimeSkip();
  } else if (event->nameHash == kStopped) {
    if (m_timeSkipWindow != 0) {
      ResetOpacity();
      m_timeSkipWindow = 0;
    }
    kxPlayerActionManager& m = GetActionManager();
    const int32_t current = m.GetCurrentId(), pending = m.GetPending().id;
    if (current == kActStepFront || current == kActStepBack || pending == kActStepFront || pending == kActStepBack) {
      ResetOpacity();
      m.RequestFallAndApply();
      if (kxGameObjDraw* model = GetModel()) model->StopAnm();
    }
  }
}

void kxPlayer_5_ZAJ::OnGhaTimeTypeEnd() {
  kxPlayer_StandStyle::OnGhaTimeTypeEnd();
  EndTimeSkip();
}

int32_t kxPlayer_5_ZAJ::PlayVoiceSlotOnce(int32_t id) {
  const kxPlayer* enemy = GetEnemy();
  if (id == kVoice && enemy != nullptr && enemy->GetCharaId() == kxPlayer_5_ZUJ::kCharaId) id = kVoiceAgainstZovidad;
  return kxPlayer_StandStyle::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_5_ZAJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* manager = &GetActionManager();
  if (key == "5zajHHA") return kxMakeSpmDecorator<kxPlAct_5_ZAJ_SPMD_HHA>(inner, this, manager, name, priority);
  if (key == "5zaj_timeSkipExecutability")
    return kxMakeSpmDecorator<kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability>(inner, this, manager, name, priority);
  return nullptr;
}

void kxPlayer_5_ZAJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName attack("EC_EN_ACT_ATTACK"), runFront("EC_EN_ACT_RUN_FRONT"), dmgOn("EC_EN_ACT_DMG_ON"),
      airDmgOn("EC_EN_ACT_AIRDMG_ON"), dmg("EC_ACT_DMG"), jumpAtk("EC_ACT_JUMP_ATK"), skipOn("EC_TIMESKIP_ON"),
      skipOff("EC_TIMESKIP_OFF"), hhaOn("EC_HHA_ON"), hhaOff("EC_HHA_OFF");
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& m = enemy->GetActionManager();
    const int32_t act = m.GetCurrentId();
    if (IsKindOf<const kxPlAct_Attack>(m.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
    const int32_t anm = enemy->GetModel() != nullptr ? enemy->GetCurrentAnmId() : 1;
    if (act == kActStepFront || (act == kActRun && anm == kAnmWalkFront)) keys->push_back(runFront.hash);
    if (act == kActDmgNormal || act == kActDmgCollapse) keys->push_back(dmgOn.hash);
    if (act == kActDmgAir || act == kActDmgRise) keys->push_back(airDmgOn.hash);
  }
  if (IsKindOf<const kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(dmg.hash);
  const float distance = GetEnemyDistance();
  if (distance >= kJumpAttackNear && distance <= kJumpAttackFar) keys->push_back(jumpAtk.hash);
  keys->push_back(m_timeSkipActive != 0 ? skipOn.hash : skipOff.hash);
  keys->push_back(m_hhaActive != 0 ? hhaOn.hash : hhaOff.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
