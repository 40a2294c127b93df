#include "mixer/zoscfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "core/zoscfourcc.h"
#include "mixer/zosccore.h"
#include "os/os.h"

namespace {

struct FileTableSlot {
  int fd = -1;
  uint32_t inUse = 0;
  uint32_t size = 0;
};

struct FileTable {
  uint32_t magic = 0;
  uint32_t count = 0;
  FileTableSlot* slots = nullptr;
  std::optional<os::CriticalSection> lock;
  FileTableSlot storage[kZoscFileSlots];
};

struct FileRequestRecord {
  uint32_t kind = 0;
  std::atomic<uint32_t> queued{0};
  zoscFileCallback callback = nullptr;
  void* user = nullptr;
  uint64_t args[4] = {};
};

struct FileRequestQueue {
  uint32_t magic = 0;
  uint32_t capacity = 0;
  std::atomic<uint32_t> writeIndex{0};
  std::atomic<uint32_t> readIndex{0};
  FileRequestRecord* records = nullptr;
  std::optional<os::CriticalSection> lock;
  std::optional<os::Event> wake;
  os::Thread* worker = nullptr;
  std::atomic<bool> quit{false};
  FileRequestRecord storage[kZoscFileRequestSlots];
};

FileTable gFileTable;
FileTable* gFileTableCurrent = nullptr;
FileRequestQueue gFileQueue;
std::atomic<FileRequestQueue*> gFileQueueCurrent{nullptr};
zoscFileOps gFileOps;
std::atomic<bool> gFileOpsInstalled{false};
int32_t gFilePriority = -1;

FileTableSlot* FileSlotAt(uint32_t index) {
  if (gFileTableCurrent == nullptr || index >= gFileTableCurrent->count) return nullptr;
  FileTableSlot* slot = &gFileTableCurrent->slots[index];
  return slot->inUse != 0 ? slot : nullptr;
}

// The worker's branch of each request kind; the result goes to the callback.
zoscResult FileServeOpen(FileRequestRecord& record) {
  const char* path = reinterpret_cast<const char*>(record.args[0]);
  auto* outFile = reinterpret_cast<uint64_t*>(record.args[2]);
  if (gFileOpsInstalled.load(std::memory_order_acquire)) {
    void* handle = gFileOps.open(path);
    if (outFile != nullptr) *outFile = reinterpret_cast<uint64_t>(handle);
    return handle != nullptr ? kZoscOk : kZoscFileClientFailed;
  }
  uint32_t index = 0;
  const zoscResult result = zoscFileOpen(path, &index);
  if (outFile != nullptr) *outFile = result == kZoscOk ? uint64_t{index} + 1 : 0;
  return result;
}

zoscResult FileServeClose(FileRequestRecord& record) {
  const uint64_t file = record.args[0];
  if (gFileOpsInstalled.load(std::memory_order_acquire)) {
    return gFileOps.close(reinterpret_cast<void*>(file)) ? kZoscOk : kZoscFileClientFailed;
  }
  return zoscFileClose(static_cast<uint32_t>(file - 1));
}

zoscResult FileServeRead(FileRequestRecord& record) {
  const uint64_t file = record.args[0];
  void* buffer = reinterpret_cast<void*>(record.args[1]);
  const uint64_t count = record.args[2];
  auto* outRead = reinterpret_cast<uint64_t*>(record.args[3]);
  if (gFileOpsInstalled.load(std::memory_order_acquire)) {
    const uint64_t got = gFileOps.read(buffer, count, reinterpret_cast<void*>(file));
    if (outRead != nullptr) *outRead = got;
    return kZoscOk;
  }
  uint64_t got = 0;
  const zoscResult result = zoscFileRead(static_cast<uint32_t>(file - 1), buffer, count, &got);
  if (outRead != nullptr) *outRead = got;
  return result;
}

zoscResult FileServeSeek(FileRequestRecord& record) {
  const uint64_t file = record.args[0];
  const uint64_t offset = record.args[1];
  auto* outPosition = reinterpret_cast<uint64_t*>(record.args[3]);
  if (gFileOpsInstalled.load(std::memory_order_acquire)) {
    if (!gFileOps.seek(reinterpret_cast<void*>(file), offset)) return kZoscFileClientFailed;
    if (outPosition != nullptr) *outPosition = offset;
    return kZoscOk;
  }
  return zoscFileSeek(static_cast<uint32_t>(file - 1), static_cast<int64_t>(offset),
                      static_cast<uint32_t>(record.args[2]), outPosition);
}

uint32_t FileWorkerMain(void* user) {
  auto* queue = static_cast<FileRequestQueue*>(user);
  for (;;) {
    queue->wake->Wait();
    // Requests still queued at the stop are dropped without callbacks.
    while (!queue->quit.load(std::memory_order_acquire)) {
      const uint32_t read = queue->readIndex.load(std::memory_order_relaxed);
      if (read == queue->writeIndex.load(std::memory_order_acquire)) break;
      FileRequestRecord& record = queue->records[read];
      zoscResult result = kZoscOk;
      switch (record.kind) {
        case kZoscFileRequestOpen: result = FileServeOpen(record); break;
        case kZoscFileRequestClose: result = FileServeClose(record); break;
        case kZoscFileRequestRead: result = FileServeRead(record); break;
        case kZoscFileRequestSeek: result = FileServeSeek(record); break;
        default: break;
      }
      if (record.callback != nullptr) record.callback(result, record.user);
      record.queued.store(0, std::memory_order_release);
      queue->readIndex.store((read + 1) % queue->capacity, std::memory_order_release);
    }
    if (queue->quit.load(std::memory_order_acquire)) return 0;
  }
}

zoscResult FilePost(uint32_t kind, zoscFileCallback callback, void* user, uint64_t a0, uint64_t a1, uint64_t a2,
                    uint64_t a3) {
  FileRequestQueue* queue = gFileQueueCurrent.load(std::memory_order_acquire);
  if (queue == nullptr) {
    if (callback != nullptr) callback(kZoscNotInitialized, user);
    return kZoscNotInitialized;
  }
  queue->lock->Lock();
  const uint32_t write = queue->writeIndex.load(std::memory_order_relaxed);
  if ((write + 1) % queue->capacity == queue->readIndex.load(std::memory_order_acquire)) {
    queue->lock->Unlock();
    if (callback != nullptr) callback(kZoscFileRingFull, user);
    return kZoscFileRingFull;
  }
  FileRequestRecord& record = queue->records[write];
  record.kind = kind;
  record.callback = callback;
  record.user = user;
  record.args[0] = a0;
  record.args[1] = a1;
  record.args[2] = a2;
  record.args[3] = a3;
  record.queued.store(1, std::memory_order_relaxed);
  queue->writeIndex.store((write + 1) % queue->capacity, std::memory_order_release);
  queue->wake->Set();
  queue->lock->Unlock();
  return kZoscOk;
}

}  // namespace

zoscResult zoscFileTableInit() {
  FileTable& table = gFileTable;
  table.magic = zoscFourCC("lfqz");
  table.count = kZoscFileSlots;
  table.slots = table.storage;
  for (FileTableSlot& slot : table.storage) slot = FileTableSlot{};
  table.lock.emplace();
  gFileTableCurrent = &table;
  return kZoscOk;
}

zoscResult zoscFileTableTerm() {
  if (gFileTableCurrent != &gFileTable) return kZoscFileNotCurrent;
  // Files a client left open are closed with the table.
  for (FileTableSlot& slot : gFileTable.storage) {
    if (slot.inUse != 0 && slot.fd >= 0) ::close(slot.fd);
    slot = FileTableSlot{};
  }
  gFileTable.lock.reset();
  gFileTableCurrent = nullptr;
  return kZoscOk;
}

zoscResult zoscFileTableSize(uint32_t* out) {
  if (out != nullptr) *out = kZoscFileTableBytes;
  return kZoscOk;
}

void zoscSetFileOps(const zoscFileOps* ops) {
  if (ops == nullptr) {
    gFileOpsInstalled.store(false, std::memory_order_release);
    return;
  }
  gFileOps = *ops;
  gFileOpsInstalled.store(true, std::memory_order_release);
}

zoscResult zoscSetFileThreadPriority(int32_t priority) {
  gFilePriority = priority < 0 ? 1 : priority;
  return kZoscOk;
}

int zoscFileThreadPriorityIndex() {
  if (gFilePriority < 0 || gFilePriority == 1) return os::kPriorityAboveNormal;
  if (gFilePriority == 0) return os::kPriorityNormal;
  return os::kPriorityHighest;
}

zoscResult zoscFileRequestStart() {
  if (gFileQueueCurrent.load(std::memory_order_acquire) != nullptr) return kZoscFileNotCurrent;
  FileRequestQueue& queue = gFileQueue;
  queue.magic = zoscFourCC("zqfa");
  queue.capacity = kZoscFileRequestSlots;
  queue.writeIndex.store(0, std::memory_order_relaxed);
  queue.readIndex.store(0, std::memory_order_relaxed);
  queue.records = queue.storage;
  for (FileRequestRecord& record : queue.storage) record.queued.store(0, std::memory_order_relaxed);
  queue.quit.store(false, std::memory_order_relaxed);
  queue.lock.emplace();
  queue.wake.emplace(false, false);
  queue.worker = zoscCoreCreateThread(FileWorkerMain, &queue, "zoscFileAsyncRequest", zoscFileThreadPriorityIndex());
  if (queue.worker == nullptr) {
    queue.wake.reset();
    queue.lock.reset();
    return kZoscOutOfMemory;
  }
  gFileQueueCurrent.store(&queue, std::memory_order_release);
  zoscCoreResumeThread(queue.worker);
  return kZoscOk;
}

zoscResult zoscFileRequestStop() {
  FileRequestQueue* queue = gFileQueueCurrent.load(std::memory_order_acquire);
  if (queue != &gFileQueue) return kZoscFileNotCurrent;
  // New posts are refused from here on; the worker ends at its next record.
  gFileQueueCurrent.store(nullptr, std::memory_order_release);
  queue->lock->Lock();
  queue->quit.store(true, std::memory_order_release);
  queue->wake->Set();
  queue->lock->Unlock();
  zoscCoreWaitThread(queue->worker);
  zoscCoreCloseThread(queue->worker);
  queue->worker = nullptr;
  queue->wake.reset();
  queue->lock.reset();
  return kZoscOk;
}

zoscResult zoscFileRequestQueueSize(uint32_t* out) {
  if (out != nullptr) *out = kZoscFileRequestQueueBytes;
  return kZoscOk;
}

bool zoscFileRequestRunning() { return gFileQueueCurrent.load(std::memory_order_acquire) != nullptr; }

zoscResult zoscFileRequestOpen(const char* path, uint64_t value, uint64_t* outFile, zoscFileCallback callback,
                               void* user) {
  return FilePost(kZoscFileRequestOpen, callback, user, reinterpret_cast<uint64_t>(path), value,
                  reinterpret_cast<uint64_t>(outFile), 0);
}

zoscResult zoscFileRequestClose(uint64_t file, zoscFileCallback callback, void* user) {
  return FilePost(kZoscFileRequestClose, callback, user, file, 0, 0, 0);
}

zoscResult zoscFileRequestSeek(uint64_t file, uint64_t offset, zoscFileCallback callback, void* user) {
  return FilePost(kZoscFileRequestSeek, callback, user, file, offset, 0, 0);
}

zoscResult zoscFileRequestRead(uint64_t file, void* buffer, uint64_t byteCount, uint64_t* outRead,
                               zoscFileCallback callback, void* user) {
  return FilePost(kZoscFileRequestRead, callback, user, file, reinterpret_cast<uint64_t>(buffer), byteCount,
                  reinterpret_cast<uint64_t>(outRead));
}

uint32_t zoscFileCountPending(uint64_t file) {
  FileRequestQueue* queue = gFileQueueCurrent.load(std::memory_order_acquire);
  if (queue == nullptr) return 0;
  queue->lock->Lock();
  uint32_t count = 0;
  const uint32_t write = queue->writeIndex.load(std::memory_order_relaxed);
  for (uint32_t i = queue->readIndex.load(std::memory_order_acquire); i != write; i = (i + 1) % queue->capacity) {
    const FileRequestRecord& record = queue->records[i];
    if (record.kind == kZoscFileRequestOpen || record.queued.load(std::memory_order_acquire) == 0) continue;
    if (record.args[0] == file) ++count;
  }
  queue->lock->Unlock();
  return count;
}

int32_t zoscFileAllocSlot() {
  if (gFileTableCurrent == nullptr) return -1;
  FileTable& table = *gFileTableCurrent;
  table.lock->Lock();
  int32_t found = -1;
  for (uint32_t i = 0; i < table.count; ++i) {
    if (table.slots[i].inUse == 0) {
      table.slots[i].inUse = 1;
      found = static_cast<int32_t>(i);
      break;
    }
  }
  table.lock->Unlock();
  return found;
}

void zoscFileFreeSlot(int32_t index) {
  if (gFileTableCurrent == nullptr || index < 0 || static_cast<uint32_t>(index) >= gFileTableCurrent->count) return;
  FileTable& table = *gFileTableCurrent;
  table.lock->Lock();
  table.slots[index] = FileTableSlot{};
  table.lock->Unlock();
}

zoscResult zoscFileOpen(const char* path, uint32_t* outIndex) {
  const int32_t index = zoscFileAllocSlot();
  if (index < 0) return kZoscFileNoSlot;
  int fd = path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    zoscFileFreeSlot(index);
    return kZoscFileCannotOpen;
  }
  FileTableSlot& slot = gFileTableCurrent->slots[index];
  slot.fd = fd;
  slot.size = static_cast<uint32_t>(info.st_size);
  if (outIndex != nullptr) *outIndex = static_cast<uint32_t>(index);
  return kZoscOk;
}

zoscResult zoscFileClose(uint32_t index) {
  FileTableSlot* slot = FileSlotAt(index);
  if (slot == nullptr) return kZoscFileNotOpen;
  ::close(slot->fd);
  zoscFileFreeSlot(static_cast<int32_t>(index));
  return kZoscOk;
}

zoscResult zoscFileRead(uint32_t index, void* buffer, uint64_t byteCount, uint64_t* outRead) {
  if (outRead != nullptr) *outRead = 0;
  if (byteCount > 0xFFFFFFFFu) return kZoscFileTooLarge;
  FileTableSlot* slot = FileSlotAt(index);
  if (slot == nullptr) return kZoscFileNotOpen;
  auto* target = static_cast<uint8_t*>(buffer);
  uint64_t done = 0;
  while (done < byteCount) {
    const ssize_t got = ::read(slot->fd, target + done, byteCount - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // end of file or an error: a short read
    done += static_cast<uint64_t>(got);
  }
  if (outRead != nullptr) *outRead = done;
  return kZoscOk;
}

zoscResult zoscFileSeek(uint32_t index, int64_t offset, uint32_t origin, uint64_t* outPosition) {
  FileTableSlot* slot = FileSlotAt(index);
  if (slot == nullptr) return kZoscFileNotOpen;
  off_t position = 0;
  switch (origin) {
    case 0: position = ::lseek(slot->fd, offset, SEEK_SET); break;
    case 1: position = ::lseek(slot->fd, offset, SEEK_CUR); break;
    case 2: position = ::lseek(slot->fd, offset, SEEK_END); break;
    default: position = ::lseek(slot->fd, 0, SEEK_CUR); break;
  }
  if (outPosition != nullptr) *outPosition = static_cast<uint32_t>(position < 0 ? 0 : position);
  return kZoscOk;
}

uint32_t zoscFileSize(uint32_t index) {
  const FileTableSlot* slot = FileSlotAt(index);
  return slot != nullptr ? slot->size : 0;
}
