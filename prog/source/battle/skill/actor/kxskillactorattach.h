#pragma once
// Actors that do not fly on their own. The adhering actor takes the
// position and orientation of a named coordinate of its target character
// every step; the attached actor those of a coordinate of its owner plus an
// offset along the coordinate's axes (or only the position); the follower
// records the steps of another skill object in its skill object's follow
// queue and replays them with a delay, switching its own action when the
// recorded one changes.

#include <cstdint>

#include "battle/skill/actor/kxskillactornone.h"
#include "math/zokxmatrix.h"
#include "std/zokxstring.h"

class kxGameObjectSkill;
class kxSkillActorFactory;

class kxSkillActorAdhereInductive : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;
};

class kxSkillActorAttach : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;
  // The world matrix of the owner's coordinate as the owner is drawn this
  // frame: its current pose on odd duel frames, the saved in-between one on
  // even frames. False without owner or coordinate.
  bool GetCoordWorldMatrix(const kxGameObjectSkill& skill, zokxMatrix44* out) const;

  zokxString coordName;
  zokxVector3 offset;
  int32_t positionOnly = 0;
};

class kxSkillActorFollowOther : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  // Even duel frames: switches to the action of the record passed.
  void PreCtrl(kxSkillActorServices* services, int32_t actionId) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  int32_t followedId = -1;

 private:
  // Appends the followed object's step unless it repeats the newest record.
  void Record(kxGameObjectSkill* skill) const;
};

// Registers the creators of types 11, 16 and 20.
void kxRegisterAttachActors(kxSkillActorFactory& factory);
