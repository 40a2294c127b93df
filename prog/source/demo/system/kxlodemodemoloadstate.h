#pragma once
// One load slot of the demo controller: runs a demo entry's load script,
// which names the files the entry needs, and tells when the entry is ready.

#include <cstdint>

#include "std/zokxstring.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"

class kxScript;

class kxLoDemoDemoLoadState : public zokxStlAllocator {
 public:
  static constexpr uint32_t kFileHeap = 13;

  kxLoDemoDemoLoadState();
  ~kxLoDemoDemoLoadState() override;
  kxLoDemoDemoLoadState(const kxLoDemoDemoLoadState&) = delete;
  kxLoDemoDemoLoadState& operator=(const kxLoDemoDemoLoadState&) = delete;

  // The load script in chunk `chunkName` of the loaded container `path`.
  void Start(const char* path, const char* chunkName);
  // The load script file `file` (under "disc:").
  void StartFile(const char* file);
  void Restart(const char* path, const char* chunkName);
  int32_t IsReady() const;
  void CheckPending();
  void Reset();
  void ResetAll();

  kxScript* GetScript() const { return script; }

  kxScript* script = nullptr;
  int32_t requestId = -1;
  zokxFileLoadList filesA;
  zokxFileLoadList filesB;
  zokxFileLoadList filesC;
  kxFileLoadListForUi uiFilesA;
  kxFileLoadListForUi uiFilesB;
  zokxString prefix;
  int32_t loadCount = 0;
  int32_t pendingId = -1;
  int32_t reserved = 0;
  int32_t enabled = 1;
  int32_t active = 0;
  int32_t reserved2 = 0;

 private:
  void MakeScript();
  void DeleteScript();
  void ReadScriptPrefix();
  // The demo voice sheet of the prefix, -1 when the prefix has none.
  int32_t FindPrefixSheet() const;
};
