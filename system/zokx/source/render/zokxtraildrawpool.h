#pragma once
// The trail draw workers: "TRAIL_DRAW_THREAD" threads that run the updates,
// draws and releases of trails. The main thread posts jobs; the frame joins
// the workers in the shadow layer's pass, after which the trails released
// since the last join are deleted on the main thread, in the heap that was
// current when their release was posted.
//
// The pool also keeps what lets trails, their groups and their deletion
// survive the hand-off between threads: which worker a trail's pending
// update went to (so that a draw or release posted meanwhile runs after it,
// on the same worker), which trails wait for deletion, which element
// belongs to which group and which groups are alive.
//
// A job carries a copy of the poster's view, the top of its matrix stack and
// a light snapshot of its draw environment, so the worker draws as the
// poster would. Without workers (before the engine starts them, or in
// tools) a job runs at once on the posting thread, and a release deletes
// the trail right after it.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxview.h"
#include "renderbridge/zorxthread.h"

#include "std/zokxthread.h"

class zokxTrailBase;
class zokxTrailDrawPool;
class zokxTrailElement;
class zokxTrailGroup;

struct zokxTrailDrawJob {
  enum Kind : int32_t { kUpdate = 0, kDraw = 1, kRelease = 2 };

  zokxTrailBase* trail = nullptr;
  int32_t kind = kUpdate;
  int32_t heapId = 0;
  zokxView view{0};
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  zokxDrawEnvSnapshot snapshot;
  int32_t value = 0;  // the frame of an update
};

class zokxTrailDrawWorker : public zokxThread {
 public:
  static constexpr uint32_t kMatrixStackDepth = 128;

  zokxTrailDrawWorker(zokxTrailDrawPool* pool, uint32_t index);
  // Joins the thread before its queue goes.
  ~zokxTrailDrawWorker() override;

  void Run(void* argument) override;
  // The number of queued jobs (the running one included).
  uint32_t GetPending();
  // Queues a copy of the job and, unless the worker is busy already, marks
  // it busy and wakes it.
  void Post(const zokxTrailDrawJob& job);
  // Sets the quit flag and wakes the worker; it leaves its loop before its
  // next job.
  void RequestQuit();

  uint8_t GetBit() const { return bit_; }
  bool IsQuitRequested() const { return quit_.load() != 0; }

 private:
  void RunJob(zokxTrailDrawJob& job, zokxDrawEnv* env);

  std::atomic<int32_t> quit_{0};
  uint8_t bit_;
  std::deque<zokxTrailDrawJob> queue_;
  zokxCriticalSection queueLock_;
  zorxEvent wake_;
  zokxTrailDrawPool* pool_;
};

class zokxTrailDrawPool {
 public:
  // The process-wide pool: no workers until StartDrawThreads.
  static zokxTrailDrawPool& Get();

  zokxTrailDrawPool();
  // Stops the workers and deletes the trails still waiting for deletion.
  virtual ~zokxTrailDrawPool();
  zokxTrailDrawPool(const zokxTrailDrawPool&) = delete;
  zokxTrailDrawPool& operator=(const zokxTrailDrawPool&) = delete;

  // Starts `count` workers (at most 8, one busy bit each) at the creator's
  // priority. Returns 1.
  int32_t StartDrawThreads(uint32_t count);
  // Asks every worker to quit, wakes it, waits for it to end, deletes it;
  // then deletes the trails whose release was posted.
  void StopDrawThreads();

  // Posts an update (kind 0, value = the frame), draw (1) or release (2)
  // job of `trail`; any other kind is dropped. A release first enters the
  // trail in the release set.
  void PostJob(zokxTrailBase* trail, int32_t kind, int32_t value);
  // The join: waits until no worker is busy, then deletes the released
  // trails.
  void Join();
  // Deletes every trail of the release set, each in the heap recorded with
  // it, and empties the set. Main thread, with every worker idle.
  void DeleteReleased();
  bool IsReleased(const zokxTrailElement* trail) const;

  // Membership: the element belongs to the group (a later call moves it).
  void RegisterMember(zokxTrailElement* element, zokxTrailGroup* group);
  // An element of the group, or null when the group has none or is gone.
  zokxTrailElement* FindGroupMember(const zokxTrailGroup* group);
  // The element is going away: it leaves its group's list (while the group
  // is alive) and the tables. Other members are not touched.
  void ForgetMember(zokxTrailElement* element);
  // The group is going away: every member still registered with it lets go
  // of it (its group becomes null) and leaves the tables.
  void GroupGone(zokxTrailGroup* group);
  // Unlinks the element from the group while the group is alive; nothing
  // for a null group.
  void RemoveFromGroup(zokxTrailGroup* group, zokxTrailElement* element);
  // The lock under which a group's member list changes and is walked.
  zokxCriticalSection& GroupLock() { return groupLock_; }

  uint8_t GetBusyBits() const { return busy_.load(); }
  uint32_t GetWorkerCount() const { return static_cast<uint32_t>(workers_.size()); }
  zokxTrailDrawWorker* GetWorker(uint32_t index) const { return index < workers_.size() ? workers_[index] : nullptr; }
  // The worker recorded for the trail's pending update, or -1.
  int32_t GetRecordedWorker(const zokxTrailBase* trail);

 protected:
  // Called around and during the join's wait; EndWait deletes the released
  // trails.
  virtual void BeginWait() {}
  virtual void WaitStep() {}
  virtual void EndWait() { DeleteReleased(); }

 private:
  friend class zokxTrailDrawWorker;

  // First idle worker, else the one with the fewest queued jobs (the first
  // of equals).
  uint32_t ChooseWorker();
  void SetBusy(zokxTrailDrawWorker* worker);
  void ClearBusy(uint8_t bit);
  // Runs a job on the calling thread (no workers).
  void RunInline(zokxTrailBase* trail, int32_t kind, int32_t value);
  // Update done: the trail's worker record ends.
  void UpdateDone(const zokxTrailBase* trail);

  // Plain containers: the pool lives from its first use to the end of the
  // process, beyond any engine heap.
  std::vector<zokxTrailDrawWorker*> workers_;
  zokxCriticalSection busyLock_;
  std::atomic<uint8_t> busy_{0};
  zokxCriticalSection workerTableLock_;
  std::map<const zokxTrailBase*, uint32_t> workerTable_;
  // Trails waiting for deletion with the heap current at their release, in
  // the order of their release.
  std::vector<std::pair<zokxTrailBase*, int32_t>> released_;
  zokxCriticalSection groupLock_;
  zokxCriticalSection memberTableLock_;
  std::map<zokxTrailElement*, zokxTrailGroup*> members_;
  std::set<const zokxTrailGroup*> groups_;  // groups alive (registered and not gone)
};
