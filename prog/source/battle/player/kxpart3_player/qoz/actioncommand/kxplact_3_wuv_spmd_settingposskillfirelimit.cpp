#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spmd_settingposskillfirelimit.h"

#include <algorithm>
#include <cmath>

#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit, "kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit",
                      kxPlAct_SPMD_SkillFireLimit);

namespace {
constexpr float kMinSquaredLength = 1.1920929e-7f;
constexpr int32_t kSideStepCount = 8;
}  // namespace

kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit(
    kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SPMD_SkillFireLimit(inner, owner, manager, name, priority), stand(IsKindOf<kxStand_3_WUV>(owner)) {
  if (stand != nullptr) fighter = IsKindOf<kxPlayer_3_QOZ>(stand->GetOwner());
}

const zokxVector3* kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::SideSteps() {
  static const zokxVector3 steps[kSideStepCount] = {
      {100.0f, 0.0f, 0.0f},  {44.0f, 38.0f, 0.0f},   {10.0f, 94.0f, 0.0f},   {-20.0f, 60.0f, 0.0f},
      {-80.0f, 16.0f, 0.0f}, {-76.0f, -30.0f, 0.0f}, {-20.0f, -80.0f, 0.0f}, {40.0f, -36.0f, 0.0f},
  };
  return steps;
}

bool kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SPMD_SkillFireLimit::ReadParameters(element);
  kxSpmData::ReadFloat(element, "lAtkOffset", &lAtkOffset);
  kxSpmData::ReadFloat(element, "mAtkOffset", &mAtkOffset);
  kxSpmData::ReadFloat(element, "hAtkOffset", &hAtkOffset);
  kxSpmData::ReadFloat(element, "minDist", &minDist);
  return true;
}

float kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::StrengthFactor() {
  if (const kxCpuSequencer* cpu = stand != nullptr ? stand->GetCpu() : nullptr) {
    int32_t f[6] = {};
    cpu->GetStrengthFlags(f);
    return f[1] != 0 ? mAtkOffset : f[2] != 0 ? hAtkOffset : lAtkOffset;
  }
  const int32_t b = GetButton();
  return b == kButtonMedium ? mAtkOffset : b == kButtonHeavy ? hAtkOffset : lAtkOffset;
}

void kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::OnSkillAccepted(kxGameObjectSkill* object) {
  if (object == nullptr || kxGame::Get().owned.skillObjectManager == nullptr) return;
  const kxPlayer* body = fighter != nullptr ? static_cast<const kxPlayer*>(fighter) : owner;
  if (body == nullptr) return;
  const float height = object->GetPositionRef().z;
  const float k = StrengthFactor();
  zokxVector3 d = body->GetFacingShown();
  d.z = 0.0f;
  if (d.x * d.x + d.y * d.y < kMinSquaredLength) d = zokxVector3(1.0f, 0.0f, 0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  d = zokxVector3(d.x / length, d.y / length, 0.0f);
  const zokxVector3& at = body->GetPositionRef();
  zokxVector3 v(0.0f, 0.0f, 0.0f);
  if (const kxPlayer* enemy = GetEnemy())
    v = zokxVector3(enemy->GetPositionRef().x - at.x, enemy->GetPositionRef().y - at.y, 0.0f);
  const float s = std::max(k * (v.x * d.x + v.y * d.y), minDist);
  zokxVector3 p(at.x + d.x * s, at.y + d.y * s, height);
  // One side-step at most, at the first live object of the skill it meets.
  zokxVector<kxGameObjectSkill*> live;
  kxCollectLiveSideSkills(body->GetSide(), &skillNameKey, 1, &live);
  for (const kxGameObjectSkill* other : live) {
    if (other == object || other->GetId() == object->GetId() || other->GetCurrentActionId() == dieActionId) continue;
    const zokxVector3& q = other->GetPositionRef();
    const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    const float reach = (object->skillHitRadius + other->skillHitRadius) * 0.5f;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > reach) continue;
    const zokxVector3& step = SideSteps()[sideStepSlot];
    p = zokxVector3(p.x + step.x, p.y + step.y, p.z + step.z);
    sideStepSlot = static_cast<uint8_t>((sideStepSlot + 1) % kSideStepCount);
    break;
  }
  object->SetPosition(p);
}
