#include "battle/player/kxplayer.h"

#include <cmath>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/kxplayerattacheddrawable.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer, "kxPlayer", kxCharacterBase);

namespace {

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

// The character manager of fighters made outside a battle's character set
// when the game has none: it hands out no ids and never holds them.
kxCharacterManager& DefaultManager() {
  kxCharacterManager* game = kxGame::Get().owned.characterManager;
  if (game != nullptr) return *game;
  static kxCharacterManager standalone(nullptr);
  return standalone;
}

// Input-condition bits of the command checks: neutral (16), down (2),
// down-left (1) and down-right (4).
constexpr uint32_t kNeutral = 16, kDown = 2, kDownLeft = 1, kDownRight = 4;
// Trigger kind of the command checks.
constexpr int32_t kCommandCheckKind = 19;

kxInputCommand MakeCommand(std::initializer_list<uint32_t> conditions, int32_t window) {
  kxInputCommand command;
  for (uint32_t c : conditions) command.steps.push_back({c, 0});
  command.kind = kCommandCheckKind;
  command.window = window;
  return command;
}

}  // namespace

kxPlayer::kxPlayer() : kxPlayer(DefaultManager()) {}

kxPlayer::kxPlayer(kxCharacterManager& manager) : kxCharacterBase(manager) {
  const int32_t rate = FrameRate();
  m_anmTimeStep = 3000 / rate;
  m_anmClockPrev = -m_anmTimeStep;
  m_anmClock = -m_anmTimeStep;
  m_gauge.SetMax(300.0f);
  m_gauge.SetMin(0.0f);
  m_gauge.SetClamped(100.0f);
  ClearHitCameraOverride();
  ResetHitShapeGroups();
  m_attackList.reserve(16);
  m_attachedDrawables.reserve(4);
  // The gravity of the character's parameter row and the least vertical
  // speed of a fall.
  ResetGravity();
  // One logic frame for a single press, two for the two-step checks.
  const int32_t window = rate / 30;
  m_commandChecks.reserve(kCommandCheckCount);
  m_commandChecks.push_back(MakeCommand({kDown}, window));
  m_commandChecks.push_back(MakeCommand({kNeutral, kDown}, window * 2));
  m_commandChecks.push_back(MakeCommand({kNeutral, kDownLeft}, window * 2));
  m_commandChecks.push_back(MakeCommand({kNeutral, kDownRight}, window * 2));
}

kxPlayer::~kxPlayer() {
  // 1. The CPU controller goes first.
  ReleaseCpu();
  // 2. The event receiver goes before any component it would reach; the
  // damage and damage-look components leave the event manager with their
  // own deletion below.
  UnregisterEventListener();
  // 3. The components made by set-up, in their release order.
  if (m_combo != nullptr) {
    kxDelete(m_combo);
    m_combo = nullptr;
  }
  if (m_recoveryLife != nullptr) {
    kxDelete(m_recoveryLife);
    m_recoveryLife = nullptr;
  }
  kxDelete(m_health);
  m_health = nullptr;
  kxDelete(m_damageExpression);
  m_damageExpression = nullptr;
  kxDelete(m_drawDirector);
  m_drawDirector = nullptr;
  kxDelete(m_attackOrder);
  m_attackOrder = nullptr;
  if (m_multiHitGenerator != nullptr) {
    kxDelete(m_multiHitGenerator);
    m_multiHitGenerator = nullptr;
  }
  kxDelete(m_playerDamage);
  m_playerDamage = nullptr;
  // 4. The attached animation.
  if (m_attachedAnm != nullptr) {
    kxDelete(m_attachedAnm);
    m_attachedAnm = nullptr;
  }
  // 5. Leaving the world: the skill object it launched last is asked to
  // end, the hit shapes leave the collision passes before the model they
  // follow goes, and the per-frame tasks are deleted.
  if (m_lastSkillObjectId >= 0) {
    kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
    kxGameObjectSkill* skill =
        skills != nullptr ? skills->FindSkill(static_cast<uint32_t>(m_lastSkillObjectId)) : nullptr;
    if (skill != nullptr) skill->RequestEnd();
    m_lastSkillObjectId = -1;
  }
  GetAttackShapes().Clear();
  GetBodyShapes().Clear();
  GetGuardPointShapes().Clear();
  GetGuardResponseShapes().Clear();
  DeleteTasks();
  // 6. The model set-up made, then the invincibility countdown.
  if (kxGameObjDraw* model = GetModel()) {
    SetModel(nullptr);
    kxDelete(model);
  }
  if (m_invincibleTimer != nullptr) {
    kxDelete(m_invincibleTimer);
    m_invincibleTimer = nullptr;
  }
  // 7. A screen blur the fighter started is cleared.
  if (m_screenBlurFrames > 0) {
    m_screenBlurFrames = 0;
    kxGame::GetDrawEnv().ResetBlur(0);
  }
  // 8. The named skills and the attached drawables; pending delayed records
  // are freed without running.
  ReleaseNamedSkills(m_skillDefs);
  for (kxPlayerAttachedDrawable*& d : m_attachedDrawables) {
    if (d != nullptr) kxDelete(d);
    d = nullptr;
  }
  m_attachedDrawables.clear();
  FreeDelayedFunctions();
  // A fighter that was never stored leaves no reserved entry behind.
  const uint32_t id = GetId();
  if (manager_.Has(id) && manager_.Find(id) == nullptr) manager_.Remove(id);
}

// ---- Gauge and guard power ----

float kxPlayer::AddGuardPowerByRate(float rate) {
  float v = m_guardPower.value + m_guardPower.max * rate;
  if (v > m_guardPower.max) v = m_guardPower.max;
  if (v < 0.0f) v = 0.0f;
  m_guardPower.value = v;
  return v;
}

float kxPlayer::RaiseGuardPowerPeak(float value) {
  const float old = m_guardPower.peak;
  if (value > old) m_guardPower.peak = value;
  return old;
}

// ---- Companion ----

uint32_t kxPlayer::GetPartnerObjectId() const {
  if (m_partnerObjectId < 0) return static_cast<uint32_t>(-1);
  const kxGameObject* object = manager_.Find(static_cast<uint32_t>(m_partnerObjectId));
  return object != nullptr ? object->GetId() : static_cast<uint32_t>(-1);
}

// ---- Identity ----

zokxString kxPlayer::GetCharaCodeString() const {
  const char* code = GetCharaCode();
  return zokxString(code != nullptr ? code : "");
}

kxPlayer* kxPlayer::GetComboOwner() const {
  kxPlayer* owner = GetOwnerPlayer();
  if (owner != this || isSupport == 0) return owner;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxPlayer* fighter = duel != nullptr ? duel->GetPlayer(m_side) : nullptr;
  return fighter != nullptr ? fighter : owner;
}

bool kxPlayer::CopyName(zokxString* destination, const zokxString& source) const {
  if (destination != nullptr) *destination = source;
  return false;
}

// ---- Actions ----

void kxPlayer::NotifyMotionEvent(int32_t kind, int32_t argument) {
  if (kxPlayerActionCommand* action = actionManager_.GetCurrentAction()) action->OnMotionEvent(kind, argument);
}

void kxPlayer::ClearActionLock(int32_t index) { actionManager_.ResetCountdown(index); }

void kxPlayer::SetActionLock(int32_t index, int32_t frames) { actionManager_.SetCountdown(index, frames); }

int32_t kxPlayer::GetActionLock(int32_t index) const { return actionManager_.GetCountdown(index); }

// ---- Invincibility ----

bool kxPlayer::IsInvincible() const {
  return m_invincible != 0 || (m_invincibleTimer != nullptr && m_invincibleTimer->frame > 0);
}

// ---- Positions ----

zokxVector3* kxPlayer::GetMoveOffset(zokxVector3* out, const zokxVector3& direction, const zokxVector3& motion) const {
  if (out == nullptr) return nullptr;
  const float length = std::sqrt(motion.x * motion.x + motion.y * motion.y + motion.z * motion.z);
  out->Set(direction.x * length, direction.y * length, direction.z * length);
  return out;
}

bool kxPlayer::HasCompanionOut() const {
  const kxPlayer* stand = GetStand();
  return stand != nullptr && stand->IsModelVisible() != 0;
}

bool kxPlayer::IsBodyContactSkipped() const {
  constexpr int32_t kLandingAction = 12;
  if (GetGroundState() == kInAir) return true;
  if (m_bodyCapsuleEnabled == 0) return true;
  return actionManager_.GetCurrentId() == kLandingAction;
}

// ---- Components ----

kxPlayerCombo* kxPlayer::GetCombo() {
  kxPlayer* owner = GetComboOwner();
  return owner != this ? owner->GetCombo() : m_combo;
}

const kxPlayerCombo* kxPlayer::GetCombo() const { return const_cast<kxPlayer*>(this)->GetCombo(); }

bool kxPlayer::IsInAttackList(int32_t id) const {
  for (int32_t a : m_attackList)
    if (a == id) return true;
  return false;
}

// ---- Helpers ----

uint32_t kxPlayer::UpdateFlags(int32_t clear, uint32_t bits) {
  const uint32_t previous = m_stateFlags;
  if (clear != 0)
    m_stateFlags &= ~bits;
  else
    m_stateFlags |= bits;
  return previous;
}

void kxPlayer::DisableInput(bool clearInput) {
  m_isInputEnabled = 0;
  if (clearInput) m_input.ClearHistory();
}

int32_t kxPlayer::GetNamedValue(const zokxString& name) const {
  auto it = m_namedValues.find(name);
  return it != m_namedValues.end() ? it->second : -1;
}

bool kxPlayer::GetHitRecord(uint32_t key, kxPlayerHitRecord* out) const {
  auto it = m_hitRecords.find(key);
  if (it == m_hitRecords.end()) return false;
  if (out != nullptr) *out = it->second;
  return true;
}

bool kxPlayer::IsAirborneNotBlown() const {
  if (GetGroundState() != kInAir) return false;
  return IsKindOf<kxPlAct_Dmg_Blown>(actionManager_.GetCurrentAction()) == nullptr;
}

bool kxPlayer::IsAutoTurnEnabledNow() const {
  if (kxBattleDirectionManager::IsDirectionKind(4, -1) || kxBattleDirectionManager::IsDirectionKind(6, -1))
    return false;
  return m_isAutoTurnEnabled != 0;
}

void kxPlayer::NotifyMotionEvent19(kxPlayer* holder) {
  (void)holder;
  NotifyMotionEvent(19, 0);
}

int32_t kxPlayer::GetT0Position(zokxVector3* out) const {
  if (out != nullptr) *out = m_t0Pos;
  return m_t0Found;
}

// ---- Damage steps ----

void kxPlayer::StoreDamage() {
  if (m_playerDamage != nullptr) m_playerDamage->JudgeIncoming();
  if (m_attackOrder != nullptr) m_attackOrder->ApplyPendingClash();
}

void kxPlayer::ReferDamageHitResultPrepass() {
  if (m_playerDamage != nullptr) m_playerDamage->ResolveDamage();
  // One regeneration step per logic frame while the fighter has control.
  if (m_recoveryLife != nullptr && m_isCtrlEnabled != 0 && kxGame::IsEvenDuelFrame()) m_recoveryLife->Update();
}

void kxPlayer::ReferDamageHitResult() {
  if (m_playerDamage != nullptr) {
    m_playerDamage->ApplyResults();
    m_playerDamage->ClearIncoming();
  }
  // The status conditions step on duel frames while the fighter is active.
  if (m_health != nullptr && IsActive() && kxGame::IsEvenDuelFrame()) m_health->Update();
  // A staged-event wait for side 0's Stand damaging the opponent: the flag
  // the attack set counts when the opponent's hit of this frame landed.
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().HasGoals() && m_side == 0) {
    const kxPlayer* opponent = GetEnemy();
    const kxPlayerDamage* damage = opponent != nullptr ? opponent->GetDamage() : nullptr;
    const int32_t result = damage != nullptr ? damage->GetCurrentHit().hitResult : 0;
    if (m_standDamageFlag != 0 && result >= 1 && result <= 3) duel->GetJudge().NotifyScm("SCM_ATK_STAND_DMG", false);
    m_standDamageFlag = 0;
  }
}

kxMultiHitState* kxPlayer::GetMultiHitState() {
  return m_multiHitGenerator != nullptr ? &m_multiHitGenerator->GetAttackState() : nullptr;
}

void kxPlayer::ResetMultiHit(int32_t mode) {
  if (m_multiHitGenerator != nullptr) m_multiHitGenerator->SetResetKind(mode);
}

void kxPlayer::RestoreLife(float amount) {
  if (amount > 0.0f && !IsDead()) AddLife(amount);
}

bool kxPlayer::CurrentHitHasAttribute(int32_t bit) const {
  return m_playerDamage != nullptr && m_playerDamage->GetCurrentHit().attributes.Has(bit);
}

void kxPlayer::AddHealthRequest(const kxHealthRequest& request) {
  if (m_health != nullptr) m_health->Add(request);
}

int32_t kxPlayer::GetHealthConditionCount(int32_t conditionId) const {
  return m_health != nullptr ? m_health->GetCount(conditionId) : 0;
}

int32_t kxPlayer::GetHealthConditionLevel(int32_t conditionId) const {
  if (m_health == nullptr) return 0;
  if (conditionId != 53) return m_health->GetCount(conditionId);
  if (m_health->IsAgingAtLeast3()) return 3;
  if (m_health->IsAgingAtLeast2()) return 2;
  return m_health->IsAgingAtLeast1() ? 1 : 0;
}

// ---- Speed, time stop and the model matrix ----

float kxPlayer::GetSpeedRate() const {
  if (kxBattleDirectionManager::IsDirecting(-1) || IsStoppingTime() || kxIsCameraAnimating()) return 1.0f;
  return kxCharacterBase::GetSpeedRate();
}

bool kxPlayer::IsTimeStopped() const {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetTimeStopManager().IsSideStopped(m_side);
}

bool kxPlayer::IsStoppingTime() const {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetTimeStopManager().IsStopping(m_side);
}

void kxPlayer::ComputeModelMatrix(zokxMatrix44* out) const {
  if (out == nullptr) return;
  if (m_hasPinnedMatrix != 0)
    *out = m_pinnedMatrix;
  else
    kxCharacterBase::ComputeModelMatrix(out);
}

// ---- Movement requests ----

void kxPlayer::ResetMoveAndRequest(int32_t id, int32_t a, int32_t b) {
  (void)id, (void)a, (void)b;
  ResetMove();
  StopFwdVelocity();
}

void kxPlayer::OnActionChanged(int32_t id, int32_t a, int32_t b) {
  if (actionManager_.GetAction(id) != nullptr) ResetMoveAndRequest(id, a, b);
  if (cpuControlled != 0 && GetCpu() != nullptr) NotifyCpuOfAction(id);
}

zokxVector3* kxPlayer::GetGroundPosition(zokxVector3* out, int32_t kind) {
  if (out == nullptr) return nullptr;
  const zokxVector3 position = GetPositionRef();
  zokxVector3 ground;
  if (kind == 0 && GetGroundState() == kInAir && ProbeGround(&ground, nullptr, position, GetUp()))
    *out = ground;
  else
    *out = position;
  return out;
}
