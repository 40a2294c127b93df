#include "demo/system/kxlodemodemoloadstate.h"

#include <cstring>

#include "demo/system/kxdemoscripthost.h"
#include "kxscript.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"

namespace {

struct DemoLoadPrefixRow {
  const char* prefix;
  int32_t sheet;
};
constexpr DemoLoadPrefixRow kDemoLoadPrefixes[] = {{"dummy", 0}, {"pm00", 0}};
constexpr int32_t kDemoVoiceSheetKind = 1;

// Whether every listed file's load ended, a failed one counting as done.
bool LoadListFinished(const zokxFileLoadList& list) { return list.AreAllDone(); }

}  // namespace

kxLoDemoDemoLoadState::kxLoDemoDemoLoadState() = default;

kxLoDemoDemoLoadState::~kxLoDemoDemoLoadState() {
  filesB.Clear();
  Reset();
  // The sheet goes from the slot that holds it (the load put it in the
  // slot the sound parameter file gives it).
  const int32_t sheet = FindPrefixSheet();
  if (sheet >= 0) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) {
      const int32_t slot = sound->GetVoiceSheetSlot(sheet);
      if (slot >= 0) sound->UnloadVoiceSheetSlot(kDemoVoiceSheetKind, slot);
    }
  }
  DeleteScript();
}

void kxLoDemoDemoLoadState::MakeScript() {
  DeleteScript();
  script = ZOKX_NEW kxScript();
  kxDemoScriptHostBind(script, kDemoScriptOwnerLoad, this);
}

void kxLoDemoDemoLoadState::DeleteScript() {
  if (script == nullptr) return;
  kxDemoScriptHostUnbind(script);
  zokxDestroy(script);
  script = nullptr;
}

void kxLoDemoDemoLoadState::Start(const char* path, const char* chunkName) {
  MakeScript();
  script->RunFromTgbin(path, chunkName);
  ReadScriptPrefix();
  uiFilesA.AddFile("data/ui/cmn/xcmn00.tgbin");
  script->Update();
}

void kxLoDemoDemoLoadState::StartFile(const char* file) {
  MakeScript();
  script->Run(file);
  ReadScriptPrefix();
  uiFilesA.AddFile("data/ui/cmn/xcmn00.tgbin");
  script->Update();
}

void kxLoDemoDemoLoadState::Restart(const char* path, const char* chunkName) {
  if (script == nullptr) return;
  script->Stop();
  script->RunFromTgbin(path, chunkName);
  script->Update();
}

int32_t kxLoDemoDemoLoadState::IsReady() const {
  if (!LoadListFinished(filesC) || !LoadListFinished(filesA) || !filesB.IsLoaded()) return 0;
  if (!IsSoundLoadIdle()) return 0;
  if (uiFilesA.IsLoaded() == 0 || uiFilesB.IsLoaded() == 0) return 0;
  return script == nullptr || script->GetState() == kxScript::kFinished ? 1 : 0;
}

void kxLoDemoDemoLoadState::CheckPending() {
  if (pendingId != -1 && filesC.AreAllDone()) pendingId = -1;
}

void kxLoDemoDemoLoadState::Reset() {
  if (script == nullptr) return;
  DeleteScript();
  filesA.Clear();
  filesC.Clear();
  uiFilesA.ReleaseAll();
  uiFilesB.ReleaseAll();
  requestId = -1;
  loadCount = 0;
}

void kxLoDemoDemoLoadState::ResetAll() {
  if (script == nullptr) return;
  Reset();
  filesB.Clear();
}

void kxLoDemoDemoLoadState::ReadScriptPrefix() {
  const char* loaded = script != nullptr ? script->GetResource().name.c_str() : "";
  const char* slash = std::strrchr(loaded, '/');
  const char* base = slash != nullptr ? slash + 1 : loaded;
  size_t length = std::strlen(base);
  if (slash != nullptr) {
    const char* dot = std::strrchr(base, '.');
    if (dot != nullptr) length = static_cast<size_t>(dot - base);
  }
  const void* underscore = std::memchr(base, '_', length);
  if (underscore != nullptr) prefix.assign(base, static_cast<size_t>(static_cast<const char*>(underscore) - base));
  const int32_t sheet = FindPrefixSheet();
  if (sheet < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->LoadVoiceSheet(kDemoVoiceSheetKind, sheet, -1);
}

int32_t kxLoDemoDemoLoadState::FindPrefixSheet() const {
  for (const DemoLoadPrefixRow& row : kDemoLoadPrefixes)
    if (prefix == row.prefix) return row.sheet;
  return -1;
}
