#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skilllimit.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillLimit, "kxPlAct_SPMD_SkillLimit", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kSkillEntryEvent = 18;
constexpr int32_t kEventCount = 10;
}  // namespace

kxPlAct_SPMD_SkillLimit::kxPlAct_SPMD_SkillLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_SkillLimit::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool result = kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (kind != kSkillEntryEvent || owner == nullptr) return result;
  const zokxVector<uint32_t> keys = WatchedKeys(parameter);
  if (keys.empty()) return result;
  zokxVector<kxGameObjectSkill*> live;
  kxCollectLiveSideSkills(owner->GetSide(), keys.data(), static_cast<int32_t>(keys.size()), &live);
  size_t oldest = 0;
  while (limitCount > 0 && live.size() - oldest > static_cast<size_t>(limitCount)) {
    kxGameObjectSkill* dropped = live[oldest++];
    if (limitEvent >= 0 && limitEvent < kEventCount) dropped->FireEvent(limitEvent);
  }
  return result;
}

zokxVector<uint32_t> kxPlAct_SPMD_SkillLimit::WatchedKeys(int32_t entered) const {
  zokxVector<uint32_t> keys;
  for (const WatchedName& n : names) keys.push_back(n.key);
  if (sameName != 0) {
    kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
    const kxGameObjectSkill* skill =
        objects != nullptr && entered >= 0 ? objects->FindSkill(static_cast<uint32_t>(entered)) : nullptr;
    if (skill != nullptr) keys.push_back(kxSkillNameKey(skill->name));
  }
  return keys;
}

bool kxPlAct_SPMD_SkillLimit::ReadParameters(const cmnXmlElement* element) {
  for (const char* attribute : {"SkillName", "SkillName2", "SkillName3", "SkillName4", "SkillName5"}) {
    const char* text = kxSpmData::FindText(element, attribute);
    if (text == nullptr || text[0] == '\0') continue;
    WatchedName n;
    n.key = kxSkillNameKey(text);
    n.text = text;
    names.push_back(n);
  }
  kxSpmData::ReadInt(element, "LimitEvent", &limitEvent);
  kxSpmData::ReadInt(element, "LimitNum", &limitCount);
  kxSpmData::ReadBool(element, "SameName", &sameName);
  return true;
}
