#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_yoj_spm11.h"

#include <algorithm>
#include <cmath>

#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_YOJ_SPM11, "kxPlAct_4_YOJ_SPM11", kxPlAct_SpecialMove);

kxPlAct_4_YOJ_SPM11::kxPlAct_4_YOJ_SPM11(kxStand_4_YOJ* stand, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(stand, manager, name, priority), yoj(stand) {}

int32_t kxPlAct_4_YOJ_SPM11::ChooseStartAnimation(const kxPlayer& owner, const zokxVector3& standPosition) {
  zokxVector3 toEnemy(0.0f, 0.0f, 0.0f);
  if (owner.GetEnemy() == nullptr || !owner.GetEnemyDirection(toEnemy)) return kNearSideAnm;
  const zokxVector3& at = owner.GetPositionRef();
  const float sx = standPosition.x - at.x, sy = standPosition.y - at.y;
  const float dx = toEnemy.x, dy = toEnemy.y;
  if (sx == 0.0f && sy == 0.0f) return kNearSideAnm;
  // Only the sign of the dot product counts: no need to normalise.
  return dx * sx + dy * sy >= 0.0f ? kNearSideAnm : kFarSideAnm;
}

void kxPlAct_4_YOJ_SPM11::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (yoj != nullptr && yoj->GetOwner() != nullptr)
    SetStartAnimationId(ChooseStartAnimation(*yoj->GetOwner(), yoj->GetPositionRef()));
  kxPlAct_SpecialMove::Begin(previousId, previous);
  active = 1;
  length = kLength;
  counter = kStartCounter;
  if (yoj == nullptr) return;
  yoj->PlayCoordEffect("");
  yoj->DisconnectFromOwner();
}

bool kxPlAct_4_YOJ_SPM11::Ctrl() {
  const bool result = kxPlAct_SpecialMove::Ctrl();
  if (active != 0) Slide();
  return result;
}

void kxPlAct_4_YOJ_SPM11::Slide() {
  if (yoj == nullptr) return;
  if (counter > length) {
    --counter;  // the two waiting frames
    return;
  }
  const zokxVector3 target = yoj->GetHomePosition();
  if (counter == length) startPosition = yoj->GetPositionRef();
  --counter;
  zokxVector3 at = target;
  if (counter > 0) {
    const float w = std::pow(std::clamp(static_cast<float>(counter) / static_cast<float>(length), 0.0f, 1.0f),
                             kxCharacter_Stand::kEaseExponent);
    at.Set(target.x + (startPosition.x - target.x) * w, target.y + (startPosition.y - target.y) * w,
           target.z + (startPosition.z - target.z) * w);
  } else {
    active = 0;
  }
  yoj->SetPosition(at);
  const zokxVector3 facing = yoj->GetFacingTarget();
  yoj->SetDirection(facing, true);
  yoj->SetSubDirection(facing);
}
