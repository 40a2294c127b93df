#pragma once
// Makes the actor of an action's actor type: one creator per type, made in
// the heap current at the call. The factory is one object created on first
// use and deleted at game termination. Type 0 is the base actor, types 1,
// 10, 12 and 15 the arrow kinds, types 2-9, 11, 13, 14, 16 and 20 the
// movement kinds; an action of a type without creator runs without actor.

#include <cstdint>

#include "std/zokxmap.h"

class kxSkillActor;

class kxSkillActorFactory {
 public:
  using Creator = kxSkillActor* (*)();

  static kxSkillActorFactory* GetInstance();
  static void Destroy();

  // A new actor, or null when no creator is registered under the type.
  kxSkillActor* Create(int32_t actorType) const;
  // Registers (or replaces) the creator of a type.
  void Register(int32_t actorType, Creator creator);

 private:
  kxSkillActorFactory();
  ~kxSkillActorFactory() = default;

  zokxMap<int32_t, Creator> creators_;
};
