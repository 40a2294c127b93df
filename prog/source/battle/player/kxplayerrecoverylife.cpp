#include "battle/player/kxplayerrecoverylife.h"

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxplayer.h"
#include "zokxsystem.h"

class kxPlayerRecoveryLifeImpl {
 public:
  explicit kxPlayerRecoveryLifeImpl(kxPlayer* owner) : owner_(owner) {}

  kxPlayer* owner_;
  float recoverableLife_ = 0.0f;
  int32_t lastUpdateFrame_ = -1;
  int32_t waitStartFrame_ = kxPlayerRecoveryLife::kIdle;
  int32_t delayTime_ = 0;
  float recoverValue_ = 0.0f;
};

namespace {

float ConstantOf(const kxPlayer* owner, const char* name) {
  float value = 0.0f;
  if (owner != nullptr) owner->GetConstParam().Find(name, value);
  return value;
}

int32_t EngineFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

}  // namespace

kxPlayerRecoveryLife::kxPlayerRecoveryLife(kxPlayer* owner) : impl_(owner) {}
kxPlayerRecoveryLife::~kxPlayerRecoveryLife() = default;
kxPlayerRecoveryLife::kxPlayerRecoveryLife(const kxPlayerRecoveryLife& other) : impl_(other.impl_) {}
kxPlayerRecoveryLife& kxPlayerRecoveryLife::operator=(const kxPlayerRecoveryLife& other) {
  impl_ = other.impl_;
  return *this;
}

void kxPlayerRecoveryLife::Reset() {
  kxPlayerRecoveryLifeImpl* d = impl_.Get();
  if (d == nullptr) return;
  d->recoverableLife_ = d->owner_ != nullptr ? d->owner_->GetLife() : 0.0f;
  d->lastUpdateFrame_ = -1;
  d->waitStartFrame_ = kIdle;
  ReloadDelayTime();
  ReloadRecoverValue();
}

void kxPlayerRecoveryLife::ReloadDelayTime() {
  if (kxPlayerRecoveryLifeImpl* d = impl_.Get())
    d->delayTime_ = static_cast<int32_t>(ConstantOf(d->owner_, "cureLifeDelayTime"));
}

void kxPlayerRecoveryLife::ReloadRecoverValue() {
  if (kxPlayerRecoveryLifeImpl* d = impl_.Get()) d->recoverValue_ = ConstantOf(d->owner_, "cureLifeRecoverValue");
}

void kxPlayerRecoveryLife::SetDelayTime(int32_t thirtieths) {
  if (kxPlayerRecoveryLifeImpl* d = impl_.Get()) d->delayTime_ = thirtieths;
}

void kxPlayerRecoveryLife::SetRecoverValue(float value) {
  if (kxPlayerRecoveryLifeImpl* d = impl_.Get()) d->recoverValue_ = value;
}

void kxPlayerRecoveryLife::SyncToLife() {
  kxPlayerRecoveryLifeImpl* d = impl_.Get();
  if (d != nullptr && d->owner_ != nullptr) d->recoverableLife_ = d->owner_->GetLife();
}

float kxPlayerRecoveryLife::GetRecoverableLife() const {
  const kxPlayerRecoveryLifeImpl* d = impl_.Get();
  return d != nullptr ? d->recoverableLife_ : 0.0f;
}

int32_t kxPlayerRecoveryLife::GetNow() const { return kxDuelTimerManager::GetNow(0); }

void kxPlayerRecoveryLife::AddRecoverable(float amount, int32_t restartDelay) {
  kxPlayerRecoveryLifeImpl* d = impl_.Get();
  if (d == nullptr || d->owner_ == nullptr) return;
  const float life = d->owner_->GetLife();
  const float maximum = d->owner_->GetMaxLife();
  const float raised = d->recoverableLife_ + amount;
  d->recoverableLife_ = raised > maximum ? maximum : (raised > life ? raised : life);
  if (restartDelay != 0) d->waitStartFrame_ = GetNow();
}

void kxPlayerRecoveryLife::OnDamage(float damage, float rate, float recoverable) {
  kxPlayerRecoveryLifeImpl* d = impl_.Get();
  if (d == nullptr || d->owner_ == nullptr) return;
  const float life = d->owner_->GetLife();
  const float v =
      recoverable >= 0.0f ? d->recoverableLife_ - damage + recoverable : d->recoverableLife_ - (1.0f - rate) * damage;
  if (v > 2147483648.0f)
    d->recoverableLife_ = 2147483648.0f;
  else
    d->recoverableLife_ = v > life ? v : life;
  d->waitStartFrame_ = GetNow();
}

void kxPlayerRecoveryLife::Update() {
  kxPlayerRecoveryLifeImpl* d = impl_.Get();
  if (d == nullptr || d->owner_ == nullptr) return;
  kxPlayer* owner = d->owner_;
  const int32_t now = GetNow();
  const float life = owner->GetLife();
  if (life > d->recoverableLife_) d->recoverableLife_ = life;
  if (!owner->IsDead()) {
    // 64-bit so that an idle start frame gives a negative elapsed time.
    const int64_t elapsed = static_cast<int64_t>(now) - d->waitStartFrame_;
    const int32_t limit =
        static_cast<int32_t>(static_cast<float>(EngineFrameRate()) * static_cast<float>(d->delayTime_) * 0.033333335f);
    if (elapsed > limit && now != d->lastUpdateFrame_) {
      float v = life + d->recoverValue_;
      if (v >= d->recoverableLife_) {
        v = d->recoverableLife_;
        d->waitStartFrame_ = kIdle;
      }
      owner->SetLife(v, 0);
    }
  }
  d->lastUpdateFrame_ = now;
}

int32_t kxPlayerRecoveryLife::GetWaitStartFrame() const {
  const kxPlayerRecoveryLifeImpl* d = impl_.Get();
  return d != nullptr ? d->waitStartFrame_ : kIdle;
}

int32_t kxPlayerRecoveryLife::GetLastUpdateFrame() const {
  const kxPlayerRecoveryLifeImpl* d = impl_.Get();
  return d != nullptr ? d->lastUpdateFrame_ : -1;
}

int32_t kxPlayerRecoveryLife::GetDelayTime() const {
  const kxPlayerRecoveryLifeImpl* d = impl_.Get();
  return d != nullptr ? d->delayTime_ : 0;
}

float kxPlayerRecoveryLife::GetRecoverValue() const {
  const kxPlayerRecoveryLifeImpl* d = impl_.Get();
  return d != nullptr ? d->recoverValue_ : 0.0f;
}
