#include "battle/skill/kxgameobjectskill.h"

#include <cstring>

#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"

namespace {
const kxSkillDefinition* DefinitionOf(int32_t skillIndex) {
  const kxSkillManager* manager = GetGameSkillManager();
  return manager != nullptr ? manager->Get(skillIndex) : nullptr;
}
}  // namespace

void kxGameObjectSkill::Setup(uint32_t /*objectId*/, int32_t index, int32_t newSide, const zokxVector3& position,
                              const zokxVector3& newDirection, const zokxVector3& newUpAxis,
                              const zokxVector3& newScale, int32_t newTargetId, uint8_t newCreatorFlag) {
  skillIndex = index;
  side = newSide;
  SetPosition(position);
  direction = newDirection;
  upAxis = newUpAxis;
  scale = newScale;
  targetId = newTargetId;
  creatorFlag = newCreatorFlag;
  // The object keeps no pointer to its definition; without one it goes at
  // the registry's next removal step.
  if (DefinitionOf(skillIndex) == nullptr) RequestRemoval(0.0f);
}

void kxGameObjectSkill::Start() {
  const kxSkillDefinition* definition = DefinitionOf(skillIndex);
  if (definition != nullptr) requestedActionId = definition->firstActionId;
}

void kxGameObjectSkill::SetName(const char* text) {
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  if (length >= static_cast<size_t>(kNameLength)) return;
  std::memcpy(name, text, length + 1);
}

void kxGameObjectSkill::CopyChain(const kxGameObjectSkill& parent) {
  rootSkillIndex = parent.rootSkillIndex;
  rootObjectId = parent.rootObjectId;
  rootObject = parent.rootObject;
  elapsedTime = parent.elapsedTime;
}
