#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spmd_skilllimit.h"

#include <algorithm>

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_SPMD_SkillLimit, "kxPlAct_X_WWW_SPMD_SkillLimit", kxPlAct_SPMD_SkillLimit);

namespace {

constexpr int32_t kSkillEntryEvent = 18;
constexpr int32_t kEventCount = 10;

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 60.0f;
}

struct Candidate {
  kxGameObjectSkill* skill;
  int32_t createdAt;
};

}  // namespace

kxPlAct_X_WWW_SPMD_SkillLimit::kxPlAct_X_WWW_SPMD_SkillLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_SkillLimit(inner, owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

bool kxPlAct_X_WWW_SPMD_SkillLimit::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SPMD_SkillLimit::ReadParameters(element);
  int32_t frames = 0;
  if (kxSpmData::FindText(element, "TargetLiveFrame") != nullptr &&
      kxSpmData::ReadInt(element, "TargetLiveFrame", &frames))
    targetLiveFrame = static_cast<int32_t>(FrameRate() * static_cast<float>(frames) * (1.0f / 30.0f));
  return read;
}

bool kxPlAct_X_WWW_SPMD_SkillLimit::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool result = kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (kind != kSkillEntryEvent || owner == nullptr) return result;
  const zokxVector<uint32_t> keys = WatchedKeys(parameter);
  if (keys.empty()) return result;
  const float speed = owner->GetSpeedRate();
  const int32_t minimum =
      speed > 0.0f ? static_cast<int32_t>(static_cast<float>(targetLiveFrame) / speed + 0.5f) : targetLiveFrame;
  const int32_t now = kxGame::GetDuelFrame();
  zokxVector<kxGameObjectSkill*> live;
  kxCollectLiveSideSkills(owner->GetSide(), keys.data(), static_cast<int32_t>(keys.size()), &live);
  std::vector<Candidate> candidates;
  for (kxGameObjectSkill* skill : live)
    if (now - skill->spawnFrame >= minimum) candidates.push_back({skill, skill->spawnFrame});
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.createdAt < b.createdAt; });
  size_t oldest = 0;
  while (candidates.size() - oldest > static_cast<size_t>(std::max(limitCount, 0))) {
    kxGameObjectSkill* dropped = candidates[oldest++].skill;
    if (limitEvent >= 0 && limitEvent < kEventCount) dropped->FireEvent(limitEvent);
  }
  return result;
}
