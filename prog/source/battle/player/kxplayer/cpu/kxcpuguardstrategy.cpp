#include "battle/player/kxplayer/cpu/kxcpuguardstrategy.h"

#include <cstring>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"

namespace {

bool Is(const zokxString& event, const char* name) {
  const size_t n = std::strlen(name);
  return event.size() == n && std::memcmp(event.data(), name, n) == 0;
}

}  // namespace

kxCpuGuardDecision::~kxCpuGuardDecision() = default;
kxCpuGuardStrategy::~kxCpuGuardStrategy() = default;
kxCpuGuardStrategyBase::~kxCpuGuardStrategyBase() = default;

kxCpuGuardStrategyNone::kxCpuGuardStrategyNone() { name = kxCpuStrategyNone; }

void kxCpuGuardStrategyNone::Update(kxCpuGuardDecision* decision, float step) {
  (void)step;
  decision->Reset();
}

kxCpuGuardStrategyAll::kxCpuGuardStrategyAll() { name = kxCpuStrategyAll; }

void kxCpuGuardStrategyAll::Reset(kxCpuGuardDecision* decision) {
  decision->Reset();
  decision->SetGuard(1);
}

void kxCpuGuardStrategyAll::Update(kxCpuGuardDecision* decision, float step) {
  (void)step;
  decision->Reset();
  decision->SetGuard(1);
}

kxCpuGuardStrategyDefault::kxCpuGuardStrategyDefault() { name = kxCpuStrategyDefault; }

void kxCpuGuardStrategyDefault::Reset(kxCpuGuardDecision* decision) {
  (void)decision;
  decided_ = 0;
}

void kxCpuGuardStrategyDefault::Update(kxCpuGuardDecision* decision, float step) {
  (void)step;
  if (decided_ == 1) return;
  decision->Reset();
  kxCpuPlayer* owner = decision->GetOwner();
  if (owner == nullptr) return;
  // During the wait after a row the fighter does not guard; the roll of
  // this action waits for the first frame after it.
  if (owner->IsStiffnessWaiting()) return;
  const kxCpuBaseParam* param = owner->GetBaseParam();
  const int32_t throwRate = param != nullptr ? param->throwCounter : 0;
  const int32_t justRate = param != nullptr ? param->justGuardRate : 0;
  const int32_t guardRate = param != nullptr ? param->guardRate : 0;
  if (owner->RandomPercent() < throwRate) decision->SetThrowCounter(1);
  if (owner->RandomPercent() < justRate) decision->SetJustGuard(1);
  if (owner->RandomPercent() < guardRate) decision->SetGuard(1);
  decided_ = 1;
}

void kxCpuGuardStrategyDefault::OnEvent(kxCpuGuardDecision* decision, const zokxString& event) {
  (void)decision;
  if (Is(event, "ActionChanged")) decided_ = 0;
}

kxCpuGuardStrategySecond::kxCpuGuardStrategySecond() { name = kxCpuStrategySecond; }

void kxCpuGuardStrategySecond::Reset(kxCpuGuardDecision* decision) {
  timer_ = 0.0f;
  decision->Reset();
}

void kxCpuGuardStrategySecond::Update(kxCpuGuardDecision* decision, float step) {
  decision->Reset();
  if (timer_ > 0.0f) {
    timer_ -= step;
    decision->SetGuard(1);
  }
}

void kxCpuGuardStrategySecond::OnEvent(kxCpuGuardDecision* decision, const zokxString& event) {
  if (!Is(event, "RecoverDamage")) return;
  timer_ = kGuardTime;
  decision->SetGuard(1);
}

int kxCpuGuardStrategySecond::Query(const char* key, float* out) {
  if (key == nullptr || std::strcmp(key, "LeftTime") != 0) return 0;
  if (out != nullptr) *out = timer_;
  return 1;
}
