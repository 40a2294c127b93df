// Skills launched from the fighter outside its motion events, the owner
// pair skill objects carry, and the skill limit table that keeps a fighter
// from holding more objects of a limit group than the group allows.

#include <algorithm>

#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "model/zokxtransformnode.h"

namespace {

kxSkillGroupManager* LimitTable() { return kxGame::Get().owned.skillGroupManager; }

}  // namespace

int32_t kxPlayer::LaunchSkill(int32_t skillId, const zokxVector3& position, const zokxVector3& direction,
                              const zokxVector3& up, const kxSkillSpawnRequest* launch) {
  kxSkillSpawnRequest request(skillId, m_side, position, direction, up);
  request.damageRate = 1.0f;
  request.ownerCharacterId = GetSkillOwnerId();
  request.creatorFlag = static_cast<uint8_t>(GetColour());
  request.targetId = GetPartnerAnchorId();
  request.contextG = m_timerBState;
  if (launch != nullptr) request.CopyLaunchContext(*launch);
  const int32_t id = request.Spawn();
  if (id < 0) return -1;
  m_lastSkillObjectId = id;
  return 0;
}

int32_t kxPlayer::PlayEffectOnTrall(int32_t skillId, const zokxVector3& up, const zokxVector3* direction) {
  const zokxTransformNode* trall = FindCoord("trall");
  if (trall == nullptr) return 0;
  return LaunchSkill(skillId, trall->GetWorldMatrix().GetTranslation(),
                     direction != nullptr ? *direction : GetFacingShown(), up);
}

int32_t kxPlayer::EntrySkillAt(int32_t skillId, const zokxVector3& position, const zokxVector3* direction,
                               const kxSkillAttackSource* source) {
  // The "trall" frame's up axis and forward (its -y), else the world's up
  // and the facing shown.
  zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 forward = GetFacingShown();
  if (const zokxTransformNode* trall = FindCoord("trall")) {
    const zokxMatrix44& frame = trall->GetWorldMatrix();
    up = frame.GetAxisZ();
    const zokxVector3 y = frame.GetAxisY();
    forward = zokxVector3(-y.x, -y.y, -y.z);
  }
  kxSkillSpawnRequest request(skillId, m_side, position, direction != nullptr ? *direction : forward, up);
  request.damageRate = 1.0f;
  request.ownerCharacterId = GetSkillOwnerId();
  request.creatorFlag = static_cast<uint8_t>(GetColour());
  request.targetId = GetPartnerAnchorId();
  request.contextG = m_timerBState;
  request.SetAttackSource(source != nullptr ? *source : kxSkillAttackSource());
  request.firedAsSupport = firedAsSupport;
  const int32_t id = request.Spawn();
  if (id >= 0) m_lastSkillObjectId = id;
  return id;
}

void kxPlayer::SetSkillOwner(float* outPair, float scale) const {
  if (outPair == nullptr) return;
  outPair[0] = scale;
  outPair[1] = static_cast<float>(GetSkillOwnerId());
}

int32_t kxPlayer::LimitSkillObjects(const kxSkillSpawnRequest& request) {
  const kxSkillGroupManager* table = LimitTable();
  if (table == nullptr) return 0;
  const int32_t group = table->FindGroup(request.skillIndex);
  if (group < 0) return 0;
  const int32_t limit = table->GetValue(group);
  // The owner's live objects of the group, youngest first; objects of one
  // age keep their id order, so both peers remove the same ones.
  zokxVector<kxGameObjectSkill*> all;
  CollectCharactersBySide(&all, -1);
  zokxVector<kxGameObjectSkill*> held;
  for (kxGameObjectSkill* object : all)
    if (object->ownerCharacterId == request.ownerCharacterId && object->removalRequested == 0 &&
        table->FindGroup(object->skillIndex) == group)
      held.push_back(object);
  if (static_cast<int32_t>(held.size()) < limit || held.empty()) return 0;
  std::stable_sort(held.begin(), held.end(), [](const kxGameObjectSkill* a, const kxGameObjectSkill* b) {
    return a->elapsedTime < b->elapsedTime;
  });
  // The newest limit - 1 stay; with the new launch the owner holds the limit.
  const size_t keep = limit > 1 ? static_cast<size_t>(limit - 1) : 0u;
  int32_t removed = 0;
  for (size_t i = keep; i < held.size(); ++i) {
    held[i]->Vanish();
    ++removed;
  }
  return removed;
}

void kxPlayer::ResetSkillLimits() {
  if (kxSkillGroupManager* table = LimitTable()) table->Reset();
}

int32_t kxPlayer::AddEmptySkillLimit() {
  kxSkillGroupManager* table = LimitTable();
  if (table == nullptr) return -1;
  const char* names[1] = {""};
  const int32_t group = table->AddGroup(names, 1);
  if (group >= 0) table->SetValue(group, 1);
  return group;
}
