#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillremoveendspm.h"

#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/xml/cmnxmlelement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillRemoveEndSPM, "kxPlAct_SPMD_SkillRemoveEndSPM", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kSkillEntryEvent = 18;
}  // namespace

kxPlAct_SPMD_SkillRemoveEndSPM::kxPlAct_SPMD_SkillRemoveEndSPM(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_SkillRemoveEndSPM::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  skillIds.clear();
}

bool kxPlAct_SPMD_SkillRemoveEndSPM::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillEntryEvent && owner != nullptr) skillIds.push_back(owner->GetLastSkillObjectId());
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

void kxPlAct_SPMD_SkillRemoveEndSPM::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (owner != nullptr) {
    for (int32_t id : skillIds) {
      kxGameObjectSkill* object = kxFindLiveSideSkill(owner->GetSide(), id);
      if (object == nullptr) continue;
      int32_t action = -1;
      for (const RemoveEntry& entry : removeList) {
        if (entry.removeActID == object->GetCurrentActionId()) continue;
        if (std::strcmp(entry.skillName.c_str(), object->name) != 0) continue;
        action = entry.removeActID;
        break;
      }
      if (action >= 0)
        object->RequestAction(action);
      else
        kxMarkSkillDead(object);
    }
  }
  skillIds.clear();
}

bool kxPlAct_SPMD_SkillRemoveEndSPM::ReadParameters(const cmnXmlElement* element) {
  if (element == nullptr) return true;
  for (const cmnXmlElement* child = element->FindChild("RemoveList"); child != nullptr;
       child = child->FindSibling("RemoveList")) {
    RemoveEntry entry;
    const char* text = kxSpmData::FindText(child, "skillName");
    kxSpmData::ReadInt(child, "removeActID", &entry.removeActID);
    if (text == nullptr || text[0] == '\0' || entry.removeActID < 0) continue;
    entry.skillName = text;
    removeList.push_back(entry);
  }
  return true;
}
