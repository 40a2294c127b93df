#pragma once
// The registry of live skill objects by object id: lookups, an ascending-id
// walk, and the per-frame removal step that deletes objects whose removal
// delay has run out. Only skill objects are registered here.

#include <cstdint>

#include "battle/character/kxcharactermanager.h"
#include "std/zokxvector.h"

class kxGameObjectSkill;

class kxSkillObjectManager : public kxCharacterManager {
 public:
  static constexpr int32_t kCtrlPriority = 44;
  static constexpr uint32_t kCtrlMask = 0xfffdfffd;

  explicit kxSkillObjectManager(kxGameObjectRegistry* owner);
  ~kxSkillObjectManager() override;

  // Walk in ascending id order; the cursor lives in the manager, so one walk
  // at a time. First: the object with the lowest id (null when empty).
  // Next: the following object, null at the end or at an entry whose object
  // is not added yet.
  kxGameObjectSkill* First();
  kxGameObjectSkill* Next();
  // The skill object registered under `id`; null when there is none.
  kxGameObjectSkill* FindSkill(uint32_t id) const;

  // The removal step: counts the delay of every object marked for removal
  // down by 30 / frame rate and releases and deletes those at 0 or below.
  void Ctrl();
  // Adds the task "kxSkillObjectManager::Ctrl" (the battle scene, while it
  // runs).
  void RegisterCtrlTask();

  // Release on every registered object, in id order.
  void ReleaseAllSkills();
  // Deletes every registered object and empties the map.
  void DeleteAllSkills();
  // End of a battle: deletes every object and the removal task, leaves the
  // object registry and marks the manager shut down.
  void Shutdown();
  // Start of a battle: deletes every object and, after a shutdown, joins the
  // object registry again.
  void Reset();
  bool IsShutDown() const { return shutDown_ != 0; }

 private:
  static kxGameObjectSkill* AsSkill(kxGameObject* object);

  // The walk remembers the id it stands on, so an object removed during a
  // walk does not break it.
  uint32_t cursorId_ = 0;
  bool cursorValid_ = false;
  // Ids collected by the removal step (storage kept between frames).
  zokxVector<uint32_t> removals_;
  kxGameObjectRegistry* owner_;
  int32_t shutDown_ = 0;
};

// The live skill objects of `side` (-1: of every side), in id order, from
// the game's skill object registry.
void CollectCharactersBySide(zokxVector<kxGameObjectSkill*>* list, int32_t side);
