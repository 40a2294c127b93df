#include "fw/zokxvibration.h"

#include <atomic>

#include "memory/zokxmemory.h"

int32_t g_zokxVibrationTickUnits = 3000 / 60;

namespace {
std::atomic<zokxVibration*> g_vibration{nullptr};
}

zokxVibration::zokxVibration(uint8_t padCount, zokxVibrationMotorFn motor, void* user) : motor_(motor), user_(user) {
  lock_.Enable();
  zokxScopedLock guard(&lock_);
  guard.Lock();
  entries_ = static_cast<Entry*>(zokxNewArray(sizeof(Entry) * (padCount ? padCount : 1), __FILE__, __LINE__));
  if (entries_ == nullptr) return;
  count_ = padCount;
  for (uint8_t i = 0; i < count_; ++i) entries_[i] = Entry{i, 0, 1, 0, 0.0f, 0.0f};
}

zokxVibration::~zokxVibration() = default;

zokxVibration* zokxVibration::Create(uint8_t padCount, zokxVibrationMotorFn motor, void* user) {
  if (zokxVibration* existing = g_vibration.load()) return existing;
  zokxVibration* v = ZOKX_NEW zokxVibration(padCount, motor, user);
  g_vibration.store(v);
  return v;
}

zokxVibration* zokxVibration::Get() { return g_vibration.load(); }

void zokxVibration::Destroy() {
  zokxVibration* v = g_vibration.load();
  if (v == nullptr) return;
  {
    zokxScopedLock guard(&v->lock_);
    guard.Lock();
    for (uint8_t i = 0; i < v->count_; ++i) v->SetMotors(v->entries_[i], 0.0f, 0.0f);
    zokxDelete(v->entries_);
    v->entries_ = nullptr;
    v->count_ = 0;
  }
  v->lock_.Disable();
  g_vibration.store(nullptr);
  zokxDestroy(v);
}

void zokxVibration::SetMotors(const Entry& e, float motor0, float motor1) {
  if (motor_ == nullptr) return;
  motor_(e.pad, 0, motor0, user_);
  motor_(e.pad, 1, motor1, user_);
}

void zokxVibration::Apply(Entry& e) {
  if (e.enabled == 0 || e.remaining == 0) return;
  e.active = 1;
  SetMotors(e, e.motor0, e.motor1);
}

void zokxVibration::Start(int32_t pad, const zokxVibrationRequest& request) {
  if (suspended_.load() != 0) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (pad < 0 || pad >= count_) return;
  Entry& e = entries_[pad];
  if (e.enabled == 0) return;
  e.remaining = request.duration;
  e.motor1 = request.motor1;
  e.motor0 = request.motor0;
  Apply(e);
}

void zokxVibration::Stop(int32_t pad) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (pad < 0 || pad >= count_) return;
  Entry& e = entries_[pad];
  e.active = 0;
  SetMotors(e, 0.0f, 0.0f);
  e.remaining = 0;
  e.motor1 = e.motor0 = 0.0f;
}

void zokxVibration::Tick(int32_t units) {
  if (suspended_.load() != 0) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (uint8_t i = 0; i < count_; ++i) {
    Entry& e = entries_[i];
    if (units < e.remaining) {
      e.remaining -= units;
    } else {
      e.remaining = 0;
      e.motor1 = e.motor0 = 0.0f;
      e.active = 0;
      SetMotors(e, 0.0f, 0.0f);
    }
  }
}

void zokxVibration::SetEnabled(int32_t pad, bool enabled) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (pad >= 0 && pad < count_) entries_[pad].enabled = enabled ? 1 : 0;
}

void zokxVibration::SetSuspended(bool suspended) { suspended_.store(suspended ? 1 : 0); }

zokxVibration::Entry zokxVibration::GetEntry(int32_t pad) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (pad < 0 || pad >= count_) return Entry{};
  return entries_[pad];
}
