#include "std/zokxchannel.h"

#include "memory/zokxmemory.h"
#include "os/os.h"
#include "std/zokxstlallocator.h"

namespace {
std::atomic<zokxChannelWorker::FrameRateSource> g_frameRateSource{nullptr};
constexpr int kDefaultFrameRate = 60;
}  // namespace

// ---------------------------------------------------------------------------

void zokxChannelDeleteJob::Execute() {
  if (object_ == nullptr) return;
  PushHeapId(object_->GetHeapId());
  zokxDestroy(object_);
  object_ = nullptr;
  PopHeapId();
}

// ---------------------------------------------------------------------------

void zokxChannelWorker::SetFrameRateSource(FrameRateSource source) { g_frameRateSource.store(source); }
zokxChannelWorker::FrameRateSource zokxChannelWorker::GetFrameRateSource() { return g_frameRateSource.load(); }

int zokxChannelWorker::FrameRate() {
  const FrameRateSource source = g_frameRateSource.load();
  const int rate = source ? source() : kDefaultFrameRate;
  return rate > 0 ? rate : kDefaultFrameRate;
}

void zokxChannelWorker::Run(void* /*argument*/) {
  for (;;) {
    if (channel_->stop_.load() == 1) break;
    if (zokxChannelJob* job = channel_->TakeNextFor(this)) {
      // The first deletion job after loading or idling waits two frames, so
      // a run of releases starts once the frames using the memory are done.
      const int32_t jobClass = job->GetClass();
      if (jobClass != lastClass_ && jobClass == zokxChannelDeleteJob::kClass) {
        Sleep(static_cast<uint32_t>(static_cast<int>(2000.0 / FrameRate())));
      }
      lastClass_ = jobClass;
      zokxChannel::ExecuteAndDelete(job);
      busy_.store(0);
    } else {
      // Asleep until a post or the channel's stop: an idle worker costs
      // nothing.
      channel_->posted_->Wait();
      lastClass_ = kIdleClass;
    }
    channel_->JobDone();
  }
  // Stopping: the next idle worker is woken in turn.
  channel_->posted_->Set();
}

// ---------------------------------------------------------------------------

zokxChannel::zokxChannel() : idle_(new os::Event(false, false)), posted_(new os::Event(false, false)) {
  lock_.Enable();
  workers_.reserve(4);
}

zokxChannel::~zokxChannel() {
  lock_.Lock();
  stop_.store(1);
  lock_.Unlock();
  // Wakes one sleeping worker; each that stops wakes the next.
  posted_->Set();
  for (zokxChannelWorker* worker : workers_) {
    worker->Close();
    zokxDestroy(worker);
  }
  workers_.clear();
  // Jobs nobody will run are deleted, as the workers would after running them.
  while (zokxChannelJob* job = TakeNext()) {
    PushHeapId(0);
    zokxDestroy(job);
    PopHeapId();
  }
  queue_.clear();
  lock_.Disable();
  delete idle_;
  delete posted_;
}

void zokxChannel::StartWorkers(int count, int priority, const char* name, int /*flag*/) {
  for (int i = 0; i < count; ++i) {
    zokxChannelWorker* worker = ZOKX_NEW zokxChannelWorker(this);
    if (worker == nullptr) return;
    if (worker->Start(nullptr, priority, name) != 1) {
      zokxDestroy(worker);  // a worker that never ran would make Drain wait for ever
      return;
    }
    workers_.push_back(worker);
  }
}

int32_t zokxChannel::Post(zokxChannelJob* job) {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  const int32_t sequence = ++counter_;
  if (job) job->SetSequence(sequence);
  queue_.push_back(job);
  posted_->Set();
  return sequence;
}

int32_t zokxChannel::PostFront(zokxChannelJob* job) {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  const int32_t sequence = ++counter_;
  if (job) job->SetSequence(sequence);
  queue_.push_front(job);
  posted_->Set();
  return sequence;
}

zokxChannelJob* zokxChannel::TakeNext() { return TakeNextFor(nullptr); }

zokxChannelJob* zokxChannel::TakeNextFor(zokxChannelWorker* worker) {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  if (queue_.empty()) return nullptr;
  zokxChannelJob* job = queue_.front();
  queue_.pop_front();
  // One post wakes one worker: while jobs remain, the next is woken for them.
  if (!queue_.empty()) posted_->Set();
  // Marked busy while the lock is held, so that no observer sees an empty
  // queue and an idle worker while a job is in hand.
  if (job && worker) worker->busy_.store(1);
  return job;
}

bool zokxChannel::Cancel(int32_t sequence) {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (*it != nullptr && (*it)->GetSequence() == sequence) {
      zokxChannelJob* job = *it;
      queue_.erase(it);
      zokxDestroy(job);
      return true;
    }
  }
  return false;
}

bool zokxChannel::IsBusy() const {
  for (const zokxChannelWorker* worker : workers_) {
    if (worker->IsBusy()) return true;
  }
  return false;
}

int zokxChannel::QueuedCount() {
  zokxScopedLock lock(&lock_);
  lock.Lock();
  return static_cast<int>(queue_.size());
}

bool zokxChannel::IdleLocked() const { return queue_.empty() && !IsBusy(); }

void zokxChannel::Drain() {
  if (workers_.empty()) {
    while (QueuedCount() > 0) {
      if (zokxChannelJob* job = TakeNext()) ExecuteAndDelete(job);
    }
    return;
  }
  for (;;) {
    {
      zokxScopedLock lock(&lock_);
      lock.Lock();
      if (IdleLocked()) return;
    }
    idle_->Wait();
  }
}

void zokxChannel::JobDone() { idle_->Set(); }

void zokxChannel::ExecuteAndDelete(zokxChannelJob* job) {
  job->Execute();
  PushHeapId(0);
  zokxDestroy(job);
  PopHeapId();
}
