#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spm_02_ready.h"

#include <cmath>

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_SPM_02_Ready, "kxPlAct_5_JOQ_SPM_02_Ready", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_SPM_02_Shoot, "kxPlAct_5_JOQ_SPM_02_Shoot", kxPlAct_5_JOQ_SPM_02_Ready);

namespace {

constexpr const char* kDirectionKeys[kxPlAct_5_JOQ_SPM_02_Ready::kDirections] = {
    "shootDir_F", "shootDir_B", "shootDir_L", "shootDir_R", "shootDir_U", "shootDir_D"};
// 45 degrees in 1/65536 turns.
constexpr int32_t kEighthTurn = 8192;
constexpr double kTurn = 6.283185307179586;

}  // namespace

kxPlAct_5_JOQ_SPM_02_Ready::kxPlAct_5_JOQ_SPM_02_Ready(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_SPM_02_Ready::~kxPlAct_5_JOQ_SPM_02_Ready() = default;

int32_t kxPlAct_5_JOQ_SPM_02_Ready::BulletTypeOfButton(int32_t button) {
  switch (button) {
    case kButtonLight: return 3;
    case kButtonMedium: return 1;
    case kButtonHeavy: return 2;
    default: return 0;
  }
}

int32_t kxPlAct_5_JOQ_SPM_02_Ready::AngleUnits(float cosine) {
  const double c = cosine > 1.0f ? 1.0 : (cosine < -1.0f ? -1.0 : static_cast<double>(cosine));
  return static_cast<int32_t>(std::lround(std::acos(c) * 65536.0 / kTurn));
}

int32_t kxPlAct_5_JOQ_SPM_02_Ready::SelectShootDirection() {
  if (joq == nullptr) return kForward;
  zokxVector3 origin = joq->GetPositionRef();
  origin.z += 0.6f * joq->GetBodyHeight();
  int32_t button = GetButton();
  if (joq->IsCpuActive() != 0) {
    const kxCpuSequencer* cpu = joq->GetCpu();
    button = cpu != nullptr ? cpu->GetStrengthCode() : 0;
  }
  kxPlayer_5_JOQ::BulletRecord record;
  record.bulletType = BulletTypeOfButton(button);
  const zokxVector3 aim = joq->GetAimPoint(origin, record);
  zokxVector3 d(aim.x - origin.x, aim.y - origin.y, aim.z - origin.z);
  const float length = d.Length();
  if (length == 0.0f) return kForward;
  d = zokxVector3(d.x / length, d.y / length, d.z / length);
  if (aim.z >= origin.z + 40.0f && AngleUnits(d.z) <= kEighthTurn) return kUp;
  if (aim.z <= origin.z + 5.0f && AngleUnits(-d.z) <= kEighthTurn) return kDown;
  zokxVector3 h(d.x, d.y, 0.0f);
  const float flat = h.Length();
  if (flat > 0.0f) h = zokxVector3(h.x / flat, h.y / flat, 0.0f);
  const zokxVector3 facing = joq->GetFacingTarget();
  const int32_t units = AngleUnits(facing.x * h.x + facing.y * h.y + facing.z * h.z);
  const double degrees = static_cast<double>(units) * 360.0 / 65536.0;
  if (degrees <= 45.0) return kForward;
  if (degrees > 135.0) return kBack;
  const float c = facing.x * h.y - facing.y * h.x;
  if (joq->GetFacing() == 0) return c >= 0.0f ? kRight : kLeft;
  return c < 0.0f ? kRight : kLeft;
}

void kxPlAct_5_JOQ_SPM_02_Ready::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  selectedDirection = SelectShootDirection();
  SetStartAnimationId(directionAnimations[selectedDirection]);
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

bool kxPlAct_5_JOQ_SPM_02_Ready::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  for (int32_t k = 0; k < kDirections; ++k)
    kxSpmData::ReadAnimationId(element, kDirectionKeys[k], &directionAnimations[k]);
  return true;
}
