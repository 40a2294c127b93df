#include "file/zokxsysfile.h"

#include <atomic>

#include "file/zokxfileaccess.h"
#include "file/zokxfilelayer.h"
#include "memory/zokxmemory.h"

namespace {
std::atomic<zokxSysFileErrorTable*> g_table{nullptr};
std::atomic<zokxSysFileErrorDialogFn> g_dialog{nullptr};
}  // namespace

zokxSysFileErrorTable::zokxSysFileErrorTable() {
  lock_.Enable();
  PushHeap();
  records_.reserve(16);
  PopHeap();
}

zokxSysFileErrorTable::~zokxSysFileErrorTable() {
  PushHeap();
  zokxVector<Record>().swap(records_);
  PopHeap();
  lock_.Disable();
}

void zokxSysFileErrorTable::Create() {
  if (g_table.load() != nullptr) return;
  g_table.store(ZOKX_NEW zokxSysFileErrorTable);
}

void zokxSysFileErrorTable::Destroy() {
  zokxSysFileErrorTable* table = g_table.exchange(nullptr);
  if (table == nullptr) return;
  table->PushHeap();
  zokxDestroy(table);
  PopHeapId();
}

zokxSysFileErrorTable* zokxSysFileErrorTable::Get() { return g_table.load(); }

uint8_t zokxSysFileErrorTable::GetFlag(int32_t key) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (const Record& r : records_)
    if (r.key == key) return r.flag;
  return 0;
}

void zokxSysFileErrorTable::SetFlag(int32_t key, uint8_t flag) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (Record& r : records_)
    if (r.key == key) {
      r.flag = flag;
      return;
    }
  PushHeap();
  records_.push_back({key, flag});
  PopHeap();
}

uint8_t zokxSysFileGetErrorFlag(int32_t key) {
  zokxSysFileErrorTable* table = g_table.load();
  return table != nullptr ? table->GetFlag(key) : 0;
}

int64_t zokxSysFileSeek(int32_t handle, uint64_t position, int32_t origin) {
  const int64_t result = zokxFileHandleSeek(handle, position, origin);
  if (result < 0 && zokxSysFileGetErrorFlag(handle) == 1) {
    if (zokxSysFileErrorDialogFn show = g_dialog.load()) show();
  }
  return result;
}

bool zokxReadSystemFile(const char* path, void** buffer, int64_t* size) {
  if (zokxReadWholeFile(path, buffer, size)) return true;
  *buffer = nullptr;
  *size = 0;
  return false;
}

void zokxSetSysFileErrorDialog(zokxSysFileErrorDialogFn show) { g_dialog.store(show); }
