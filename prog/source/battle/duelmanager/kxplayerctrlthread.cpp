#include "battle/duelmanager/kxplayerctrlthread.h"

#include "battle/player/kxplayer.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {
thread_local kxPlayerCtrlThread* t_current = nullptr;
}

kxPlayerCtrlThread* kxPlayerCtrlThread::GetCurrent() { return t_current; }

kxPlayerCtrlThread::kxPlayerCtrlThread(kxPlayer* chara) : chara_(chara), heapId_(CurrentHeapId()) {
  zorxCreateEvent(&start_);
  zorxCreateEvent(&done_);
}

kxPlayerCtrlThread::~kxPlayerCtrlThread() {
  Close();
  zorxDestroyEvent(&start_);
  zorxDestroyEvent(&done_);
}

void kxPlayerCtrlThread::Run(void* /*argument*/) {
  alignas(16) float matrices[kMatrixStackEntries * 16];
  zorxSetMatrixStack(matrices, kMatrixStackEntries);
  PushHeapId(heapId_);
  t_current = this;
  for (;;) {
    zorxWaitEvent(&start_);
    if (quit_.load() != 0) break;
    // The character runs the step inside its own heap.
    chara_->RunControlStep(step_.load());
    idle_.Set();
    zorxSetEvent(&done_);
  }
  t_current = nullptr;
  PopHeapId();
  zorxSetMatrixStack(nullptr, 0);
}

void kxPlayerCtrlThread::RequestStep(int32_t step) {
  idle_.Reset();
  step_.exchange(step);
  zorxSetEvent(&start_);
}

void kxPlayerCtrlThread::WaitStep() {
  if (step_.load() == kStepNone) return;
  zorxWaitEvent(&done_);
  step_.exchange(kStepNone);
}

void kxPlayerCtrlThread::RequestQuit() {
  idle_.Set();
  quit_.exchange(1);
  zorxSetEvent(&start_);
}
