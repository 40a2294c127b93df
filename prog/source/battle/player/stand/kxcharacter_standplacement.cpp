// Where a Stand stands: its spot at an offset from the owner (one offset
// while it is out, another while it is in), the eased return to that spot
// after it was away, and the smooth offset changes its animations ask for.
//
// Returns and transitions weight their start by (fraction left) raised to
// kEaseExponent: the Stand leaves its start quickly and slows down as it
// nears the end, which it reaches exactly when no frames are left.

#include <climits>
#include <cmath>
#include <cstring>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"

namespace {

float Clamp01(float t) { return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t; }

zokxVector3 Blend(const zokxVector3& a, const zokxVector3& b, float w) {
  // a × (1 − w) + b × w
  return zokxVector3(a.x * (1.0f - w) + b.x * w, a.y * (1.0f - w) + b.y * w, a.z * (1.0f - w) + b.z * w);
}

// A count rounded up to a whole number; outside the 32-bit range the most
// negative 32-bit integer.
int32_t CeilToInt(float value) {
  const double up = std::ceil(static_cast<double>(value));
  if (!(up >= static_cast<double>(INT_MIN) && up <= static_cast<double>(INT_MAX))) return INT_MIN;
  return static_cast<int32_t>(up);
}

}  // namespace

// ---- Follow position ----

const kxStandOffset& kxCharacter_Stand::GetActiveOffset(float* scale) const {
  const int32_t side = owner != nullptr ? owner->GetSide() : -1;
  if (kxBattleDirectionManager::IsDirectionKind(4, side) || kxBattleDirectionManager::IsDirectionKind(6, side)) {
    if (scale != nullptr) *scale = 1.0f;
    return noStandOffset;
  }
  const kxStandOffset& record = IsOwnerStandOut() ? standOffset : noStandOffset;
  if (scale != nullptr) *scale = record.currentScale;
  return record;
}

zokxVector3* kxCharacter_Stand::GetFollowPosition(zokxVector3* out) {
  if (out == nullptr) return out;
  if (owner == nullptr) {
    *out = GetPositionRef();
    SetModelScale(1.0f);
    return out;
  }
  zokxVector3 base = owner->GetPositionRef();
  if (kxGame::BothPlayersReady()) base = owner->GetSnapshot(kxGame::IsEvenDuelFrame() ? 1 : 0).position;
  float scale = 1.0f;
  const kxStandOffset& record = GetActiveOffset(&scale);
  const zokxVector3& d = owner->GetFacingShown();
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis) || (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)) axis = d;
  // The axis turned a quarter about the vertical.
  const zokxVector3 side(-axis.y, axis.x, axis.z);
  const zokxVector3& o = record.current;
  *out = zokxVector3(base.x + d.x * o.x + side.x * o.y, base.y + d.y * o.x + side.y * o.y,
                     base.z + d.z * o.x + side.z * o.y + o.z);
  SetModelScale(scale);
  return out;
}

// ---- Return motion ----

void kxCharacter_Stand::SetReturnFrames(int32_t frames) {
  const int32_t n =
      static_cast<int32_t>(static_cast<float>(kxActionFrameRate()) * static_cast<float>(frames) * (1.0f / 30.0f));
  returnTotal = returnRemaining = n;
  returnRemainingF = static_cast<float>(n);
}

void kxCharacter_Stand::StepReturnTimer() {
  if (returnTotal != 0 && returnTotal == returnRemaining) returnStart = GetPositionRef();
  returnRemainingF -= GetSpeedRate();
  returnRemaining = CeilToInt(returnRemainingF);
}

void kxCharacter_Stand::SnapToOwner(int32_t force) {
  if (force == 0 && (linked == 0 || follow == 0 || IsOwnerInStandRush())) return;
  if (owner == nullptr) return;
  zokxVector3 target;
  GetFollowPosition(&target);
  if (returnRemaining > 0 && returnTotal != 0) {
    const float t = Clamp01(static_cast<float>(returnRemaining) / static_cast<float>(returnTotal));
    const float w = std::pow(t, kEaseExponent);
    target = Blend(target, returnStart, w);
  }
  SetPosition(target);
  SetGroundPosition(target);
  const zokxVector3 facing = owner->GetFacingShown();
  SetDirection(facing, false);
  SetSubDirection(facing);
  placedThisFrame = 1;
}

void kxCharacter_Stand::ReturnToOwnerIfDone(int32_t force) {
  if (force == 0 && (linked == 0 || follow == 0 || IsOwnerInStandRush())) return;
  SetReturnFrames(0);
  SnapToOwner(force);
}

// ---- Offset transitions ----

void kxCharacter_Stand::StepOffset(kxStandOffset& o, bool halfFrameRefinement) {
  if (o.total <= 0 || o.remaining < 0) return;
  float t;
  if (halfFrameRefinement) {
    const float k = static_cast<float>(kxActionFrameRate()) / 30.0f;
    const int32_t whole = static_cast<int32_t>(static_cast<float>(o.total) * k);
    int32_t h = static_cast<int32_t>(static_cast<float>(o.remaining) * k);
    if (kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) h = h + 1 < whole ? h + 1 : whole;
    t = whole > 0 ? Clamp01(static_cast<float>(h) / static_cast<float>(whole)) : 0.0f;
  } else {
    t = Clamp01(static_cast<float>(o.remaining) / static_cast<float>(o.total));
  }
  const float w = std::pow(t, kEaseExponent);
  o.current = Blend(o.target, o.start, w);
  o.currentScale = (o.startScale - o.targetScale) * w + o.targetScale;
  if (kxGame::IsOddDuelFrame()) o.remaining -= 1;
}

void kxCharacter_Stand::StepOffsetTransitions() {
  StepOffset(standOffset, true);
  StepOffset(noStandOffset, false);
}

void kxCharacter_Stand::CtrlMove() {
  kxPlayer::CtrlMove();
  StepOffsetTransitions();
}

void kxCharacter_Stand::RestoreDefaultOffsets() {
  standOffset = standOffsetDefault;
  noStandOffset = noStandOffsetDefault;
}

kxStandOffset* kxCharacter_Stand::OffsetOfEvent(const kxMotionEventRecord* event, const kxStandOffset** defaults) {
  if (event == nullptr) return nullptr;
  // The mode text, read within its field.
  char mode[sizeof event->text + 1];
  const size_t length = strnlen(event->text, sizeof event->text);
  std::memcpy(mode, event->text, length);
  mode[length] = '\0';
  if (std::strcmp(mode, "STAND_MODE") == 0) {
    *defaults = &standOffsetDefault;
    return &standOffset;
  }
  if (std::strcmp(mode, "NO_STAND_MODE") == 0) {
    *defaults = &noStandOffsetDefault;
    return &noStandOffset;
  }
  return nullptr;
}

void kxStandOffset::StartTransition(const zokxVector3& to, float scale, int32_t frames) {
  target = to;
  targetScale = scale;
  start = current;
  startScale = currentScale;
  if (frames > 0) {
    total = remaining = frames;
  } else {
    current = to;
    currentScale = scale;
    total = remaining = -1;
  }
}

// The mode in the text, x, y, z in the first three parameters, the frame
// count in the fourth and the scale in the value.
int32_t kxCharacter_Stand::OnME_STAND_OFFSET_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const kxStandOffset* defaults = nullptr;
  kxStandOffset* record = OffsetOfEvent(event, &defaults);
  if (record == nullptr) return 0;
  const float scale = event->value >= 0.0f ? event->value : 1.1f;
  record->StartTransition(
      zokxVector3(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2)), scale,
      event->a3);
  return 1;
}

// The mode in the text and the frame count in the first parameter.
int32_t kxCharacter_Stand::OnME_STAND_OFFSET_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const kxStandOffset* defaults = nullptr;
  kxStandOffset* record = OffsetOfEvent(event, &defaults);
  if (record == nullptr) return 0;
  record->StartTransition(defaults->current, defaults->currentScale, event->a0);
  return 1;
}
