#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"

#include <cmath>
#include <cstdlib>

#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM02, "kxPlAct_3_JUQ_SPM02", kxPlAct_SPM_SLE);

float kxPlAct_3_JUQ_SPM02::moveRate = 1.0f;
int32_t kxPlAct_3_JUQ_SPM02::moveCountDefault = 0;
int32_t kxPlAct_3_JUQ_SPM02::moveCountPowerUp = 0;

namespace {
constexpr int32_t kJuqFiredEvent = 18;
constexpr int32_t kJuqSteerButton = 9;
}  // namespace

kxPlAct_3_JUQ_SPM02::kxPlAct_3_JUQ_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority), juq(IsKindOf<kxPlayer_3_JUQ>(owner)) {}

void kxPlAct_3_JUQ_SPM02::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_SLE::Begin(previousId, previous);
  released = 0;
  speed = 0.0f;
  facingSide = owner != nullptr ? owner->GetFacing() : 0;
  previousCode = kNeutralCode;
  steering = zokxVector3(0.0f, 0.0f, 0.0f);
  projectileId = -1;
  cpuStep = 0;
  cpuCode = kNeutralCode;
  frames = 0;
  movesLeft = juq != nullptr && juq->powerUp != 0 ? moveCountPowerUp : moveCountDefault;
  // Nothing to steer with: released at once.
  if (movesLeft <= 0) released = 1;
}

void kxPlAct_3_JUQ_SPM02::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_SLE::End(nextId, next);
  if (juq != nullptr) juq->powerUp = 0;
}

bool kxPlAct_3_JUQ_SPM02::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kJuqFiredEvent && owner != nullptr) {
    const int32_t last = owner->GetLastSkillObjectId();
    if (const kxGameObjectSkill* shot = FindSkillObject(last))
      if (shot->GetSkillIdHash() == kHashA || shot->GetSkillIdHash() == kHashB) projectileId = last;
  }
  return kxPlAct_SPM_SLE::OnMotionEvent(kind, parameter);
}

bool kxPlAct_3_JUQ_SPM02::Steer(int32_t code) {
  if (released != 0 || code == previousCode || movesLeft <= 0) return false;
  previousCode = code;
  // Up for 64, 128, 256; down for 1, 2, 4; sideways for 1, 8, 64 one way
  // and 4, 32, 256 the other, mirrored by the facing side.
  float up = 0.0f, side = 0.0f;
  if (code == 64 || code == 128 || code == 256) up = 1.0f;
  if (code == 1 || code == 2 || code == 4) up = -1.0f;
  if (code == 1 || code == 8 || code == 64) side = -1.0f;
  if (code == 4 || code == 32 || code == 256) side = 1.0f;
  if (facingSide != 0) side = -side;
  steering = zokxVector3(0.0f, side, up);
  const float length = std::sqrt(side * side + up * up);
  if (length > 0.0f) steering = zokxVector3(0.0f, side / length, up / length);
  if (--movesLeft <= 0) released = 1;
  return true;
}

int32_t kxPlAct_3_JUQ_SPM02::AimCode(const zokxVector3& shot, const zokxVector3& target, int32_t facing) {
  const float dz = target.z - shot.z, dy = target.y - shot.y;
  const int32_t vertical = dz > kCpuAimSlack ? 1 : dz < -kCpuAimSlack ? -1 : 0;
  int32_t side = dy > kCpuAimSlack ? 1 : dy < -kCpuAimSlack ? -1 : 0;
  // The code's sideways part is mirrored by the facing side (see Steer).
  if (facing != 0) side = -side;
  static constexpr int32_t kCodes[3][3] = {{1, 2, 4}, {8, kNeutralCode, 32}, {64, 128, 256}};
  return kCodes[vertical + 1][side + 1];
}

bool kxPlAct_3_JUQ_SPM02::Ctrl() {
  if (!kxPlAct_SPM_SLE::Ctrl()) return false;
  if (owner == nullptr) return true;
  kxGameObjectSkill* shot = projectileId >= 0 ? FindSkillObject(projectileId) : nullptr;
  const bool cpu = owner->IsCpuActive() != 0;
  ++frames;
  if (cpu) {
    // The schedule's turn that is due aims from where the shot is now.
    if (cpuStep < kCpuSteps && frames >= kCpuStepFrames[cpuStep]) {
      ++cpuStep;
      if (shot != nullptr && owner->GetEnemy() != nullptr)
        cpuCode = AimCode(shot->GetPositionRef(), owner->GetEnemy()->GetPositionRef(), facingSide);
    }
  } else if (!owner->GetInput().TestButton(kJuqSteerButton)) {
    released = 1;
  }
  // A projectile the other side took over is left alone.
  if (shot != nullptr && shot->side == owner->GetSide()) {
    if (speed <= 0.0f) speed = shot->velocity.Length();
    const zokxString& state = GetCurrentStateName();
    if ((state == kStateStart || state == kStateLoop) && released == 0)
      Steer(cpu ? cpuCode : owner->GetInput().GetDirection());
    const float length = shot->velocity.Length();
    if (speed > 0.0f && length > 0.0f) {
      const zokxVector3 v(shot->velocity.x / length * moveRate + steering.x,
                          shot->velocity.y / length * moveRate + steering.y,
                          shot->velocity.z / length * moveRate + steering.z);
      const float l = v.Length();
      if (l > 0.0f) shot->velocity = zokxVector3(v.x / l * speed, v.y / l * speed, v.z / l * speed);
    }
  }
  // The computer lets go once its last turn is taken.
  if (cpu && cpuStep >= kCpuSteps) released = 1;
  if (GetCurrentStateName() == kStateLoop && (released != 0 || movesLeft <= 0 || shot == nullptr))
    ChangeState(kStateEnd);
  return true;
}

bool kxPlAct_3_JUQ_SPM02::ReadParameters(const cmnXmlElement* element) {
  if (const char* t = kxSpmData::FindText(element, "moveRate")) moveRate = static_cast<float>(std::atof(t));
  if (const char* t = kxSpmData::FindText(element, "moveCountDefault")) moveCountDefault = std::atoi(t);
  if (const char* t = kxSpmData::FindText(element, "moveCountPowerUp")) moveCountPowerUp = std::atoi(t);
  return kxPlAct_SPM_SLE::ReadParameters(element);
}
