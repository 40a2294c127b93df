#pragma once
// What every creator of a skill object fills and hands to Spawn: the skill's
// slot, its placement and owner, and the creator's context, which the new
// object carries unchanged. SpawnSkillsByShotType makes the objects of one
// event effect, placed and aimed by its shot type.

#include <cstdint>
#include <vector>

#include "battle/skill/kxskillattacksource.h"
#include "math/zokxvector.h"

struct kxDamageSpec;
class kxGameObjectSkill;
struct kxSkillEventEffect;

struct kxSkillSpawnRequest {
  static constexpr int32_t kNameLength = 32;

  kxSkillSpawnRequest(int32_t skillIndex, int32_t side, const zokxVector3& position, const zokxVector3& direction,
                      const zokxVector3& upAxis, const zokxVector3& scale);
  kxSkillSpawnRequest(int32_t skillIndex, int32_t side, const zokxVector3& position, const zokxVector3& direction,
                      const zokxVector3& upAxis);
  virtual ~kxSkillSpawnRequest() = default;
  kxSkillSpawnRequest(const kxSkillSpawnRequest&) = default;
  kxSkillSpawnRequest& operator=(const kxSkillSpawnRequest&) = default;

  // Copies `text` when it is shorter than 32 characters; else the name stays.
  void SetName(const char* text);
  // Takes the creator's context of `record` (its launch record: the
  // creating action, its frames, the stamps and the values), which the new
  // object then carries unchanged.
  void CopyLaunchContext(const kxSkillSpawnRequest& record);
  // The creator's context the new object carries.
  void SetAttackSource(const kxSkillAttackSource& source);

  // Creates, registers, sets up and starts the object under the one
  // skill-creation lock; its id, or -1 when no object was registered.
  int32_t Spawn() const;

  int32_t skillIndex;
  int32_t side;
  zokxVector3 position;
  zokxVector3 enemyPosition;
  zokxVector3 hitPosition;
  zokxVector3 direction;
  zokxVector3 upAxis;
  zokxVector3 scale;
  int32_t targetId = -1;
  uint8_t creatorFlag = 0;
  // The damage record of a parent skill object, copied onto the new one.
  const kxDamageSpec* parentDamage = nullptr;
  char name[kNameLength] = {};
  int32_t inherit = 0;
  // The skill object whose chain the new object continues.
  kxGameObjectSkill* parentObject = nullptr;
  // Told the new object's id once it is set up, before it starts (its
  // first action's actor may ask its creator about it); null: nobody.
  void (*onMade)(void* context, int32_t id) = nullptr;
  void* onMadeContext = nullptr;
  float damageRate = 1.0f;
  int32_t ownerCharacterId = -1;
  int32_t creatorActionId = 0;
  int32_t creatorActionFrame = -1;
  int32_t creationStamp = -1;
  int32_t hasValueA = 0;
  int32_t valueA = 0;
  uint64_t contextB = 0;
  int32_t contextC = 0;
  int32_t hasValueD = 0;
  int32_t valueD = 0;
  int32_t contextE = 0;
  int32_t contextF = 0;
  int32_t contextG = 0;
  // The new object counts as fired by a support character.
  int32_t firedAsSupport = 0;
};

// Creates the objects of one event effect from copies of `request` in which
// only the position, direction and up axis change, and appends every result
// (also -1) to `ids`. A shot type outside 0..6 creates and appends nothing.
void SpawnSkillsByShotType(const kxSkillSpawnRequest& request, const kxSkillEventEffect& effect,
                           std::vector<int32_t>* ids);

// Turns `direction` towards the object `targetId` (a skill object, a weak
// point or a character, searched in that order): the unit vector from
// `from` to it, or zero when they coincide. Unchanged for -1 or an id that
// no registry holds.
void AimAtCharacter(zokxVector3* direction, const zokxVector3& from, int32_t targetId);
