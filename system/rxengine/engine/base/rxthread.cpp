#include "base/rxthread.h"

#include "base/rxmemory.h"

#include "os/os.h"

#include <atomic>

namespace {
// Written only at platform start and stop.
std::atomic<std::uint64_t*> g_affinityTable{nullptr};
std::atomic<std::uint32_t*> g_stackTable{nullptr};
}  // namespace

void rxCreateThreadTables() {
  if (g_affinityTable.load()) return;
  auto* affinity = static_cast<std::uint64_t*>(rxMemAlloc(sizeof(std::uint64_t) * kRxThreadTableEntries));
  auto* stacks = static_cast<std::uint32_t*>(rxMemAlloc(sizeof(std::uint32_t) * kRxThreadTableEntries));
  if (!affinity || !stacks) {
    rxMemFree(affinity);
    rxMemFree(stacks);
    return;
  }
  for (int i = 0; i < kRxThreadTableEntries; ++i) {
    affinity[i] = ~std::uint64_t{0};
    stacks[i] = 0;
  }
  g_affinityTable.store(affinity);
  g_stackTable.store(stacks);
}

void rxDestroyThreadTables() {
  rxMemFree(g_affinityTable.exchange(nullptr));
  rxMemFree(g_stackTable.exchange(nullptr));
}

std::uint64_t rxGetThreadAffinityEntry(std::uint32_t index) {
  const std::uint32_t i = index & 0xFFFF;
  const std::uint64_t* table = g_affinityTable.load();
  // Without tables, or past their end, the thread gets no affinity.
  if (!table || i >= kRxThreadTableEntries) return 0;
  return table[i];
}

std::uint32_t rxGetThreadStackEntry(std::uint32_t index) {
  const std::uint32_t i = index & 0xFFFF;
  const std::uint32_t* table = g_stackTable.load();
  if (!table || i >= kRxThreadTableEntries) return 0;
  return table[i];
}

void rxCreateThreadObject(rxThread** slot) {
  if (!slot) return;
  *slot = rxNew<rxThread>();
}

void rxDestroyThreadObject(rxThread** slot) {
  if (!slot || !*slot) return;
  rxCloseThread(*slot);
  rxDelete(*slot);
  *slot = nullptr;
}

bool rxCreateThread(rxThread** slot, rxThreadEntry entry, const char* name, void* argument, std::uint32_t affinityIndex,
                    std::uint32_t stackIndex, std::int32_t priorityIndex) {
  if (!slot || !*slot) return false;
  return rxStartThread(*slot, entry, argument, nullptr, rxGetThreadAffinityEntry(affinityIndex), priorityIndex,
                       rxGetThreadStackEntry(stackIndex), name);
}

bool rxStartThread(rxThread* thread, rxThreadEntry entry, void* argument, void* /*spare*/, std::uint64_t affinityMask,
                   std::int32_t priorityIndex, std::uint32_t stackSize, const char* name) {
  if (!thread || !entry) return false;
  os::ThreadParams params;
  params.name = name;
  params.affinityMask = affinityMask;
  params.priority = (priorityIndex >= 0 && priorityIndex <= 5) ? priorityIndex : os::kPriorityNormal;
  params.stackSize = stackSize;
  os::Thread* t = os::CreateThread(entry, argument, params);
  if (!t) return false;
  thread->handle = t;
  os::ResumeThread(t);
  return true;
}

std::uint32_t rxJoinThread(rxThread* thread) {
  if (!thread || !thread->handle) return 0;
  const std::uint32_t code = os::JoinThread(thread->handle);
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
  return code;
}

void rxCloseThread(rxThread* thread) {
  if (!thread || !thread->handle) return;
  // The os layer keeps a thread's resources until it is joined, so a
  // running thread is waited for here; the handle is cleared so that it is
  // never used again.
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
}

const char* rxGetThreadName(const rxThread* thread) {
  if (!thread || !thread->handle) return "";
  return os::ThreadName(thread->handle);
}

void rxSleep(std::uint32_t milliseconds) { os::Sleep(milliseconds); }

void rxCreateCriticalSection(rxCriticalSection* holder) {
  if (holder) holder->section = rxNew<os::CriticalSection>();
}

void rxDestroyCriticalSection(rxCriticalSection* holder) {
  if (!holder) return;
  rxDelete(holder->section);
  holder->section = nullptr;
}

void rxEnterCriticalSection(rxCriticalSection* holder) {
  if (holder && holder->section) holder->section->Lock();
}

void rxLeaveCriticalSection(rxCriticalSection* holder) {
  if (holder && holder->section) holder->section->Unlock();
}

void rxCreateEvent(rxEvent* holder, const char* /*name*/) { rxCreateEventWithState(holder, false); }

void rxCreateEventWithState(rxEvent* holder, bool signalled) {
  if (holder) holder->event = rxNew<os::Event>(false, signalled);
}

void rxDestroyEvent(rxEvent* holder) {
  if (!holder) return;
  rxDelete(holder->event);
  holder->event = nullptr;
}

std::int32_t rxSetEvent(rxEvent* holder) {
  if (!holder || !holder->event) return 0;
  holder->event->Set();
  return 1;
}

void rxWaitEvent(rxEvent* holder) {
  if (holder && holder->event) holder->event->Wait();
}
