#include "effects/zokxfcurvemanager.h"

#include "effects/zokxfcurve.h"
#include "memory/zokxmemory.h"

zokxFcurveManager::Entry::~Entry() { zokxDestroy(curve); }

zokxFcurveManager::zokxFcurveManager() {
  head_.next = &tail_;
  tail_.previous = &head_;
}

zokxFcurveManager::~zokxFcurveManager() {
  Entry* entry = head_.next;
  while (entry != &tail_) {
    Entry* next = entry->next;
    zokxDestroy(entry);
    entry = next;
  }
  head_.next = &tail_;
  tail_.previous = &head_;
}

// Made on first use and deleted at program exit, with every curve left.
zokxFcurveManager& zokxFcurveManager::Instance() {
  static zokxFcurveManager manager;
  return manager;
}

zokxFcurveManager::Entry* zokxFcurveManager::Find(int32_t handle) {
  if (handle == -1) return nullptr;
  for (Entry* e = head_.next; e != &tail_; e = e->next)
    if (e->handle == handle) return e;
  return nullptr;
}

int32_t zokxFcurveManager::Append(zokxFcurve* curve) {
  Entry* entry = ZOKX_NEW Entry();
  if (entry == nullptr) {
    zokxDestroy(curve);
    return -1;
  }
  // The next counter value that is neither -1 nor held by a live entry.
  int32_t handle;
  do {
    handle = nextHandle_;
    nextHandle_ = static_cast<int32_t>(static_cast<uint32_t>(nextHandle_) + 1u);
  } while (handle == -1 || Find(handle) != nullptr);
  entry->handle = handle;
  entry->curve = curve;
  entry->previous = tail_.previous;
  entry->next = &tail_;
  tail_.previous->next = entry;
  tail_.previous = entry;
  return handle;
}

int32_t zokxFcurveManager::CreateFromText(const char* text) {
  zokxFcurve* curve = zokxFcurve::CreateFromText(text);
  if (curve == nullptr) return -1;
  return Instance().Append(curve);
}

int32_t zokxFcurveManager::CreateByType(int32_t type) {
  zokxFcurve* curve = zokxFcurve::CreateByType(type);
  if (curve == nullptr) return -1;
  const int32_t handle = Instance().Append(curve);
  if (handle != -1) curve->interpolation = FCURVE_INTERPOLATION_LINEAR;
  return handle;
}

zokxFcurve* zokxFcurveManager::GetCurve(int32_t handle) {
  Entry* entry = Instance().Find(handle);
  return entry != nullptr ? entry->curve : nullptr;
}

void zokxFcurveManager::Release(int32_t handle) {
  Entry* entry = Instance().Find(handle);
  if (entry == nullptr) return;
  entry->previous->next = entry->next;
  entry->next->previous = entry->previous;
  zokxDestroy(entry);
}

uint32_t zokxFcurveManager::GetCount() {
  zokxFcurveManager& m = Instance();
  uint32_t n = 0;
  for (Entry* e = m.head_.next; e != &m.tail_; e = e->next) ++n;
  return n;
}
