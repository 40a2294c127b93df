#include "network/kxparentalcontrol.h"

#include "kxfwservicehooks.h"
#include "memory/zokxmemory.h"

void kxParentalControl::Start() {
  running_ = 1;
  finished_ = 0;
  error_ = 0;
}

void kxParentalControl::Step() {
  if (running_ == 0) return;
  // The local game service restricts nothing: the answer is there at once.
  running_ = 0;
  finished_ = 1;
  error_ = 0;
}

kxParentalControl* kxCreateParentalControl() { return ZOKX_NEW kxParentalControl(); }

void kxDestroyParentalControl(kxParentalControl* control) { zokxDestroy(control); }
