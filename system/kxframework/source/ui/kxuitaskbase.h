#pragma once
// The base of user-interface screens: two owned frame tasks, a control step
// (Ctrl) and a draw step (Draw), each run with the screen's heap pushed.
// Every control task carries mask bit 15 and every draw task bit 31, so one
// block-mask bit stops all UI updates or all UI drawing. The object's heap
// is the default heap (the application heap), not the current one.

#include <cstdint>

#include "std/zokxstlallocator.h"

class kxTask;
class kxUiLayout;

class kxUiTaskBase : public zokxStlAllocator {
 public:
  static constexpr uint32_t kCtrlMaskBit = 0x8000u;
  static constexpr uint32_t kDrawMaskBit = 0x80000000u;

  // Control priority 65, draw priority 114, masks 0, and no tasks: the
  // screen is driven by its owner.
  kxUiTaskBase();
  // Creates the control task (mask OR 0x8000), then the draw task (mask OR
  // 0x80000000), under the object's heap.
  kxUiTaskBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
               int32_t drawPriority, uint32_t drawMask);
  // Deletes the control task, then the draw task.
  ~kxUiTaskBase() override;
  kxUiTaskBase(const kxUiTaskBase&) = delete;
  kxUiTaskBase& operator=(const kxUiTaskBase&) = delete;

  virtual void Ctrl() = 0;
  virtual void Draw() = 0;

  // Both tasks on or off; nothing unless both exist.
  void SetTasksEnable(int32_t flag);
  void SetCtrlEnable(int32_t flag);
  void SetDrawEnable(int32_t flag);
  // The task's enabled flag; 0 without the task.
  int32_t IsCtrlEnabled() const;
  int32_t IsDrawEnabled() const;

  kxTask* GetCtrlTask() const { return ctrlTask_; }
  kxTask* GetDrawTask() const { return drawTask_; }
  int32_t GetCtrlPriority() const { return ctrlPriority_; }
  int32_t GetDrawPriority() const { return drawPriority_; }

  // A new layout read from the layout chunk `name` of the loaded document
  // `file`; returned also when reading failed (it is then empty).
  static kxUiLayout* CreateLayout(const char* file, const char* name);

 private:
  kxTask* ctrlTask_ = nullptr;
  kxTask* drawTask_ = nullptr;
  int32_t drawPriority_ = 114;
  uint32_t drawMask_ = 0;
  int32_t ctrlPriority_ = 65;
  uint32_t ctrlMask_ = 0;
};
