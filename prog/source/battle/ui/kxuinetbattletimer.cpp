#include "battle/ui/kxuinetbattletimer.h"

#include <algorithm>

#include "cmn/kxcountdowntimer.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorx.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"
#include "ui/kxuianm.h"

kxUiNetBattleTimer::kxUiNetBattleTimer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                       const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiNetBattleTimer::~kxUiNetBattleTimer() { delete timer_; }

void kxUiNetBattleTimer::Build() {
  for (kxUiAnm*& digit : digits_) {
    if (digit != nullptr) continue;
    digit = elements.CreateAnm(kFile, kDigitNode, kElementLayer);
    if (digit != nullptr) {
      digit->SetVisible(1);
      digit->Hold();
    }
  }
  delete timer_;
  timer_ = new kxCountdownTimer();
}

void kxUiNetBattleTimer::SetSeconds(int32_t seconds) {
  if (timer_ != nullptr) timer_->Set(std::min(seconds, kMaxSeconds));
}

void kxUiNetBattleTimer::Start() {
  if (timer_ != nullptr) timer_->Start();
}

void kxUiNetBattleTimer::Pause() {
  if (timer_ != nullptr) timer_->Pause();
}

bool kxUiNetBattleTimer::IsFinished() const { return timer_ != nullptr && timer_->IsFinished(); }

int32_t kxUiNetBattleTimer::GetRemainingSeconds() const {
  return timer_ != nullptr ? timer_->GetRemainingSeconds() : 0;
}

void kxUiNetBattleTimer::AttachDigits(kxUiObject* parent, const char* unitsNode, const char* tensNode,
                                      const char* binding, int32_t flag) {
  if (parent == nullptr) return;
  if (digits_[0] != nullptr) digits_[0]->AttachTo(parent, unitsNode, binding, flag);
  if (digits_[1] != nullptr) digits_[1]->AttachTo(parent, tensNode, binding, flag);
}

void kxUiNetBattleTimer::SetDepth(float z) {
  for (kxUiAnm* digit : digits_) {
    if (digit == nullptr) continue;
    zokxVector3 offset = digit->GetOffset();
    offset.z = z;
    digit->SetOffset(&offset);
  }
}

void kxUiNetBattleTimer::Ctrl() {
  if (timer_ != nullptr) {
    timer_->Step();
    const int32_t s = std::min(timer_->GetRemainingSeconds(), kMaxSeconds);
    if (s != shown_) {
      shown_ = s;
      if (digits_[1] != nullptr) digits_[1]->SetTime(s / 10 * 100);
      if (digits_[0] != nullptr) digits_[0]->SetTime(s % 10 * 100);
      if (tickSound_ != 0) {
        const float r = timer_->GetRemainingRatio();
        const float volume = std::min(std::max(1.2f - r, 0.2f), 1.0f);
        if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayVolume(kTickSound, volume, -1);
      }
    }
  }
  kxUiObjectBase::Ctrl();
}

bool kxNetWaitTimeout(int32_t* counter) {
  static const int32_t limit = static_cast<int32_t>(40.0f * zorxGetFrameRate());
  if (counter == nullptr) return false;
  if (*counter >= limit) return true;
  ++*counter;
  // Each counted frame waits on the other machine.
  zokxSystem::MarkFrameWaiting();
  return *counter >= limit;
}
