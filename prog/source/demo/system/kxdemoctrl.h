#pragma once
// The demo controller plays one demo entry list: a demo state per entry,
// the next entry's load script prepared in the other of two load slots
// while the current one plays (entry i uses slot i & 1), with pause, skip
// and the end capture of the last demo. The demo information is the
// process-wide companion the game keeps: the controller that plays, the
// three demo names a cutscene starts with, and the controller's reload and
// hold requests.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "demo/system/kxlodemodemoloadstate.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct kxAdvDemoEntry;
struct kxAdvDemoEntryList;
class kxDemoCtrl;
class kxLoDemoDemoState;

class kxDemoInfo : public zokxStlAllocator {
 public:
  kxDemoInfo() = default;
  ~kxDemoInfo() override;
  kxDemoInfo(const kxDemoInfo&) = delete;
  kxDemoInfo& operator=(const kxDemoInfo&) = delete;

  // The game's instance (kxGame's), null before kxGame::Initialize.
  static kxDemoInfo* Get();

  // The three names emptied, then each non-null one copied.
  void SetNames(const char* first, const char* second, const char* third);
  const zokxString& GetName(int32_t index) const { return names[index]; }
  // The first controller registered stays until it unregisters.
  void RegisterCtrl(kxDemoCtrl* c);
  void UnregisterCtrl(kxDemoCtrl* c);
  void FreeBlocks();

  kxDemoCtrl* ctrl = nullptr;
  uint64_t word = 0;
  zokxString names[3];
  int32_t reload = 0;
  int32_t hold = 0;
  int32_t one = 1;
  zokxVector3 point{0.0f, 0.0f, 0.0f};
  zokxVector<void*> blocks;
};

class kxDemoCtrl : public kxStateTableTask {
 public:
  enum Row : int32_t { kLoad = 0, kExec = 1, kExecLoad = 2, kEnd = 3, kRowCount = 4 };

  // Requests "END" first (a controller without a list ends at its first
  // run) and registers with the demo information.
  kxDemoCtrl();
  ~kxDemoCtrl() override;

  void SetDemoList(const kxAdvDemoEntryList* list, const char* path);
  const kxAdvDemoEntry* GetEntry(int32_t i) const;
  void DeleteDemoState();
  // The demo state goes away on its own: the controller forgets it.
  void ForgetDemoState(const kxLoDemoDemoState* state) {
    if (demoState == state) demoState = nullptr;
  }
  // 1 pauses all sound, 0 resumes it.
  void SetPaused(int32_t flag);
  void StopAnmCameras();
  // The end capture of the playing demo, then the next entry ("EXEC_LOAD")
  // or the end.
  void Skip();
  void Reset();

  kxLoDemoDemoState* GetDemoState() const { return demoState; }
  int32_t IsPaused() const { return paused; }
  kxLoDemoDemoLoadState& GetSlot(int32_t entry) { return slots[entry & 1]; }

  // The base name of a script name: the text after the last "/", cut
  // before the last "." of it; a name without "/" whole.
  static zokxString BaseName(const char* name);

  zokxString scriptPath;
  const kxAdvDemoEntryList* list = nullptr;
  int32_t paused = 0;
  int32_t index = 0;
  int32_t loadedIndex = 0;
  int32_t count = 0;
  kxLoDemoDemoLoadState slots[2];
  kxLoDemoDemoState* demoState = nullptr;
  int32_t advanced = 0;
  int32_t preload = 1;
  int32_t noNext = 0;
  int32_t skip = 0;
  int32_t startPending = 0;
  int32_t reloadNext = 0;

 private:
  static const State kStates[kRowCount];
  static void EnterLoad(kxStateTableTask* self);
  static void UpdateLoad(kxStateTableTask* self);
  static void EnterExec(kxStateTableTask* self);
  static void UpdateExec(kxStateTableTask* self);
  static void EnterExecLoad(kxStateTableTask* self);
  static void UpdateExecLoad(kxStateTableTask* self);
  static void LeaveExecLoad(kxStateTableTask* self);
  static void EnterEnd(kxStateTableTask* self);

  void StartSlot(int32_t slot, const kxAdvDemoEntry& entry);
  void StartDemo(const kxAdvDemoEntry& entry);
};
