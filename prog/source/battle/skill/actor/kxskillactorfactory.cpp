#include "battle/skill/actor/kxskillactorfactory.h"

#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/actor/kxskillactorinductivecoord.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/actor/kxskillactorviq.h"
#include "kxkernelmemory.h"

namespace {

kxSkillActorFactory* g_instance = nullptr;

kxSkillActor* CreateNone() { return kxNew<kxSkillActor>(); }

}  // namespace

kxSkillActorFactory::kxSkillActorFactory() {
  Register(0, &CreateNone);
  kxRegisterArrowActors(*this);
  // Coordinate steering and the summoned creature.
  kxRegisterInductiveCoordActor(*this);
  kxRegisterViqActors(*this);
}

kxSkillActorFactory* kxSkillActorFactory::GetInstance() {
  if (g_instance == nullptr) g_instance = new kxSkillActorFactory();
  return g_instance;
}

void kxSkillActorFactory::Destroy() {
  delete g_instance;
  g_instance = nullptr;
}

kxSkillActor* kxSkillActorFactory::Create(int32_t actorType) const {
  auto it = creators_.find(actorType);
  return it != creators_.end() && it->second != nullptr ? it->second() : nullptr;
}

void kxSkillActorFactory::Register(int32_t actorType, Creator creator) { creators_[actorType] = creator; }
