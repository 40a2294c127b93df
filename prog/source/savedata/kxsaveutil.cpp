#include "savedata/kxsaveutil.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"
#include "zokxsystem.h"

namespace {

int32_t g_saveDataReady = 1;

kxSaveManager* SaveUtilManager() { return kxFramework::Get().saveManager; }

// Thirtieths of a second per frame (0.5 at 60 frames per second).
float SaveUtilFrameStep() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return 30.0f / static_cast<float>(rate);
}

void RecordSaveTransfer(int32_t result) {
  const kxSaveRequestParam& param = kxSaveRequestParam::Get();
  if (result == kxSaveManager::kResultOk) {
    kxSaveRequestParam::Set(1, 0, 0);
  } else if (result == kxSaveManager::kResultDamaged) {
    kxSaveRequestParam::Set(1, 1, 0);
  } else {
    kxSaveRequestParam::Set(0, param.values[1], param.values[2]);
  }
}

class kxSaveWriteRequest final : public kxSaveRequest {
 public:
  using kxSaveRequest::kxSaveRequest;
  int Start() override {
    elapsed_ = 0.0f;
    if (kxSaveManager* m = SaveUtilManager()) m->RequestWrite(fileName_, buffer_, size_, scramble_);
    return 1;
  }
  void Update() override {
    kxSaveManager* m = SaveUtilManager();
    if ((m == nullptr || m->IsWriteIdle()) && elapsed_ > 60.0f) {
      RecordSaveTransfer(GetResult());
      finished_ = true;
    }
    elapsed_ += SaveUtilFrameStep();
  }
  int32_t GetResult() const override {
    const kxSaveManager* m = SaveUtilManager();
    return m != nullptr ? m->GetWriteResult(fileName_) : kxSaveManager::kResultWriteFailed;
  }
  int32_t GetKind() const override { return kxSaveUtil::kWrite; }

 private:
  // Thirtieths of a second since the start; a write is never reported
  // finished in under two seconds, so the save icon and message stay
  // readable.
  float elapsed_ = 0.0f;
};

class kxSaveReadRequest : public kxSaveRequest {
 public:
  using kxSaveRequest::kxSaveRequest;
  int Start() override {
    if (kxSaveManager* m = SaveUtilManager()) m->RequestRead(fileName_, buffer_, size_, scramble_);
    return 1;
  }
  void Update() override {
    kxSaveManager* m = SaveUtilManager();
    if (m == nullptr || m->IsReadIdle()) {
      RecordSaveTransfer(GetResult());
      finished_ = true;
    }
  }
  int32_t GetResult() const override {
    const kxSaveManager* m = SaveUtilManager();
    return m != nullptr ? m->GetReadResult(fileName_) : kxSaveManager::kResultMissing;
  }
  int32_t GetKind() const override { return kxSaveUtil::kRead; }
};

// A read into a private scratch record.
kxSaveData& SaveUtilScratchRecord() {
  static kxSaveData* scratch = ZOKX_NEW kxSaveData();
  return *scratch;
}

class kxSaveScratchReadRequest final : public kxSaveReadRequest {
 public:
  explicit kxSaveScratchReadRequest(const char* fileName)
      : kxSaveReadRequest(fileName, &SaveUtilScratchRecord(), kxSaveData::kImageSize, false) {}
  int32_t GetKind() const override { return kxSaveUtil::kReadScratch; }
};

class kxSaveDeleteRequest final : public kxSaveRequest {
 public:
  explicit kxSaveDeleteRequest(const char* fileName) : kxSaveRequest(fileName, nullptr, 0, false) {}
  int Start() override {
    if (kxSaveManager* m = SaveUtilManager()) m->RequestDelete(fileName_);
    return 1;
  }
  void Update() override {
    kxSaveManager* m = SaveUtilManager();
    if (m == nullptr || m->IsDeleteIdle()) {
      if (GetResult() == 0) {
        kxSaveRequestParam::Set(0, 0, 0);
      } else {
        const kxSaveRequestParam& param = kxSaveRequestParam::Get();
        kxSaveRequestParam::Set(0, param.values[1], param.values[2]);
      }
      finished_ = true;
    }
  }
  int32_t GetResult() const override {
    const kxSaveManager* m = SaveUtilManager();
    return m != nullptr ? m->GetDeleteResult(fileName_) : 0;
  }
  int32_t GetKind() const override { return kxSaveUtil::kDelete; }
};

}  // namespace

kxSaveUtil::kxSaveUtil() {
  workCopy_ = ZOKX_NEW kxSaveData();
  task_ = AddTask("AutoSaveTask", 1, 0, this, &kxSaveUtil::Step);
  DisableTasks();
}

kxSaveUtil::~kxSaveUtil() {
  DeleteTasks();
  delete request_;
  zokxDestroy(workCopy_);
}

kxSaveUtil* kxSaveUtil::GetInstance() { return kxGame::Get().owned.saveUtil; }

int32_t kxSaveUtil::IsSaveDataReady() { return g_saveDataReady; }
void kxSaveUtil::SetSaveDataReady(int32_t value) { g_saveDataReady = value; }

bool kxSaveUtil::IsRequestPending() const { return request_ != nullptr && !request_->IsFinished(); }

bool kxSaveUtil::IsRefusedNow() const {
  const kxGame::Fields& game = kxGame::Get();
  return IsRequestPending() || game.signoutNotice != 0 || game.returnToBoot != 0;
}

int kxSaveUtil::Request(int32_t kind, const char* fileName, void* buffer, size_t size, bool scramble) {
  if (IsRefusedNow()) return 0;
  PushHeap();
  EnableTasks();
  delete request_;
  request_ = nullptr;
  switch (kind) {
    case kWrite: request_ = new kxSaveWriteRequest(fileName, buffer, size, scramble); break;
    case kRead: request_ = new kxSaveReadRequest(fileName, buffer, size, scramble); break;
    case kReadScratch: request_ = new kxSaveScratchReadRequest(fileName); break;
    case kDelete: request_ = new kxSaveDeleteRequest(fileName); break;
    default: break;
  }
  PopHeap();
  return request_ != nullptr ? request_->Start() : 0;
}

bool kxSaveUtil::IsLoadFinished() const {
  return request_ == nullptr || request_->GetKind() != kRead || request_->IsFinished();
}

bool kxSaveUtil::IsWriteFinished() const {
  return request_ == nullptr || request_->GetKind() != kWrite || request_->IsFinished();
}

int32_t kxSaveUtil::GetWriteResult(const char* fileName) const {
  const kxSaveManager* m = SaveUtilManager();
  return m != nullptr ? m->GetWriteResult(fileName) : kxSaveManager::kResultWriteFailed;
}

void kxSaveUtil::Step() {
  if (request_ == nullptr) {
    DisableTasks();
    return;
  }
  request_->Update();
  if (request_->IsFinished()) DisableTasks();
}

int kxSaveUtil::KeepReplacedFile(const char* fileName, const char* why) {
  kxSaveManager* m = SaveUtilManager();
  if (m == nullptr || fileName == nullptr) return 0;
  const std::string copy = std::string(fileName) + ".bad";
  m->RequestCopy(fileName, copy.c_str());
  if (why == nullptr) return 1;  // the caller has said it
  std::fprintf(stderr, "save: \"%s\" %s; it is kept as \"%s\" and a new save is written\n", fileName, why,
               copy.c_str());
  return 1;
}

int kxSaveUtil::Load(const char* fileName) { return Request(kRead, fileName, workCopy_, kxSaveData::kImageSize, true); }

int kxSaveUtil::Save(int32_t force, const char* fileName, const kxSaveData* record) {
  if (force == 0 && !IsSaveDataChanged()) return 0;
  // Refuse before the work copy is touched: a read in flight is filling it.
  if (IsRefusedNow() || record == nullptr) return 0;
  std::memcpy(static_cast<void*>(workCopy_), static_cast<const void*>(record), kxSaveData::kImageSize);
  return WriteWorkCopy(fileName);
}

int kxSaveUtil::WriteWorkCopy(const char* fileName) {
  if (saveEnabled_ == 0) return 0;
  return Request(kWrite, fileName, workCopy_, kxSaveData::kImageSize, true);
}

int kxSaveUtil::CopyWorkCopyTo(kxSaveData* record) const {
  if (record != nullptr) {
    std::memcpy(static_cast<void*>(record), static_cast<const void*>(workCopy_), kxSaveData::kImageSize);
  }
  return 1;
}
