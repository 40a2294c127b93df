#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_spm03.h"

#include <cstdio>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_0_VUQ_SPM03, "kxPlAct_0_VUQ_SPM03", kxPlAct_SpecialMove);

namespace {

void ReadSteering(const cmnXmlElement* element, const char* prefix, kxPlAct_0_VUQ_SPM03::Steering* out) {
  struct Field {
    const char* name;
    float* value;
  };
  const Field fields[] = {{"target_w", &out->targetW}, {"target_h", &out->targetH},   {"half_w", &out->halfW},
                          {"half_h", &out->halfH},     {"rate_init", &out->rateInit}, {"rate_scale", &out->rateScale}};
  for (const Field& f : fields) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%s", prefix, f.name);
    kxSpmData::ReadFloat(element, name, f.value);
  }
}

}  // namespace

kxPlAct_0_VUQ_SPM03::kxPlAct_0_VUQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_0_VUQ_SPM03::ReadParameters(const cmnXmlElement* element) {
  ReadSteering(element, "m_", &medium);
  ReadSteering(element, "h_", &heavy);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_0_VUQ_SPM03::Ctrl() {
  SteerProjectile();
  return kxPlAct_SpecialMove::Ctrl();
}

void kxPlAct_0_VUQ_SPM03::SteerProjectile() {
  if (owner == nullptr) return;
  kxGameObjectSkill* skill = FindSkillObject(owner->GetLastSkillObjectId());
  if (skill == nullptr || skill->GetCurrentActorType() != kAfterHomingActor) return;
  auto* arrow = dynamic_cast<kxSkillActorArrowAfterHoming*>(skill->GetActor());
  if (arrow == nullptr || arrow->mode != kxSkillActorArrowAfterHoming::kModeUndecided) return;
  int32_t strength[6] = {};
  if (const kxCpuSequencer* cpu = owner->GetCpu()) cpu->GetStrengthFlags(strength);
  // Flat along the projectile's flight.
  zokxVector3 d(skill->velocity.x, skill->velocity.y, 0.0f);
  if (skill->velocity.LengthSquared() == 0.0f || d.LengthSquared() == 0.0f) return;
  d.Normalize();
  const Steering* set = nullptr;
  if (GetButton() == kButtonMedium || strength[1] != 0)
    set = &medium;
  else if (GetButton() == kButtonHeavy || strength[2] != 0)
    set = &heavy;
  // Steered: the arrow flies on as it was launched.
  const int32_t steered = kxSkillActorArrowAfterHoming::kModePlain;
  if (set == nullptr || !(set->rateInit > 0.0f)) {
    arrow->mode = steered;
    return;
  }
  zokxVector3 direction(set->targetW * d.x, set->targetW * d.y, set->targetH);
  if (direction.LengthSquared() == 0.0f) return;
  direction.Normalize();
  const zokxVector3& at = skill->GetPositionRef();
  const zokxVector3 origin(at.x + set->halfW * d.x, at.y + set->halfW * d.y, at.z + set->halfH);
  arrow->StartFollowing(origin, direction, set->rateInit, set->rateScale);
  arrow->mode = steered;
}
