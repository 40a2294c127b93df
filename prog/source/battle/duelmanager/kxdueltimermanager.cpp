#include "battle/duelmanager/kxdueltimermanager.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgame.h"

float kxDuelSpeedRate = 1.0f;

void kxDuelTimerManager::Reset() {
  stopA = Freeze{};
  stopB = Freeze{};
  slow = SlowMotion{};
  allFrames = 0;
  normalFrames = 0;
  timeStoppedFrames = 0;
  kxDuelSpeedRate = 1.0f;
}

void kxDuelTimerManager::Request(Freeze& f, int32_t frames, bool force) {
  if (frames <= 0) return;
  if (!force && (f.countdown >= frames || f.requestedFrames >= frames)) return;
  f.requested = 1;
  f.requestedFrames = frames;
}

void kxDuelTimerManager::RequestStopA(int32_t frames, bool force) { Request(stopA, frames, force); }
void kxDuelTimerManager::RequestStopB(int32_t frames, bool force) { Request(stopB, frames, force); }

void kxDuelTimerManager::ClearFreezes() {
  stopA = Freeze{};
  stopB = Freeze{};
}

void kxDuelTimerManager::SetSlowMotion(float rate, int32_t frames) {
  slow.requestedRate = rate;
  slow.requestedFrames = frames;
  slow.requested = 1;
}

void kxDuelTimerManager::CancelSlowMotion() {
  // The pending (idle) request is applied at the next update, which puts the
  // duel speed back to its requested rate and then ends the period.
  slow.countdown = -1;
  slow.active = 0;
  slow.requested = 1;
}

void kxDuelTimerManager::Step(Freeze& f) {
  if (f.requested != 0) {
    f.countdown = f.requestedFrames;
    f.requested = 0;
    f.requestedFrames = -1;
  } else {
    --f.countdown;
  }
}

void kxDuelTimerManager::Update() {
  // The duel logic advances on odd duel frames at 60 frames per second and
  // on every frame at other rates.
  if (!kxGame::IsDrawRate60() || allFrames % 2 == 1) {
    Step(stopB);
    Step(stopA);
    if (slow.requested != 0) {
      slow.countdown = slow.requestedFrames;
      slow.rate = slow.requestedRate;
      slow.requestedFrames = -1;
      slow.requestedRate = 1.0f;
      slow.active = 1;
      slow.requested = 0;
      kxDuelSpeedRate = slow.rate;
    } else if (slow.active != 0 && stopA.countdown < 1 && stopB.countdown < 1) {
      // A running freeze holds the slow motion, so hit stop lengthens it.
      if (--slow.countdown < 1) {
        kxDuelSpeedRate = 1.0f;
        slow.active = 0;
      }
    }
  }
  ++allFrames;
  const int32_t direction = kxBattleDirectionManager::GetKind();
  if (direction != 0 && direction != 12 && direction != 13) return;
  if (timeStop_ != nullptr && timeStop_->IsActive())
    ++timeStoppedFrames;
  else
    ++normalFrames;
}

int32_t kxDuelTimerManager::GetNow(int32_t clock) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetTimerManager().GetClock(clock) : -1;
}

int32_t kxDuelTimerManager::GetDuelFrameCount() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetTimerManager().GetFrameCount() : -1;
}

void kxDuelTimer::Start(int32_t length, int32_t clockKind) {
  start = kxDuelTimerManager::GetNow(clockKind);
  duration = length;
  clock = clockKind;
}

int32_t kxDuelTimer::GetElapsed(int32_t clockKind) const {
  if (start < 0) return -1;
  return kxDuelTimerManager::GetNow(clockKind) - start;
}
