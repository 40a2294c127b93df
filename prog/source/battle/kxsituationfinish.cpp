#include "battle/kxsituationfinish.h"

#include "kxframework.h"
#include "math/kxcollisionmanager.h"
#include "cmn/kxgame.h"

int32_t kxDuelEventDelay(int32_t delay) {
  if (delay >= 0 && kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) return delay + 1;
  return delay;
}

void kxPostEvent(const char* name, int32_t delay) {
  if (kxEventManager* events = kxFramework::Get().eventManager)
    events->Send(kxEventNameHash(name), kxDuelEventDelay(delay));
}

void kxPostEventArgs(const char* name, int32_t delay, uint32_t count, const kxEventArg* args) {
  if (kxEventManager* events = kxFramework::Get().eventManager)
    events->Send(kxEventNameHash(name), kxDuelEventDelay(delay), count, args);
}

void kxPostEventTo(const char* name, int32_t delay, int32_t argument) {
  const kxEventArg arg{0, static_cast<uint32_t>(argument)};
  kxPostEventArgs(name, delay, 1, &arg);
}

void kxDuelCollisionTaskController::CtrlExecutionTask() {
  if (kxCollisionManager* collision = kxFramework::Get().collision)
    collision->SetExecuteFlag(kxGame::IsOddDuelFrame() ? 1 : 0);
}

kxSituationFinish& kxSituationFinish::Get() {
  static kxSituationFinish instance;
  return instance;
}

bool kxSituationFinish::Begin(int32_t /*side*/, int32_t /*useSub*/) { return false; }

void kxSituationFinish::End() { state_ = kSleep; }

void kxSituationFinish::StartFade(const zokxColor& /*colour*/) {}

bool kxSituationFinish::IsFadeDone() const { return true; }
