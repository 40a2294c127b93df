// The fighter's operations between and around fights: the four resets, the
// knock-out's dead reactions and the end of a knock-out, the duel items, a
// support character's activation and the time-stop queries.

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"

namespace {

constexpr int32_t kActNut = 1;
constexpr int32_t kActDmgCrashGround = 25;
constexpr int32_t kActDead = 152;
constexpr int32_t kActDeadBlown = 153;
constexpr int32_t kActDeadDownLand = 154;
constexpr int32_t kActDeadDown = 155;
// The state and condition bits a round start clears.
constexpr uint32_t kRoundClearedBits = 0x2d;
// The usable item kind, and the conditions a placed item ends.
constexpr int32_t kUsableItem = 1;
constexpr int32_t kItemEndedConditions[3] = {48, 55, 56};
// Start requests of this condition count only with a negative setting.
constexpr int32_t kGatedCondition = 19;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

const kxDuelInput* SideSetting(int32_t side) {
  kxDuelManager* duel = Duel();
  return duel != nullptr && side >= 0 && side < kxDuelManager::kSideCount ? duel->GetDuelParam().GetPlayerParam(side)
                                                                          : nullptr;
}

}  // namespace

// ---- Resets ----

void kxPlayer::ResetMoveState() {
  m_damageVoiceGate.Init();
  m_hitVoiceGate.Init();
  m_skipNextDamageVoice = 0;
  m_isInputLocked = 0;
  ResetMove();
  // A round starts with the fighter standing on the ground.
  groundState = 1;
  m_isInShadow = IsHeadShadowed();
  m_anmState = 0;
  m_anmClock = 0;
  m_anmClockPrev = 0;
  ClearHitCameraOverride();
  // Full life and guard power from the character's own maximum, whatever a
  // practice percentage made of them (the practice reset applies it again).
  if (const kxPlayerParamRow* row = GetCharaParam()) {
    const float life = static_cast<float>(row->maxLife);
    SetMaxLife(life);
    SetLife(life, 1);
    m_guardPower.max = static_cast<float>(row->guardGaugeMax);
  } else {
    SetLife(GetMaxLife(), 1);
  }
  ResetGuardPower();
  ClearCrisis();
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife()) recovery->Reset();
  // Nut becomes current; an action that refuses the change (a knock-out's
  // dead reaction) is replaced all the same.
  if (actionManager_.RequestActionNow(kActNut, 0))
    actionManager_.ApplyRequest();
  else
    actionManager_.MakeRequestCurrent({kActNut, 0, -1});
  EnableInput();
  // Control comes back when the event manager dispatches the post.
  PostEnableCtrl(0);
  Appear();
  m_queuedCommand = 0;
  m_queuedCommandReady = 1;
  StopAttachedAnm();
  m_voiceEnabled = 1;
  m_timerA.Start(-1, 0);
  m_timerB.Start(-1, 0);
  m_timerAState = 0;
  m_timerBState = 0;
  m_timerBEnable = 1;
  itemStock.SetKindActive(1);
  if (m_playerDamage != nullptr) m_playerDamage->ResetAll();
  m_stateFlags &= ~kRoundClearedBits;
  m_condExtraBits &= ~kRoundClearedBits;
  eventGroupBits = 0;
}

void kxPlayer::ResetDamageState() {
  itemStock.SetKindActive(1);
  if (m_playerDamage != nullptr) m_playerDamage->ResetAll();
  if (m_damageExpression != nullptr) m_damageExpression->ResetCounters();
  if (m_health != nullptr) m_health->ReapplySaved();
  ApplyInitialConditions();
  ApplyOptionConditions();
  ApplyPracticeSettings();
}

void kxPlayer::ResetStatusForRound() {
  itemStock.Reset();
  if (m_health != nullptr) m_health->RemoveRoundConditions();
  // Every skill object of both sides goes; collected first, because each
  // removal leaves the registry.
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (kxGameObjectSkill* object : objects) object->Vanish();
}

void kxPlayer::ResetForRound() {
  if (m_playerDamage != nullptr) m_playerDamage->ResetAll();
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife()) recovery->Reset();
  actionManager_.RequestFallAndApply();
  m_roundResetDone = 1;
  Disappear();
  ResetAttachAndAttackOrder();
  GetEffects()->StopAll(0);
  m_motionEvents = kxPlayerMotionEventState();
  m_deferredMotionEvents.clear();
}

// ---- Knock-out ----

void kxPlayer::ClearDeath() {
  koFlag = 0;
  dyingWord = 0;
}

void kxPlayer::StartDeadDuelAction(int32_t kind) {
  (void)kind;
  int32_t reaction = 0;
  bool blownHit = false;
  if (m_playerDamage != nullptr) {
    const kxDamageInfo& hit = m_playerDamage->GetCurrentHit();
    if (const kxDamageParamRow* row = GetDamageParam(hit.damageId))
      reaction = GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit);
  }
  if (reaction != 0) blownHit = IsKindOf<kxPlAct_Dmg_Blown>(actionManager_.GetAction(reaction)) != nullptr;
  int32_t choice = kActDead;
  if (IsDownState() || reaction == kActDmgCrashGround)
    choice = kActDeadDown;
  else if (GetGroundState() == kInAir || blownHit)
    choice = kActDeadBlown;
  ChangeAction(choice, 0);
}

void kxPlayer::StartDeadDuelDownLand() { ChangeAction(kActDeadDownLand, 15); }

void kxPlayer::ForceFallAction() {
  actionManager_.RequestFallAndApply();
  GetEffects()->StopAll(0);
  ResetAttachAndAttackOrder();
  if (m_playerDamage != nullptr) m_playerDamage->ResetAll();
}

void kxPlayer::Interrupt() {
  GetEffects()->StopAll(0);
  ResetAttachAndAttackOrder();
  actionManager_.RequestFallAndApply();
  if (m_playerDamage != nullptr) m_playerDamage->ClearIncoming();
}

void kxPlayer::ForceDeadDown() { ChangeAction(154, 15); }

// ---- Start conditions ----

// The requests of a setting's list, those of the gated condition only when
// the setting lets them through.
static void ApplySettingRequests(kxPlayer& p, const kxDuelInput& setting, const kxHealthRequest* requests,
                                 int32_t count) {
  const bool gatedAllowed = setting.GetCondition19Value() < 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const kxHealthRequest& r = requests[i];
    if (r.conditionId == 0 || (r.conditionId == kGatedCondition && !gatedAllowed)) continue;
    p.AddHealthRequest(r);
  }
}

void kxPlayer::ApplyInitialConditions() {
  if (const kxDuelInput* setting = SideSetting(m_side))
    ApplySettingRequests(*this, *setting, setting->GetFighterRequests(), kxDuelInput::kRequests);
}

void kxPlayer::ApplyOptionConditions() {
  if (const kxDuelInput* setting = SideSetting(m_side))
    ApplySettingRequests(*this, *setting, setting->GetItemRequests(), kxDuelInput::kItemRequests);
}

void kxPlayer::ApplySupportInitialConditions() {
  const kxDuelInput* setting = SideSetting(m_side);
  if (setting == nullptr) return;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i) {
    const kxHealthRequest& r = setting->GetSupportRequests()[i];
    if (r.conditionId != 0) AddHealthRequest(r);
  }
}

// ---- Activation ----

void kxPlayer::Activate() {
  RegisterEventListener();
  if (m_playerDamage != nullptr) m_playerDamage->Listen();
  if (m_damageExpression != nullptr) m_damageExpression->Listen();
  EnterReadyState();
  Appear();
}

void kxPlayer::Deactivate() {
  UnregisterEventListener();
  if (m_playerDamage != nullptr) m_playerDamage->StopListening();
  if (m_damageExpression != nullptr) m_damageExpression->StopListening();
  LeaveReadyState();
  Disappear();
  m_isInputEnabled = 0;
  m_input.ClearHistory();
  GetEffects()->StopAll(0);
  ResetAttachAndAttackOrder();
}

// ---- Items ----

void kxPlayer::PlaceItem() {
  if (itemStock.Place(kUsableItem, GetPositionRef()) == 0) return;
  if (m_health != nullptr)
    for (int32_t id : kItemEndedConditions) m_health->Remove(id);
  m_itemFlag = 1;
}

int32_t kxPlayer::GetItemCount() {
  const int32_t count = itemStock.GetCount(kUsableItem);
  if (count < 2) return count;
  return itemStock.Use(kUsableItem, GetPositionRef(), m_facing);
}

int32_t kxPlayer::UseItems(kxPlayerItemStock* target, int32_t conditionId) {
  if (target == nullptr || itemStock.GetCount(kUsableItem) <= 0) return 0;
  int32_t moved = itemStock.Transfer(kUsableItem, target);
  if (itemStock.GetCount(kUsableItem) > 0) moved += itemStock.Transfer(kUsableItem, target);
  // The judge tallies the items a side hands over.
  if (kxDuelManager* duel = Duel()) duel->GetJudge().AddSideTally(m_side, moved);
  if (itemStock.GetCount(kUsableItem) <= 0) {
    m_itemFlag = 0;
    const bool active = m_health != nullptr && m_health->IsConditionActive(conditionId);
    if (!active) {
      kxHealthRequest request;
      request.conditionId = conditionId;
      AddHealthRequest(request);
    }
  }
  return moved;
}

void kxPlayer::DropItemOnKnockDown() {
  if (itemStock.GetCount(kUsableItem) >= 2) itemStock.Use(kUsableItem, GetPositionRef(), m_facing);
}

bool kxPlayer::TryDropItem() {
  if (Duel() == nullptr) return false;
  for (int32_t kind = 0; kind < kxPlayerItemStock::kKinds; ++kind)
    if (itemStock.GetCount(kind) > 0 && itemStock.Drop(kind, GetPositionRef()) != 0) return true;
  return false;
}

// ---- Time stop ----

bool kxPlayer::IsTimeStopActive() const {
  kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetTimeStopManager().IsActiveFor(m_side);
}

bool kxPlayer::IsTimeSkipped() const {
  kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetTimeStopManager().IsSideSkipped(m_side);
}

bool kxPlayer::IsStopped() const { return IsTimeStopped() || kxCharacterBase::IsMoveStopped(); }
