#include "device/rxdisplaymodelist.h"

#include <atomic>

namespace {

std::atomic<const rxDisplayModeList*> g_currentDisplayModes{nullptr};

const rxDisplayModeList& EmptyDisplayModeList() {
  static const rxDisplayModeList empty;
  return empty;
}

}  // namespace

rxDisplayModeList::~rxDisplayModeList() {
  const rxDisplayModeList* self = this;
  g_currentDisplayModes.compare_exchange_strong(self, nullptr);
}

void rxDisplayModeList::Read(const gpu::Device& device) { modes_ = device.displayModes(); }

const rxDisplayModeList& rxDisplayModeList::Current() {
  const rxDisplayModeList* list = g_currentDisplayModes.load();
  return list != nullptr ? *list : EmptyDisplayModeList();
}

void rxDisplayModeList::SetCurrent(const rxDisplayModeList* list) { g_currentDisplayModes.store(list); }
