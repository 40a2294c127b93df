#pragma once
// One live skill object, as the skill object registry and the spawn path see
// it: its set-up from a spawn request, the creator context it carries, its
// removal request and the delay (in duel steps of 1/30 second) before the
// registry deletes it, and its Release step. The skill object's own
// behaviour (actions, movement, collision, events, drawing) is added over
// this.

#include <cstdint>

#include "kxgameactor.h"

class kxCharacterBase;

class kxGameObjectSkill : public kxGameActor {
 public:
  static constexpr int32_t kNameLength = 32;

  // Reserves the object's id in `container` (the skill object registry).
  explicit kxGameObjectSkill(kxGameObjectContainerInterface& container) : kxGameActor(container) {}
  ~kxGameObjectSkill() override = default;

  // Prepares the object before it is registered.
  virtual void Initialize() {}

  // Takes the placement and owner of a new object. A skill index without a
  // definition marks the object for removal at once; the registry's removal
  // step deletes it at its next run.
  void Setup(uint32_t objectId, int32_t skillIndex, int32_t side, const zokxVector3& position,
             const zokxVector3& direction, const zokxVector3& upAxis, const zokxVector3& scale, int32_t targetId,
             uint8_t creatorFlag);

  // Requests the definition's first action (none without a definition).
  void Start();

  // Copies `name` when it is shorter than 32 characters.
  void SetName(const char* name);
  void SetInherited() { inherited = 1; }
  void SetDamageRate(float rate, int32_t ownerCharaId) {
    damageRate = rate;
    ownerCharacterId = ownerCharaId;
  }

  // Continues the chain of `parent`: its root skill and object and the time
  // the chain has run.
  void CopyChain(const kxGameObjectSkill& parent);

  // Ends the object's work before the registry deletes it.
  virtual void Release() {}

  // Asks the object to end (a battle direction, the round's begin and end):
  // it finishes its work and marks itself for removal.
  virtual void RequestEnd() { endRequested = 1; }

  // Marks the object for removal after `delay` duel steps.
  void RequestRemoval(float delay) {
    removalRequested = 1;
    removalDelay = delay;
  }

  // The side the object acts for now (0, 1; -1 none).
  int32_t side = -1;
  // Its movement per duel step (the movement behaviours write it) and the
  // character that made it (null when none is known).
  zokxVector3 velocity{0.0f, 0.0f, 0.0f};
  kxCharacterBase* ownerCharacter = nullptr;
  int32_t endRequested = 0;
  int32_t removalRequested = 0;
  float removalDelay = 0.0f;

  // Placement and owner from the spawn request.
  int32_t skillIndex = -1;
  zokxVector3 direction;
  zokxVector3 upAxis;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  int32_t targetId = -1;
  uint8_t creatorFlag = 0;
  char name[kNameLength] = {};
  int32_t inherited = 0;
  float damageRate = 1.0f;
  int32_t ownerCharacterId = -1;
  // The action asked for by Start or an action change; -1 none pending.
  int32_t requestedActionId = -1;

  // The chain this object continues (itself when it starts one).
  int32_t rootSkillIndex = -1;
  int32_t rootObjectId = -1;
  kxGameObjectSkill* rootObject = nullptr;
  float elapsedTime = 0.0f;

  // The creator's context, copied unchanged from the spawn request.
  int32_t creatorActionId = 0;
  int32_t creatorActionFrame = -1;
  int32_t creationStamp = -1;
  int32_t contextA = 0;
  uint64_t contextB = 0;
  int32_t contextC = 0;
  int32_t contextD = 0;
  int32_t contextE = 0;
  int32_t contextF = 0;
  int32_t contextG = 0;
};
