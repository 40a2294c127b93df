#include "std/zokxthread.h"

zokxThread::zokxThread() = default;

zokxThread::~zokxThread() {
  Close();
  zorxCloseThread(&thread_);
}

void zokxThread::Run(void* /*argument*/) {}

int zokxThread::Start(void* argument, int priority, const char* name) {
  argument_ = argument;
  self_ = this;
  priority_ = priority;
  // The state becomes 1 before the thread can run, so a Run that returns at
  // once still leaves 2 behind, never a late 1.
  state_.store(kRunning);
  const int result = zorxCreateThread(&thread_, &zokxThread::Entry, this, priority, kStackSize, 0, name, -1);
  if (result != 1) state_.store(kIdle);
  return result;
}

void zokxThread::Close() {
  const int32_t state = state_.load();
  if (state == kIdle || state == kClosed) return;
  zorxJoinThread(&thread_);
  zorxCloseThread(&thread_);
  state_.store(kClosed);
}

void zokxThread::Sleep(uint32_t milliseconds) { zorxSleep(milliseconds); }

uint32_t zokxThread::Entry(void* self) {
  zokxThread* thread = static_cast<zokxThread*>(self);
  thread->self_->Run(thread->argument_);
  thread->state_.store(kFinished);
  return 0;
}

zokxCriticalSection::zokxCriticalSection() { zorxInitRecursiveLock(&lock_); }

zokxCriticalSection::~zokxCriticalSection() { zorxDestroyLock(&lock_); }

void zokxCriticalSection::Lock() {
  if (enabled_.load() == 1) zorxRecursiveLock(&lock_);
}

void zokxCriticalSection::Unlock() {
  if (enabled_.load() == 1) zorxRecursiveUnlock(&lock_);
}

void zokxScopedLock::Lock() {
  if (held_ != 0) return;
  held_ = 1;
  section_->Lock();
}

void zokxScopedLock::Unlock() {
  if (held_ == 0) return;
  held_ = 0;
  section_->Unlock();
}
