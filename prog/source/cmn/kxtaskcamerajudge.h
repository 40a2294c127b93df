#pragma once
// The holder of the battle's camera judge: one judge at a time decides each
// frame which camera operator the battle camera runs. The battle installs
// its judge with SetJudge and removes it with ClearJudge; the battle root's
// frame task "kxTaskCameraJudge::Ctrl" (priority 45, before the camera
// table's own step at 46) runs the held judge's Update.

#include <cstdint>

// A camera judge: set up when it is installed, updated every frame while it
// is held, terminated before it is deleted.
class kxCameraJudge {
 public:
  virtual ~kxCameraJudge() = default;
  virtual void Setup() {}
  virtual void Update() {}
  virtual void Terminate() {}
};

class kxTaskCameraJudge {
 public:
  static constexpr int32_t kCtrlPriority = 45;

  // Terminates and deletes the held judge, holds `judge` (owned from now
  // on) and runs its Setup; null only removes the held one.
  static void SetJudge(kxCameraJudge* judge);
  // Terminates and deletes the held judge; nothing when none is held.
  static void ClearJudge();
  // The frame step: the held judge's Update.
  static void Ctrl();
  static kxCameraJudge* GetJudge();
};
