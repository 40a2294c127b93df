// Hit stop, the duel freezes and the knock-out and down state of a fighter.
// The two freezes belong to the duel timer manager and are shared by both
// sides; the fighter only asks and answers. Requests made by fighter work on
// a control thread are kept and applied by the main thread (with the delayed
// operations), because both sides' work may run at the same time and the
// countdowns carry no lock.

#include <cstdlib>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayercombo.h"
#include "cmn/kxgame.h"

namespace {

kxDuelTimerManager* Timers() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetTimerManager() : nullptr;
}

enum DeferredOp : int32_t { kRequestA = 0, kEndA = 1, kRequestB = 2, kCancelB = 3 };

// Action ids of the down reactions.
constexpr int32_t kActDownLand = 19;
constexpr int32_t kActDown = 20;
constexpr int32_t kActToDown = 21;
constexpr int32_t kActThrow = 127;
// Attribute bits of the finishing attacks.
constexpr int32_t kAttrHHA = 16;
constexpr int32_t kAttrGHA = 17;
constexpr int32_t kSourceSkillObject = 4;

}  // namespace

// A freeze operation of `target` made on a control thread goes to the queue
// of the fighter whose work runs there; false on the main thread.
static bool DeferFreeze(kxPlayer* target, int32_t op, int32_t frames, bool force) {
  kxPlayer* owner = kxPlayerCurrentStepOwner();
  if (owner == nullptr) return false;
  owner->DeferFreezeOperation(target, op, frames, force);
  return true;
}

void kxPlayer::DeferFreezeOperation(kxPlayer* target, int32_t op, int32_t frames, bool force) {
  m_deferredFreezes.push_back(DeferredFreeze{target, op, frames, force ? 1 : 0});
}

void kxPlayer::ApplyDeferredFreezes() {
  // The list is taken first: an operation may be replaced by a fighter
  // class that asks again.
  zokxVector<DeferredFreeze> pending;
  pending.swap(m_deferredFreezes);
  for (const DeferredFreeze& f : pending) {
    switch (f.op) {
      case kRequestA: f.target->RequestFreezeA(f.frames, f.force != 0); break;
      case kEndA: f.target->EndFreezeA(); break;
      case kRequestB: f.target->RequestDuelFreeze(f.frames, f.force != 0); break;
      case kCancelB: f.target->CancelDuelFreeze(); break;
      default: break;
    }
  }
}

// ---- Freeze A: the hit stop ----

void kxPlayer::EndFreezeA() {
  if (DeferFreeze(this, kEndA, 0, false)) return;
  if (kxDuelTimerManager* t = Timers()) {
    // Takes effect at the next timer update: the countdown becomes -1.
    t->stopA.requested = 1;
    t->stopA.requestedFrames = -1;
  }
}

int32_t kxPlayer::GetFreezeCountA() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr ? t->stopA.countdown : 0;
}

void kxPlayer::RequestFreezeA(int32_t frames, bool force) {
  if (frames <= 0) return;
  if (DeferFreeze(this, kRequestA, frames, force)) return;
  if (kxDuelTimerManager* t = Timers()) t->RequestStopA(frames, force);
}

bool kxPlayer::IsFreezeCountingA() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && t->stopA.countdown > 0;
}

bool kxPlayer::IsHitStopRequested() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && t->stopA.requested != 0;
}

// ---- Freeze B: the duel freeze ----

void kxPlayer::CancelDuelFreeze() {
  if (DeferFreeze(this, kCancelB, 0, false)) return;
  if (kxDuelTimerManager* t = Timers()) {
    t->stopB.requested = 0;
    t->stopB.requestedFrames = -1;
    t->stopB.countdown = -1;
  }
}

int32_t kxPlayer::GetDuelFreezeCount() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr ? t->stopB.countdown : 0;
}

void kxPlayer::RequestDuelFreeze(int32_t frames, bool force) {
  if (frames <= 0) return;
  if (DeferFreeze(this, kRequestB, frames, force)) return;
  if (kxDuelTimerManager* t = Timers()) t->RequestStopB(frames, force);
}

bool kxPlayer::IsDuelFreezeRequested() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && t->stopB.requested != 0;
}

bool kxPlayer::IsInDuelFreeze() const {
  if (IsCtrlDisabledByJustGuard()) return true;
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && t->stopB.countdown > 0;
}

bool kxPlayer::IsInHitStop() const {
  if (IsCtrlDisabledByJustGuard()) return true;
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && (t->stopA.countdown > 0 || t->stopB.countdown > 0);
}

bool kxPlayer::IsHitStopPending() const {
  const kxDuelTimerManager* t = Timers();
  return t != nullptr && (t->stopA.requested != 0 || t->stopB.requested != 0);
}

// ---- Knock-out and down ----

void kxPlayer::Revive() {
  m_downKind = 0;
  OnRevive();
  m_isInputLocked = 0;
  koFlag = 0;
  dyingWord = 0;
}

void kxPlayer::Halt() {
  DisableInput(true);
  m_isInputLocked = 1;
  ClearDrawDirections();
  if (kxPlayerCombo* combo = GetCombo()) combo->Reset();
  NotifyMotionEvent(21, 0);
}

void kxPlayer::RequestNeutralOrFall() {
  actionManager_.RequestFallOrFallback();
  m_actionContinuation = 0;
}

void kxPlayer::RecordKnockOut(const kxDamageInfo& hit) {
  ClearKoKindBits();
  SetKoKindBit(1);
  if (GetDamageParam(hit.damageId) != nullptr) {
    if (hit.attributes.Has(kAttrHHA))
      SetKoKindBit(2);
    else if (hit.attributes.Has(kAttrGHA))
      SetKoKindBit(3);
    else
      SetKoKindBit(1);
  }
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || hit.noScmNotice != 0) return;
  kxDuelJudge& judge = duel->GetJudge();
  if (!judge.HasGoals()) return;
  const char* name = hit.sourceName;
  if (hit.sourceKind == kSourceSkillObject) {
    if (const char* wait = judge.FindScmWait(hit.sourceName)) name = wait;
  }
  if (hit.attackerObjectId >= 0) {
    const kxPlayer* attacker = IsKindOf<kxPlayer>(manager_.Find(static_cast<uint32_t>(hit.attackerObjectId)));
    if (attacker != nullptr && attacker->IsSubCharacter()) name = "SCM_SUPPORT_FINISH";
  }
  judge.NotifyScm(name, true);
}

void kxPlayer::ResolveDown() {
  const int32_t current = actionManager_.GetCurrentId();
  if ((current == kActDownLand || current == kActToDown) && m_downKind == 2) {
    ChangeAction(kActDown, 0);
    actionManager_.ApplyRequest();
  }
  if (m_downKind != 3) return;
  m_downKind = 4;
  StopDownExpression();
  if (m_playerDamage != nullptr && m_playerDamage->GetDownWord() != 0) {
    RaiseInvincibleFrames(2, true);
  } else if (kxPlayer* opponent = kxGame::GetDuelPlayer2(m_side == 0 ? 1 : 0)) {
    if (kxPlayerCombo* combo = opponent->GetCombo()) combo->AddDirect(1);
  }
  if (m_playerDamage != nullptr) m_playerDamage->AddDownCount();
}

bool kxPlayer::IsDecidingRound() const {
  // Outside a duel there is no round to decide.
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsDecidingRoundFor(m_side);
}

bool kxPlayer::IsInGuardAction() const { return IsKindOf<kxPlAct_Guard>(actionManager_.GetCurrentAction()) != nullptr; }

bool kxPlayer::IsThrowing() const { return actionManager_.GetCurrentId() == kActThrow; }

int32_t kxPlayer::GetInvincibleFrames() const { return m_invincibleTimer != nullptr ? m_invincibleTimer->frame : 0; }

void kxPlayer::RaiseInvincibleFrames(int32_t frames, bool positive) {
  if (m_invincibleTimer == nullptr) return;
  if (std::abs(m_invincibleTimer->frame) >= frames) return;
  m_invincibleTimer->Reset(positive ? frames : -frames);
}

void kxPlayer::CreateInvincibleTimer() {
  if (m_invincibleTimer != nullptr) return;
  m_invincibleTimer = kxNew<kxFrameCounter>();
  // It counts down one frame per counter step.
  if (m_invincibleTimer != nullptr) m_invincibleTimer->step = -kxFrameCounter::kOneFrame;
}
