#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"

#include <cmath>

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsNut, "kxPlAct_SnailsNut", kxPlAct_Nut);

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kOneDegree = kPi / 180.0f;

}  // namespace

kxPlAct_SnailsNut::kxPlAct_SnailsNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority) {
  nutAnm = kAnm;
  // The snail has neither a turn nor a loop animation.
  turnAnm = 0;
  loopAnm = 0;
}

void kxPlAct_SnailsNut::OnEnterTurn(zokxString) {
  turnStart = turnSweep = 0.0f;
  zokxVector3 axis;
  if (owner == nullptr || !kxPlayer::GetDuelAxis(axis)) return;
  const zokxVector3 from = owner->GetFacingTarget();
  const float sign = owner->GetFacing() != 0 ? 1.0f : -1.0f;
  turnStart = std::atan2(from.y, from.x);
  float sweep = std::atan2(axis.y * sign, axis.x * sign) - turnStart;
  // The facing word gives the sense of the rotation; the sweep is at least
  // one degree.
  const float sense = owner->GetFacing() != 0 ? 1.0f : -1.0f;
  while (sweep * sense < 0.0f) sweep += 2.0f * kPi * sense;
  while (sweep * sense > 2.0f * kPi) sweep -= 2.0f * kPi * sense;
  if (std::fabs(sweep) < kOneDegree) sweep = kOneDegree * sense;
  turnSweep = sweep;
}

int32_t kxPlAct_SnailsNut::UpdateTurn(int32_t) {
  if (owner == nullptr) return 1;
  const int32_t frames = stateManager.GetFrameCount();
  float weight = kTurnWeightPerFrame * static_cast<float>(frames);
  if (weight > 1.0f) weight = 1.0f;
  const float angle = turnStart + turnSweep * weight;
  const zokxVector3 direction(std::cos(angle), std::sin(angle), 0.0f);
  owner->SetDirection(direction, false);
  owner->SetSubDirection(direction);
  if (frames > kTurnFrames) RequestState(kxActStateNut);
  return 1;
}
