#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

#include <algorithm>
#include <cmath>

#include "battle/player/kxplayer/cpu/kxcpuconditionkeys.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_StandStyle, "kxPlayer_StandStyle", kxPlayer);

namespace {

// The length of b - a after removing its component along `up`.
float DistanceAcross(const zokxVector3& a, const zokxVector3& b, const zokxVector3& up) {
  zokxVector3 d(b.x - a.x, b.y - a.y, b.z - a.z);
  const float along = d.x * up.x + d.y * up.y + d.z * up.z;
  d = zokxVector3(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

float kxPlayer_StandStyle::GetEnemyDistance() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0.0f;
  const zokxVector3& own = IsStandOn() ? m_stand->GetPositionRef() : GetPositionRef();
  const kxPlayer_StandStyle* standEnemy = IsKindOf<const kxPlayer_StandStyle>(enemy);
  const zokxVector3& theirs = standEnemy != nullptr && standEnemy->IsStandOn() ? standEnemy->m_stand->GetPositionRef()
                                                                               : enemy->GetPositionRef();
  const float viaStands = DistanceAcross(own, theirs, GetUp());
  const float bodies = DistanceAcross(GetPositionRef(), enemy->GetPositionRef(), GetUp());
  return std::min(viaStands, bodies);
}

void kxPlayer_StandStyle::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kOn("STND_ON"), kOff("STND_OFF");
  keys->push_back(IsStandOn() ? kOn.hash : kOff.hash);
}

void kxPlayer_StandStyle::EvalCpuDistance(zokxVector<uint32_t>* keys) const {
  kxAppendCpuDistanceKeys(GetEnemyDistance(), keys);
}
