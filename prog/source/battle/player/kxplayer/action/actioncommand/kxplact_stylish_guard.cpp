#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"

#include <cmath>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "cmn/kxgameutil.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Stylish_Guard, "kxPlAct_Stylish_Guard", kxPlayerActionCommand);

namespace {

constexpr int32_t kStylishMode = 2;
constexpr float kNearlyZero = 1.1920929e-7f;

float ConstantOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

}  // namespace

kxPlAct_Stylish_Guard::kxPlAct_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Stylish_Guard(owner, manager, name, priority,
                            ZOKX_NEW kxPlAct_Just_Guard(owner, manager, name, priority)) {}

kxPlAct_Stylish_Guard::kxPlAct_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority, kxPlAct_Just_Guard* guard)
    : kxPlayerActionCommand(owner, manager, name, priority), justGuard(guard) {
  if (justGuard != nullptr) justGuard->stylishMode = kStylishMode;
}

kxPlAct_Stylish_Guard::~kxPlAct_Stylish_Guard() { zokxDestroy(justGuard); }

void kxPlAct_Stylish_Guard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr || justGuard == nullptr) return;
  const float moveCount = ConstantOr(*owner, "stylishGrd_MoveCnt", 0.0f);
  const float moveSpeed = ConstantOr(*owner, "stylishGrd_MoveSpd", 0.0f);
  consumption = ConstantOr(*owner, "stylishGrd_Consumption", 0.0f);
  if (std::fabs(consumption) < kNearlyZero) {
    justGuard->changesGuardGauge = 0;
  } else {
    justGuard->changesGuardGauge = 1;
    justGuard->guardGaugeChange = consumption;
  }
  justGuard->slideFrames = static_cast<int32_t>(moveCount);
  justGuard->slideSpeed = moveSpeed;
  // The guard's stillness: every shake of the duel camera stops.
  if (kxCmnScreenManager* screens = GetGameScreenManager())
    if (kxCmnCameraTable* table = screens->GetCameraTable(0)) table->ResetShakes();
  justGuard->SetStartFrame(startFrame);
  justGuard->Begin(0, nullptr);
}

bool kxPlAct_Stylish_Guard::CanCancelInto(int32_t) {
  if (owner == nullptr) return true;
  return owner->GetGuardPowerRatio() >= consumption && !owner->IsTimeStopped() && !owner->IsDead();
}

bool kxPlAct_Stylish_Guard::Ctrl() { return justGuard != nullptr ? justGuard->Ctrl() : true; }

bool kxPlAct_Stylish_Guard::CtrlInterFrame() {
  return justGuard != nullptr ? justGuard->CtrlInterFrame() : kxPlayerActionCommand::CtrlInterFrame();
}

void kxPlAct_Stylish_Guard::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (justGuard != nullptr) justGuard->End(nextId, next);
  kxPlayerActionCommand::End(nextId, next);
}
