#include "demo/system/kxdemoctrl.h"

#include <cstring>

#include "adventure/system/kxadvscriptparam.h"
#include "cmn/kxgame.h"
#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "ui/kxuifade.h"

namespace {

constexpr int32_t kDemoCtrlSceneMusic = 25;

void DemoCtrlResetFade() {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->Reset();
}

bool DemoCtrlHasName(const char* name) { return name != nullptr && name[0] != '\0'; }

}  // namespace

// ---- demo information ----

kxDemoInfo::~kxDemoInfo() { FreeBlocks(); }

kxDemoInfo* kxDemoInfo::Get() { return kxGame::Get().owned.demoInfo; }

void kxDemoInfo::SetNames(const char* first, const char* second, const char* third) {
  const char* given[3] = {first, second, third};
  PushHeap();
  for (int32_t i = 0; i < 3; ++i) {
    names[i].clear();
    if (given[i] != nullptr) names[i].assign(given[i]);
  }
  PopHeap();
}

void kxDemoInfo::RegisterCtrl(kxDemoCtrl* c) {
  if (ctrl == nullptr) ctrl = c;
}

void kxDemoInfo::UnregisterCtrl(kxDemoCtrl* c) {
  if (c != ctrl) return;
  ctrl = nullptr;
  FreeBlocks();
}

void kxDemoInfo::FreeBlocks() {
  for (void* block : blocks) zokxDelete(block);
  blocks.clear();
}

// ---- controller ----

const kxStateTableTask::State kxDemoCtrl::kStates[kRowCount] = {
    {"LOAD", &kxDemoCtrl::EnterLoad, &kxDemoCtrl::UpdateLoad, nullptr, nullptr},
    {"EXEC", &kxDemoCtrl::EnterExec, &kxDemoCtrl::UpdateExec, nullptr, nullptr},
    {"EXEC_LOAD", &kxDemoCtrl::EnterExecLoad, &kxDemoCtrl::UpdateExecLoad, &kxDemoCtrl::LeaveExecLoad, nullptr},
    {"END", &kxDemoCtrl::EnterEnd, nullptr, nullptr, nullptr},
};

kxDemoCtrl::kxDemoCtrl() : kxStateTableTask(kStates, kRowCount) {
  RequestState(kEnd);
  if (kxDemoInfo* info = kxDemoInfo::Get()) info->RegisterCtrl(this);
}

kxDemoCtrl::~kxDemoCtrl() {
  Reset();
  if (kxDemoInfo* info = kxDemoInfo::Get()) info->UnregisterCtrl(this);
  kxDemoDeleteSoundEvent(0);
  kxDemoDeleteSoundEvent(1);
}

zokxString kxDemoCtrl::BaseName(const char* name) {
  zokxString out;
  if (name == nullptr) return out;
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) {
    out.assign(name);
    return out;
  }
  const char* base = slash + 1;
  const char* dot = std::strrchr(base, '.');
  out.assign(base, dot != nullptr ? static_cast<size_t>(dot - base) : std::strlen(base));
  return out;
}

void kxDemoCtrl::SetDemoList(const kxAdvDemoEntryList* newList, const char* path) {
  scriptPath.assign(path != nullptr ? path : "");
  list = newList;
  count = newList != nullptr ? newList->entryCount : 0;
  RequestState(kLoad);
}

const kxAdvDemoEntry* kxDemoCtrl::GetEntry(int32_t i) const {
  if (list == nullptr || i < 0 || i >= count || static_cast<size_t>(i) >= list->entries.size()) return nullptr;
  return &list->entries[static_cast<size_t>(i)];
}

void kxDemoCtrl::DeleteDemoState() {
  kxLoDemoDemoState* state = demoState;
  demoState = nullptr;
  zokxDestroy(state);
}

void kxDemoCtrl::SetPaused(int32_t flag) {
  if (flag == 1)
    kxDemoPauseAllSound();
  else if (flag == 0)
    kxDemoResumeAllSound();
  paused = flag;
}

void kxDemoCtrl::StopAnmCameras() {
  if (demoState != nullptr) demoState->StopAnmCameras();
}

void kxDemoCtrl::Skip() {
  if (demoState != nullptr) demoState->endCaptureRequested = 1;
  skip = 1;
  RequestState(GetEntry(index + 1) != nullptr ? kExecLoad : kEnd);
}

void kxDemoCtrl::Reset() {
  scriptPath.clear();
  list = nullptr;
  paused = index = loadedIndex = count = 0;
  DeleteDemoState();
  for (kxLoDemoDemoLoadState& slot : slots) slot.ResetAll();
  startPending = 0;
  kxDemoResumeAllSound();
  paused = 0;
  kxDemoReleaseDemoVoiceBanks();
  kxDemoStopEngineGroups();
  skip = 0;
}

void kxDemoCtrl::StartSlot(int32_t slot, const kxAdvDemoEntry& entry) {
  kxLoDemoDemoLoadState& s = slots[slot & 1];
  if (!scriptPath.empty())
    s.Start(scriptPath.c_str(), BaseName(entry.loadScript).c_str());
  else
    s.StartFile(entry.loadScript != nullptr ? entry.loadScript : "");
}

void kxDemoCtrl::StartDemo(const kxAdvDemoEntry& entry) {
  if (demoState == nullptr) return;
  if (!scriptPath.empty())
    demoState->Start(scriptPath.c_str(), BaseName(entry.demoScript).c_str(), 1);
  else
    demoState->StartFile(entry.demoScript != nullptr ? entry.demoScript : "", 1);
}

void kxDemoCtrl::EnterLoad(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  if (const kxAdvDemoEntry* entry = c->GetEntry(c->index)) {
    c->loadedIndex = c->index;
    c->StartSlot(c->index, *entry);
  }
  kxGame::ShowLoadingIcon();
}

void kxDemoCtrl::UpdateLoad(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  kxLoDemoDemoLoadState& slot = c->GetSlot(c->index);
  slot.CheckPending();
  if (slot.IsReady() == 0) return;
  c->RequestState(kExec);
  kxGame::HideLoadingIcon();
}

void kxDemoCtrl::EnterExec(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  if (c->GetEntry(c->index) != nullptr) {
    c->DeleteDemoState();
    c->PushHeap();
    c->demoState = ZOKX_NEW kxLoDemoDemoState();
    c->PopHeap();
    if (c->demoState != nullptr) {
      c->startPending = 1;
      kxDemoPrepareDemoSound(c->list->name);
    }
  }
  kxGame::HideLoadingIcon();
  PlaySceneBgm(kDemoCtrlSceneMusic, -1);
  if (c->preload == 1) {
    if (const kxAdvDemoEntry* next = c->GetEntry(c->index + 1)) {
      c->loadedIndex = c->index + 1;
      kxLoDemoDemoLoadState& slot = c->GetSlot(c->index + 1);
      slot.Reset();
      slot.active = 1;
      c->StartSlot(c->index + 1, *next);
      kxDemoPrepareDemoSound(next->demoScript);
    }
  }
  if (kxDemoInfo* info = kxDemoInfo::Get()) {
    if (c->GetSlot(c->index).filesA.GetCount() > 0 || info->reload != 0) {
      kxDemoResumeAllSound();
      c->paused = 0;
    } else {
      c->RequestState(kLoad);
      c->loadedIndex = c->index;
      kxDemoPauseAllSound();
      c->paused = 1;
    }
  }
}

void kxDemoCtrl::UpdateExec(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  if (c->IsChangeRequested() && c->GetRequestedState() == kLoad) return;
  if (c->startPending != 0) {
    c->startPending = 0;
    if (const kxAdvDemoEntry* entry = c->GetEntry(c->index)) {
      DemoCtrlResetFade();
      c->StartDemo(*entry);
    }
  }
  if (c->demoState == nullptr || c->paused != 0) return;
  const int32_t finished = c->demoState->IsFinished();
  kxLoDemoDemoLoadState& nextSlot = c->GetSlot(c->index + 1);
  if (finished != 0 && nextSlot.IsReady() != 0 && nextSlot.enabled == 1) {
    ++c->index;
    int32_t next = kEnd;
    if (c->GetEntry(c->index) != nullptr) {
      kxDemoInfo* info = kxDemoInfo::Get();
      if (info == nullptr) {
        next = -1;
      } else if (info->hold != 0) {
        --c->index;
        next = kExecLoad;
      } else if (c->preload != 0) {
        c->DeleteDemoState();
        next = kExec;
      } else {
        next = c->GetEntry(c->index + 1) != nullptr ? kExecLoad : kEnd;
      }
      c->advanced = 1;
      if (info != nullptr) info->reload = 0;
    } else {
      c->demoState->endCaptureRequested = 1;
    }
    c->RequestState(next);
  } else if (finished != 0) {
    c->RequestState(c->GetEntry(c->index + 1) != nullptr ? kExecLoad : kEnd);
  } else {
    c->demoState->RunStates();
  }
}

void kxDemoCtrl::EnterExecLoad(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  c->DeleteDemoState();
  const char* name = nullptr;
  bool taken = false;
  kxDemoInfo* info = kxDemoInfo::Get();
  if (c->preload == 1) {
    if (const kxAdvDemoEntry* next = c->GetEntry(c->index + 1)) {
      name = next->loadScript;
      taken = true;
      if (info != nullptr) {
        kxLoDemoDemoLoadState& slot = c->GetSlot(c->index + 1);
        if (c->reloadNext != 0) {
          c->reloadNext = 0;
          slot.ResetAll();
          info->reload = 0;
        }
        if (slot.enabled == 0 || info->hold != 0) {
          slot.active = 0;
          info->hold = 0;
          c->DeleteDemoState();
          c->advanced = 1;
          if (c->loadedIndex > 0) c->GetSlot(c->loadedIndex - 1).Reset();
          slot.enabled = 1;
          slot.Restart(c->scriptPath.c_str(), BaseName(name).c_str());
        }
      }
    }
  } else if (const kxAdvDemoEntry* next = c->GetEntry(c->loadedIndex + 1)) {
    name = next->loadScript;
    taken = true;
    for (kxLoDemoDemoLoadState& slot : c->slots) slot.Reset();
    c->GetSlot(c->loadedIndex + 1).Reset();
    ++c->loadedIndex;
    c->StartSlot(c->loadedIndex, *next);
  }
  if (taken && DemoCtrlHasName(name)) {
    c->advanced = 1;
    if (c->noNext == 0) kxGame::ShowLoadingIcon();
  } else {
    c->noNext = 1;
  }
}

void kxDemoCtrl::UpdateExecLoad(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  const int32_t i = c->preload == 1 ? c->index + 1 : c->loadedIndex;
  if (c->noNext != 0 || c->GetEntry(i) == nullptr) {
    c->RequestState(kEnd);
    return;
  }
  // Only the slot gates the change: the icon this state shows fades in its
  // leave step.
  if (c->GetSlot(i).IsReady() == 0) return;
  c->index = i;
  c->skip = 0;
  c->RequestState(kExec);
}

void kxDemoCtrl::LeaveExecLoad(kxStateTableTask* /*self*/) { kxGame::HideLoadingIcon(); }

void kxDemoCtrl::EnterEnd(kxStateTableTask* self) {
  auto* c = static_cast<kxDemoCtrl*>(self);
  if (c->demoState != nullptr) c->demoState->endCaptureRequested = 1;
}
