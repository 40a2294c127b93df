#pragma once
// The pass-through guard of the two fighters: once per frame, before the
// character collision steps, the fighters are swept as circles along their
// movements of the frame and a fighter moving forward is stopped at the
// moment the two first touch, so that two fast fighters cannot pass through
// each other within one frame. The game creates the manager's task at
// start-up and deletes it at shutdown; outside a battle the check finds no
// fighters and does nothing.

#include <cstdint>

class kxTask;

class kxPlayerMoveManager {
 public:
  static constexpr int32_t kPriority = 25;
  static constexpr uint32_t kMask = 0xFFFDFFFDu;

  // The one instance, made on first use and kept until the process ends.
  static kxPlayerMoveManager& GetInstance();
  virtual ~kxPlayerMoveManager() = default;

  // Creates the task "kxPlayerMoveManager::PreCollisionCheck" unless one
  // exists; deletes it.
  void CreateTask();
  void DestroyTask();
  kxTask* GetTask() const { return m_task; }

  // The check of one frame.
  void PreCollisionCheck();

 private:
  kxPlayerMoveManager() = default;

  kxTask* m_task = nullptr;
};
