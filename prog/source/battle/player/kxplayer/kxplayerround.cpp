// The fighter's operations between and around fights: the four resets, the
// knock-out's dead reactions and the end of a knock-out.

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayerrecoverylife.h"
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

}  // namespace

// ---- Resets ----

void kxPlayer::ResetMoveState() {
  m_damageVoiceGate.Init();
  m_hitVoiceGate.Init();
  m_skipNextDamageVoice = 0;
  m_isInputLocked = 0;
  ResetMove();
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
}

void kxPlayer::ResetDamageState() {
  itemStock.SetKindActive(1);
  if (m_playerDamage != nullptr) m_playerDamage->ResetAll();
  if (m_health != nullptr) m_health->ReapplySaved();
  ApplyPracticeSettings();
}

void kxPlayer::ResetStatusForRound() {
  itemStock.Reset();
  if (m_health != nullptr) m_health->RemoveRoundConditions();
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
