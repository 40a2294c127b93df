#include "battle/skill/actor/kxskillactorfactory.h"

#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/actor/kxskillactorinductivecoord.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/actor/kxskillactorviq.h"
// The movement kinds: returning and curved paths, ground movers, attached
// and following actors, the spinning ball.
#include "battle/skill/actor/kxskillactorattach.h"
#include "battle/skill/actor/kxskillactorground.h"
#include "battle/skill/actor/kxskillactorqekball.h"
#include "battle/skill/actor/kxskillactorreturn.h"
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
  // The movement kinds (types 2-9, 11, 13, 14, 16 and 20).
  kxRegisterReturnActors(*this);
  kxRegisterGroundActors(*this);
  kxRegisterAttachActors(*this);
  kxRegisterQekBallActor(*this);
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
