#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"

#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillFireLimit, "kxPlAct_SPMD_SkillFireLimit", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kSkillEntryEvent = 18;
}  // namespace

kxPlAct_SPMD_SkillFireLimit::kxPlAct_SPMD_SkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_SkillFireLimit::IsExecutable(int32_t button) {
  if (limitMode == 2 && owner != nullptr && kxCountLiveSideSkills(owner->GetSide(), skillNameKey) >= limitCount)
    return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_SkillFireLimit::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool result = kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (kind != kSkillEntryEvent || owner == nullptr) return result;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  kxGameObjectSkill* object =
      objects != nullptr && parameter >= 0 ? objects->FindSkill(static_cast<uint32_t>(parameter)) : nullptr;
  if (object == nullptr) return result;
  if (nameCheck != 0 && std::strcmp(object->name, skillName.c_str()) != 0) return result;
  const int32_t count = kxCountLiveSideSkills(owner->GetSide(), skillNameKey);
  if (count > limitCount) EnforceLimit(object, count);
  if (object->endRequested == 0) OnSkillAccepted(object);
  return result;
}

void kxPlAct_SPMD_SkillFireLimit::EnforceLimit(kxGameObjectSkill* object, int32_t liveCount) {
  if (owner == nullptr || object == nullptr) return;
  if (limitMode == 0) {
    kxMarkSkillDead(object);
    return;
  }
  if (limitMode != 1) return;
  zokxVector<kxGameObjectSkill*> live;
  kxCollectLiveSideSkills(owner->GetSide(), &skillNameKey, 1, &live);
  for (kxGameObjectSkill* other : live) {
    if (limitCount >= liveCount) break;
    if (other == object) continue;
    if (dieActionId < 0)
      kxMarkSkillDead(other);
    else if (other->GetCurrentActionId() != dieActionId)
      other->RequestAction(dieActionId);
    --liveCount;
  }
}

bool kxPlAct_SPMD_SkillFireLimit::ReadParameters(const cmnXmlElement* element) {
  if (const char* text = kxSpmData::FindText(element, "skillIdName")) {
    skillName = text;
    skillNameKey = kxSkillNameKey(text);
  }
  kxSpmData::ReadInt(element, "skillDieActionId", &dieActionId);
  if (const char* flag = kxSpmData::FindText(element, "skillDieActionFlg"))
    if (std::strcmp(flag, "false") == 0) dieActionId = -1;
  kxSpmData::ReadInt(element, "skillLimitNum", &limitCount);
  if (const char* mode = kxSpmData::FindText(element, "skillLimitAction")) {
    if (std::strcmp(mode, "0") == 0) limitMode = 0;
    if (std::strcmp(mode, "1") == 0) limitMode = 1;
    if (std::strcmp(mode, "2") == 0) limitMode = 2;
  }
  kxSpmData::ReadBool(element, "skillNameCheck", &nameCheck);
  return true;
}
