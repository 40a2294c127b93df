// The platform save manager: whole-file writes, reads and deletes of the
// player's save files, done in order on its worker thread "SaveLoad" through
// the game service's save storage. Callers queue a request and poll the idle
// tests and the per-file results; one lock guards the queue and the results.
// A result, once recorded, stays until a new request of its kind for the
// same name is queued. The worker's allocations go to the heap that was
// current when the manager was made (pushed around each request and pass).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "std/zokxthread.h"

// Xorshift-128 keystream over the buffer (XOR), seeded with the manager's own
// constant; applying it twice gives the buffer back.
void ScrambleSaveBuffer(void* data, size_t size);

class kxSaveManager : public zokxThread {
 public:
  // Result codes of the storage.
  static constexpr int32_t kResultOk = 0;
  static constexpr int32_t kResultMissing = 2;
  static constexpr int32_t kResultDiskFull = 112;
  static constexpr int32_t kResultDamaged = 1392;
  static constexpr int32_t kResultWriteFailed = 1920;

  // The worker's priority index: the creator's.
  static constexpr int kWorkerPriority = 5;

  kxSaveManager();
  ~kxSaveManager() override;

  // Starts the worker; returns false when the thread could not start.
  bool Startup();
  // Finishes the queued requests and ends the worker.
  void Shutdown();

  // Copies the data and queues a write; clears the file's write result.
  int RequestWrite(const char* fileName, const void* data, size_t size, bool scramble);
  // Queues a read into the caller's buffer (filled on the worker thread);
  // clears the file's read result.
  int RequestRead(const char* fileName, void* buffer, size_t size, bool scramble);
  int RequestDelete(const char* fileName);
  // Copies the stored file as it is (bytes unchanged) to `copyName`, in
  // order with the other requests: a write queued after it overwrites the
  // file only once the copy is made. Its result is recorded as a write of
  // `copyName`; a missing file copies nothing.
  int RequestCopy(const char* fileName, const char* copyName);

  bool IsWriteIdle() const;
  bool IsReadIdle() const;
  bool IsDeleteIdle() const;

  // By file name; a file never transferred reports 0.
  int32_t GetWriteResult(const char* fileName) const;
  int32_t GetReadResult(const char* fileName) const;
  // Always 0: the save code treats a delete as done once it is idle.
  int32_t GetDeleteResult(const char* fileName) const;
  // The system's error number a refused delete recorded (0 when none).
  int32_t GetDeleteError(const char* fileName) const;

  // Blocks until every queued request is done (tests and shutdown).
  void WaitUntilIdle() const;

  void Run(void* argument) override;

 private:
  enum Kind : int32_t { kWrite = 0, kRead = 1, kDelete = 2 };
  struct Job {
    Kind kind;
    std::vector<char> name;
    std::vector<uint8_t> data;  // writes
    void* buffer = nullptr;     // reads
    size_t size = 0;
    bool scramble = false;
    std::vector<char> copyName;  // a write that copies `name` (data empty)
  };
  void Queue(Job job);
  void Do(Job& job);
  void Record(Kind kind, const std::vector<char>& name, int32_t result);
  int32_t Lookup(Kind kind, const char* fileName) const;

  mutable std::mutex lock_;
  mutable std::condition_variable wake_;
  mutable std::condition_variable idle_;
  std::deque<Job> queue_;
  int32_t queued_[3] = {0, 0, 0};
  bool busy_ = false;
  bool stop_ = false;
  bool started_ = false;
  int32_t heapId_ = 0;
  std::map<uint32_t, int32_t> results_[3];
};

// Installs the framework's createSave / destroySave hooks, so the framework
// makes the manager and starts its worker at start-up.
void kxInstallSaveManagerHooks();
// The framework's save manager, null while there is none.
kxSaveManager* kxGetSaveManager();
