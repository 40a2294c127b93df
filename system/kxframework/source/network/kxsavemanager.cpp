#include "network/kxsavemanager.h"

#include <cstring>
#include <string>
#include <utility>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "memory/zokxmemory.h"
#include "zokxhash.h"

namespace {

// The keystream seed of every save file (the same for writes and reads).
constexpr uint32_t kSaveScrambleSeed = 0x51E1A5EDu;

uint32_t SaveJobCrc(const std::vector<char>& name) { return NameCrc32String(name.data()); }

std::vector<char> SaveJobName(const char* fileName) {
  const char* text = fileName != nullptr ? fileName : "";
  return std::vector<char>(text, text + std::strlen(text) + 1);
}

kxSaveManager* CreateFrameworkSaveManager() {
  auto* manager = new kxSaveManager();
  if (!manager->Startup()) {
    delete manager;
    return nullptr;
  }
  return manager;
}

void DestroyFrameworkSaveManager(kxSaveManager* manager) {
  if (manager == nullptr) return;
  manager->Shutdown();
  delete manager;
}

}  // namespace

void ScrambleSaveBuffer(void* data, size_t size) {
  // Xorshift-128 state from the seed through a SplitMix-style spread, so no
  // word starts at zero.
  uint32_t s[4];
  uint32_t z = kSaveScrambleSeed;
  for (uint32_t& w : s) {
    z += 0x9E3779B9u;
    uint32_t t = z;
    t = (t ^ (t >> 16)) * 0x85EBCA6Bu;
    t = (t ^ (t >> 13)) * 0xC2B2AE35u;
    w = (t ^ (t >> 16)) | 1u;
  }
  auto* bytes = static_cast<uint8_t*>(data);
  for (size_t i = 0; i < size; i += 4) {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    const uint32_t key = s[3];
    for (size_t b = 0; b < 4 && i + b < size; ++b) bytes[i + b] ^= static_cast<uint8_t>(key >> (8 * b));
  }
}

kxSaveManager::kxSaveManager() : heapId_(CurrentHeapId()) {}

kxSaveManager::~kxSaveManager() { Shutdown(); }

bool kxSaveManager::Startup() {
  if (started_) return true;
  started_ = Start(this, kWorkerPriority, "SaveLoad") == 1;
  return started_;
}

void kxSaveManager::Shutdown() {
  if (!started_) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  Close();
  started_ = false;
}

void kxSaveManager::Queue(Job job) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    results_[job.kind].erase(SaveJobCrc(job.name));
    ++queued_[job.kind];
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

int kxSaveManager::RequestWrite(const char* fileName, const void* data, size_t size, bool scramble) {
  zokxScopedHeapId heap(heapId_);
  Job job{kWrite, SaveJobName(fileName), {}, nullptr, size, scramble, {}};
  if (data != nullptr && size > 0) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    job.data.assign(bytes, bytes + size);
  } else {
    job.size = 0;
  }
  Queue(std::move(job));
  return 1;
}

int kxSaveManager::RequestRead(const char* fileName, void* buffer, size_t size, bool scramble) {
  zokxScopedHeapId heap(heapId_);
  Queue(Job{kRead, SaveJobName(fileName), {}, buffer, buffer != nullptr ? size : 0, scramble, {}});
  return 1;
}

int kxSaveManager::RequestDelete(const char* fileName) {
  zokxScopedHeapId heap(heapId_);
  Queue(Job{kDelete, SaveJobName(fileName), {}, nullptr, 0, false, {}});
  return 1;
}

int kxSaveManager::RequestCopy(const char* fileName, const char* copyName) {
  zokxScopedHeapId heap(heapId_);
  Job job{kWrite, SaveJobName(copyName), {}, nullptr, 0, false, {}};
  job.copyName = SaveJobName(fileName);
  Queue(std::move(job));
  return 1;
}

bool kxSaveManager::IsWriteIdle() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queued_[kWrite] == 0;
}

bool kxSaveManager::IsReadIdle() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queued_[kRead] == 0;
}

bool kxSaveManager::IsDeleteIdle() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queued_[kDelete] == 0;
}

int32_t kxSaveManager::Lookup(Kind kind, const char* fileName) const {
  std::lock_guard<std::mutex> guard(lock_);
  const auto it = results_[kind].find(NameCrc32String(fileName != nullptr ? fileName : ""));
  return it != results_[kind].end() ? it->second : kResultOk;
}

int32_t kxSaveManager::GetWriteResult(const char* fileName) const { return Lookup(kWrite, fileName); }

int32_t kxSaveManager::GetReadResult(const char* fileName) const { return Lookup(kRead, fileName); }

int32_t kxSaveManager::GetDeleteResult(const char*) const { return kResultOk; }

int32_t kxSaveManager::GetDeleteError(const char* fileName) const { return Lookup(kDelete, fileName); }

void kxSaveManager::WaitUntilIdle() const {
  std::unique_lock<std::mutex> guard(lock_);
  idle_.wait(guard, [this] { return queue_.empty() && !busy_; });
}

// An entry already recorded for the name is kept: only queuing a new
// request of the kind clears it.
void kxSaveManager::Record(Kind kind, const std::vector<char>& name, int32_t result) {
  if (result == kResultOk) return;
  std::lock_guard<std::mutex> guard(lock_);
  results_[kind].emplace(SaveJobCrc(name), result);
}

void kxSaveManager::Do(Job& job) {
  namespace gs = platform::gameservice;
  switch (job.kind) {
    case kWrite:
      if (!job.copyName.empty()) {
        std::vector<uint8_t> bytes;
        if (gs::StorageReadAll(job.copyName.data(), bytes) == kResultOk)
          Record(kWrite, job.name, gs::StorageWrite(job.name.data(), bytes.data(), bytes.size()));
        break;
      }
      if (job.scramble) ScrambleSaveBuffer(job.data.data(), job.data.size());
      Record(kWrite, job.name, gs::StorageWrite(job.name.data(), job.data.data(), job.data.size()));
      break;
    case kRead: {
      std::vector<uint8_t> bytes;
      const int32_t result = gs::StorageRead(job.name.data(), job.size, bytes);
      Record(kRead, job.name, result);
      // Only a read that recorded nothing hands data back: the buffer is
      // the file's, unscrambled when asked.
      if (result == kResultOk && job.buffer != nullptr) {
        if (job.scramble) ScrambleSaveBuffer(bytes.data(), bytes.size());
        std::memcpy(job.buffer, bytes.data(), job.size);
      }
      break;
    }
    case kDelete: Record(kDelete, job.name, gs::StorageDelete(job.name.data())); break;
  }
}

void kxSaveManager::Run(void*) {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> guard(lock_);
      wake_.wait(guard, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left to do
      job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    const Kind kind = job.kind;
    {
      zokxScopedHeapId heap(heapId_);
      Do(job);
      job = Job{};  // the write's copy goes back to the manager's heap
    }
    {
      std::lock_guard<std::mutex> guard(lock_);
      --queued_[kind];
      busy_ = false;
    }
    idle_.notify_all();
  }
}

void kxInstallSaveManagerHooks() {
  kxFwServiceHooks hooks = kxGetFwServiceHooks();
  hooks.createSave = &CreateFrameworkSaveManager;
  hooks.destroySave = &DestroyFrameworkSaveManager;
  kxSetFwServiceHooks(&hooks);
}

kxSaveManager* kxGetSaveManager() { return kxFramework::Get().saveManager; }
