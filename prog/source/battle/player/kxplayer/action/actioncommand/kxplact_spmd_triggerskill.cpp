#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerskill.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TriggerSkill, "kxPlAct_SPMD_TriggerSkill", kxPlAct_SpecialMove_Decorator);

namespace {

constexpr int32_t kSkillEntryEvent = 18;
// One fighter's move toggles at once when its skill is not out: character
// 39's special move 82 watching that skill name.
constexpr uint32_t kToggleAtOnceSkillKey = 0xCD1FA4C3u;
constexpr int32_t kToggleAtOnceCharacter = 39, kToggleAtOnceAction = 82;

kxGameObjectSkill* FindSkill(int32_t id) {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  return objects != nullptr && id >= 0 ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

kxPlAct_SPMD_TriggerSkill::kxPlAct_SPMD_TriggerSkill(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_TriggerSkill::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  stopped = 0;
  found = 0;
  foundSkillId = -1;
}

bool kxPlAct_SPMD_TriggerSkill::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool result = kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (stopped == 0 && found == 0 && kind == kSkillEntryEvent) {
    const kxGameObjectSkill* object = FindSkill(parameter);
    if (object != nullptr && kxSkillNameKey(object->name) == skillNameKey) {
      foundSkillId = parameter;
      found = 1;
    }
  }
  return result;
}

bool kxPlAct_SPMD_TriggerSkill::Ctrl() {
  const bool result = kxPlAct_SpecialMove_Decorator::Ctrl();
  if (stopped != 0 || owner == nullptr || manager == nullptr) return result;
  if (found == 0) {
    zokxVector<kxGameObjectSkill*> live;
    kxCollectLiveSideSkills(owner->GetSide(), &skillNameKey, 1, &live);
    if (!live.empty()) {
      foundSkillId = live.front()->objectId;
      found = 1;
    }
  }
  if (found == 0) {
    if (skillNameKey == kToggleAtOnceSkillKey && owner->GetCharaId() == kToggleAtOnceCharacter &&
        manager->GetCurrentId() == kToggleAtOnceAction && triggerType == 1)
      manager->RequestActionEx(toggleActId, 0, true, false, 0, -1);
    return result;
  }
  if (triggerType == 1 && FindSkill(foundSkillId) == nullptr) {
    manager->RequestActionEx(toggleActId, 0, true, false, 0, -1);
    stopped = 1;
  }
  return result;
}

bool kxPlAct_SPMD_TriggerSkill::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "ToggleAct", &toggleActId);
  kxSpmData::ReadInt(element, "TriggerType", &triggerType);
  if (const char* text = kxSpmData::FindText(element, "SkillName")) {
    skillName = text;
    skillNameKey = kxSkillNameKey(text);
  }
  return true;
}
