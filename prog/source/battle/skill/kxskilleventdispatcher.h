#pragma once
// Turns a skill object's frames, contacts and commands into the skill
// events of its current action. The dispatcher's entries take the object
// with its event arguments filled. This is the dispatcher's least form: the
// entries are in place and run no events yet.

#include <cstdint>

class kxGameObjectSkill;

class kxSkillEventDispatcher {
 public:
  // Dispatch modes: per frame, on a contact, on a hit result.
  static constexpr int32_t kModeFrame = 1, kModeContact = 2, kModeHitResult = 3;

  kxSkillEventDispatcher() = default;
  virtual ~kxSkillEventDispatcher() = default;
  kxSkillEventDispatcher(const kxSkillEventDispatcher&) = delete;
  kxSkillEventDispatcher& operator=(const kxSkillEventDispatcher&) = delete;

  // The events of the current action in a mode.
  void Dispatch(kxGameObjectSkill& /*skill*/, int32_t /*mode*/) {}
  // The events of one event type (a command phase, owner damaged, start of
  // a super attack, returned).
  void DispatchType(kxGameObjectSkill& /*skill*/, int32_t /*eventType*/) {}
};
