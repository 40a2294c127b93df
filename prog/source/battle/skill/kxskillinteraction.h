#pragma once
// Skill-versus-skill clashes: skill objects of opposite sides whose
// character collision shapes touch cancel each other out. During the attack
// pass the skills' contact handlers report each touching pair; once per
// frame, after the pass (priority 39) and before the skills' after-collision
// steps, the pairs are resolved by the skills' cancellation attribute and
// priority: one skill vanishes, or both are cleared together (which may
// start the fighters' rush contest). The results go out as the events
// "SkillVanish" and "SkillClearedAnother". The pairs are forgotten at
// priority 25 of the next frame, before the next attack pass.

#include <cstdint>

#include "std/zokxpimpl.h"

class kxSkillInteraction {
 public:
  static constexpr int32_t kClearPriority = 25;
  static constexpr int32_t kResolvePriority = 39;
  static constexpr uint32_t kTaskMask = 0xfffdfffdu;
  // The action a skill that vanishes or is cleared changes to.
  static constexpr int32_t kVanishAction = 8;

  // The process-wide object, made on first use (without tasks).
  static kxSkillInteraction* GetInstance();
  static void DestroyInstance();

  virtual ~kxSkillInteraction();
  kxSkillInteraction(const kxSkillInteraction&) = delete;
  kxSkillInteraction& operator=(const kxSkillInteraction&) = delete;

  // Creates the clear and resolve tasks unless they exist; deletes them.
  void RegisterTasks();
  void UnregisterTasks();

  // Skill object `idA`'s character collision touched skill object `idB`;
  // a pair already reported in this frame, in either order, is dropped.
  void AddCollideResult(int32_t idA, int32_t idB);

  // The two task steps, also callable directly (tests, a frame driver
  // without tasks).
  void ClearCollideResult();
  void ProcPostCollision();

  class Impl;

 private:
  kxSkillInteraction();

  zokxPimpl<Impl> impl_;
};
