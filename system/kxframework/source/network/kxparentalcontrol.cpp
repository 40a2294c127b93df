#include "network/kxparentalcontrol.h"

#include "gameservice/gameservice.h"

#include "kxfwservicehooks.h"
#include "memory/zokxmemory.h"

kxParentalControl::~kxParentalControl() { Cancel(); }

void kxParentalControl::Reset() {
  value_ = -1;
  error_ = 0;
  data_ = nullptr;
}

void kxParentalControl::Start() {
  Reset();
  stopped_ = false;
  state_ = kQuerying;
}

void kxParentalControl::Update() {
  // The local game service answers at once: restricted when the account's
  // settings say so.
  if (state_ != kQuerying || stopped_) return;
  if (platform::gameservice::GetSettingText("user", "restricted") == "1") error_ = kRestricted;
  state_ = kFinished;
}

void kxParentalControl::Cancel() {
  Reset();
  stopped_ = true;
}

kxParentalControl* kxCreateParentalControl() { return ZOKX_NEW kxParentalControl(); }

void kxDestroyParentalControl(kxParentalControl* control) { zokxDestroy(control); }
