#pragma once
// The owner of the stage gimmick direction: the camera presentation a
// gimmick plays while it runs its attack. Beginning it binds the gimmick's
// camera animation to the duel camera's gimmick operator (slot 3 of screen
// 0) and begins battle direction kind 16; ending it undoes both. One
// process-wide flag tells the duel camera and the gimmicks whether such a
// direction runs; it is valid with or without a manager. At most one
// manager exists, made by the battle loading and deleted when the battle
// scene ends.

#include <cstdint>

class zokxAnm;

class kxStageGimmickManager {
 public:
  static constexpr int32_t kDirectionKind = 16;
  static constexpr uint32_t kCameraSlot = 3;

  // A manager with the flag cleared; nothing when one exists.
  static void Create();
  // Ends the direction, then deletes the manager (when there is one).
  static void Destroy();
  static kxStageGimmickManager* Get();

  // Binds `anm` to the gimmick camera when it has a camera and the
  // operator holds no animation yet (the first one stays), then sets the
  // flag and begins direction kind 16 without actor. A missing animation,
  // camera table or operator only skips the binding.
  static void BeginDirection(zokxAnm* anm);
  // Clears the flag, ends direction kind 16 and unbinds the gimmick
  // camera's animation; harmless when no direction runs.
  static void EndDirection();
  // 1 while a gimmick direction runs, else 0.
  static int32_t IsDirectionActive();

  virtual ~kxStageGimmickManager() = default;

 private:
  kxStageGimmickManager() = default;
};
