// The save requester: loads and writes of the save file as asynchronous
// requests on the framework's save manager, polled once a frame by its task
// "AutoSaveTask" until they finish, with their outcome left in
// kxSaveRequestParam (ok, damaged, 0) for the save scenes. Transfers always use the
// requester's work copy, never the live record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kxsharedobjectregistry.h"
#include "kxtask.h"

class kxSaveData;
class kxSaveManager;

// One request on the save manager.
class kxSaveRequest {
 public:
  kxSaveRequest(const char* fileName, void* buffer, size_t size, bool scramble)
      : fileName_(fileName), buffer_(buffer), size_(size), scramble_(scramble) {}
  virtual ~kxSaveRequest() = default;
  kxSaveRequest(const kxSaveRequest&) = delete;
  kxSaveRequest& operator=(const kxSaveRequest&) = delete;

  // Hands the request to the save manager; 1.
  virtual int Start() = 0;
  // Polls the manager; sets the finished flag.
  virtual void Update() = 0;
  bool IsFinished() const { return finished_; }
  // The manager's last result for the file of this kind.
  virtual int32_t GetResult() const = 0;
  virtual int32_t GetKind() const = 0;

 protected:
  const char* fileName_;
  void* buffer_;
  size_t size_;
  bool scramble_;
  bool finished_ = false;
};

class kxSaveUtil : public kxTaskBase {
 public:
  enum Kind : int32_t { kWrite = 0, kRead = 1, kReadScratch = 2, kDelete = 3 };
  static constexpr const char* kFileName = "MIRUQEL.S";

  kxSaveUtil();
  ~kxSaveUtil() override;

  // 0 when refused (a request is pending and not finished, the sign-out
  // notice shows or a return to the boot scene waits), else 1. An unknown
  // kind drops the previous request and queues nothing.
  int Request(int32_t kind, const char* fileName, void* buffer, size_t size, bool scramble);
  bool IsRequestPending() const;
  bool IsLoadFinished() const;
  bool IsWriteFinished() const;
  int32_t GetWriteResult(const char* fileName) const;
  // The pending (or last finished) request, null when none.
  const kxSaveRequest* GetRequest() const { return request_; }

  static int32_t IsSaveDataReady();
  static void SetSaveDataReady(int32_t value);

  // Queues a scrambled read of the whole image into the work copy.
  int Load(const char* fileName);
  // With force 0, nothing is queued for an unchanged record. A pending
  // request refuses before anything is copied, so the work copy a read is
  // still filling is never touched. Otherwise the record goes into the work
  // copy and WriteWorkCopy queues it.
  int Save(int32_t force, const char* fileName, const kxSaveData* record);
  // 0 while saving is disabled; else queues a scrambled write of the work copy.
  int WriteWorkCopy(const char* fileName);
  int CopyWorkCopyTo(kxSaveData* record) const;
  // Before a save that cannot be used is written anew: its file is copied as
  // it is to "<name>.bad" (ahead of the new write) and stderr says so, so
  // the player's old record is not lost; a null `why` copies without the
  // line (the caller has named the file already). 0 without a save manager.
  static int KeepReplacedFile(const char* fileName, const char* why);

  kxSaveData& GetWorkCopy() { return *workCopy_; }
  uint32_t GetSaveEnabled() const { return saveEnabled_; }
  void SetSaveEnabled(uint32_t value) { saveEnabled_ = value; }
  // True the first time this session's saving is found impossible (a write
  // that failed, a newer save kept untouched): the player is told once that
  // the session's progress will not be saved, not at every automatic save.
  bool TakeCannotSaveNotice() {
    if (cannotSaveTold_) return false;
    cannotSaveTold_ = true;
    return true;
  }

  // The task's frame function.
  void Step();

  // The game's requester (kxGame's slot), null before start-up.
  static kxSaveUtil* GetInstance();

 private:
  bool IsRefusedNow() const;

  kxSaveRequest* request_ = nullptr;
  void* reserved_ = nullptr;
  uint32_t saveEnabled_ = 1;
  bool cannotSaveTold_ = false;
  kxSaveData* workCopy_ = nullptr;
  kxTask* task_ = nullptr;
};
