// The character's collision shapes as they follow its model each update:
// attack shapes opened by attack motion events, three body shapes at the
// named coordinates of its parameter row, the body capsule from the hips to
// the neck, the guard-point and guard-response shapes of guard events; and
// the operations on body shapes by coordinate name.

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionevent.h"
#include "database/kxplayerparam.h"
#include "model/zokxclump.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// The parameter row's body-shape records: a 32-character coordinate name
// and the sizes a and b.
constexpr size_t kBodyRecordOffset[3] = {168, 208, 248};
constexpr size_t kBodyHeightOffset = 156;
constexpr size_t kCapsuleRadiusOffset = 164;

constexpr int32_t kGuardPointKind = 101;     // "ME_GUARDPOINTHIT_ON"
constexpr int32_t kGuardResponseKind = 241;  // "ME_GUARDRESPONSEHIT_ON"

const uint8_t* RowBytes(const kxPlayerParamRow* row) { return reinterpret_cast<const uint8_t*>(row); }

int32_t RowInt(const kxPlayerParamRow* row, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, RowBytes(row) + offset, sizeof v);
  return v;
}

// The name of body record i, read within its 32-byte field.
void BodyName(const kxPlayerParamRow* row, int32_t i, char (&out)[33]) {
  std::memcpy(out, RowBytes(row) + kBodyRecordOffset[i], 32);
  out[32] = '\0';
}

bool IsAttackShapeKind(int32_t kind) { return kind == 32 || kind == 34 || kind == 36 || kind == 38 || kind == 40; }

// Whether an event's time has come: its frame (9998 counts as 0) at the
// model time.
bool IsTimeReached(int32_t frame, int32_t time) {
  if (frame == kxMotionEventFrameSpecial1) frame = 0;
  return static_cast<uint32_t>(frame) * 3000u / 30u <= static_cast<uint32_t>(time);
}

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace

void kxCharacterBase::UpdateCollisionShapes() {
  UpdateBodyShapes();
  UpdateBodyCapsule();
  UpdateGuardPointShapes();
  UpdateGuardResponseShapes();
  UpdateAttackShapes();
}

// ---- Attack and guard shapes.

void kxCharacterBase::UpdateAttackShapes() {
  if (motionSets_[motionSetIndex_].rows == nullptr) return;
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row != nullptr) PlaceAttackShapes(attackShapes_, row->events, row->eventCount);
}

void kxCharacterBase::UpdateGuardPointShapes() {
  if (motionSets_[motionSetIndex_].rows == nullptr) return;
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row != nullptr) PlaceEventShapes(guardPointShapes_, row->events, row->eventCount, kGuardPointKind);
}

void kxCharacterBase::UpdateGuardResponseShapes() {
  if (motionSets_[motionSetIndex_].rows == nullptr) return;
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row != nullptr) PlaceEventShapes(guardResponseShapes_, row->events, row->eventCount, kGuardResponseKind);
}

void kxCharacterBase::PlaceAttackShapes(kxGameObjAttachSet& set, const kxMotionEventRecord* events, int32_t count) {
  if (model_ == nullptr || events == nullptr) return;
  const int32_t time = model_->GetTime();
  zokxVector3 facing = facingShown_;
  const float length = facing.Length();
  if (length > 0.0f) facing.Set(facing.x / length, facing.y / length, facing.z / length);
  // Placed again on every update whether fired or not; a later event of
  // the same shape overwrites an earlier one.
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionEventRecord& e = events[i];
    if (!IsTimeReached(e.frame, time) || !TestEventCondition(e.requiredFlags, e.excludedFlags) ||
        !IsAttackShapeKind(e.kind))
      continue;
    const int32_t index = (e.kind - 32) / 2;
    const float k = static_cast<float>(e.a3);
    zokxVector3 offset(facingShown_.x * k, facingShown_.y * k, static_cast<float>(e.a4));
    zokxVector3 motion(0.0f, 0.0f, 0.0f);
    GetExtraOffset(&motion, e.value);
    offset.Set(offset.x + motion.x, offset.y + motion.y, offset.z + motion.z);

    // A common coordinate name takes the model's own four-character prefix.
    char name[33];
    std::memcpy(name, e.text, 32);
    name[32] = '\0';
    const char* clumpName =
        model_->clump != nullptr && model_->clump->entry != nullptr ? model_->clump->entry->GetName() : nullptr;
    if (std::strncmp(name, "1cmn", 4) == 0 && clumpName != nullptr && std::strlen(clumpName) >= 4)
      std::memcpy(name, clumpName, 4);
    zokxVector3 position(0.0f, 0.0f, 0.0f);
    if (!HasModelPosition(&position, name)) position.Set(0.0f, 0.0f, 0.0f);
    position.Set(position.x + offset.x, position.y + offset.y, position.z + offset.z);

    float x = static_cast<float>(e.a0), y = static_cast<float>(e.a2), z = static_cast<float>(e.a1);
    OnAttackShapePlaced(index, x, y, z);
    set.PlaceAlong(index, position, facing, zokxVector3(x, y, z));
  }
}

void kxCharacterBase::PlaceEventShapes(kxGameObjAttachSet& set, const kxMotionEventRecord* events, int32_t count,
                                       int32_t kind) {
  if (model_ == nullptr || events == nullptr) return;
  const int32_t time = model_->GetTime();
  zokxVector3 facing = facingShown_;
  const float length = facing.Length();
  if (length > 0.0f) facing.Set(facing.x / length, facing.y / length, facing.z / length);
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionEventRecord& e = events[i];
    if (!IsTimeReached(e.frame, time) || !TestEventCondition(e.requiredFlags, e.excludedFlags) || e.kind != kind)
      continue;
    const float k = static_cast<float>(e.a3);
    char name[33];
    std::memcpy(name, e.text, 32);
    name[32] = '\0';
    zokxVector3 position(0.0f, 0.0f, 0.0f);
    model_->GetModelPosition(position, name, 0);
    position.Set(position.x + facingShown_.x * k, position.y + facingShown_.y * k,
                 position.z + static_cast<float>(e.a4));
    set.SetOffsetFactors(0, 0.0f, 0.0f, 0.0f);
    set.PlaceAlong(0, position, facing,
                   zokxVector3(static_cast<float>(e.a0), static_cast<float>(e.a2), static_cast<float>(e.a1)));
  }
}

// ---- Body shapes.

void kxCharacterBase::UpdateBodyShapes() {
  bodyShapeCount_ = 3;
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return;
  zokxVector3 positions[3];
  for (int32_t i = 0; i < 3; ++i) {
    char name[33];
    BodyName(row, i, name);
    if (!GetCoordPosition(&positions[i], name)) {
      // A missing coordinate parks the shape high above the character.
      const zokxVector3& p = GetPositionRef();
      positions[i].Set(p.x, p.y, 3000.0f);
    }
  }
  zokxVector3 f(facingShown_.x, facingShown_.y, 0.0f);
  const float length = f.Length();
  if (!(length > 0.0f)) return;
  f.Set(f.x / length, f.y / length, 0.0f);
  const zokxVector3 u(0.0f, 0.0f, 1.0f);
  zokxVector3 s = Cross(u, f);
  if (IsModelFlipped()) s.Set(-s.x, -s.y, s.z);
  for (int32_t i = 0; i < 3; ++i) bodyShapes_.PlaceOnAxesNoExtents(i, positions[i], f, s, u);
  bodyShapes_.Disable(3);
  bodyShapes_.Disable(4);
}

int32_t kxCharacterBase::FindBodyShape(const char* name) const {
  if (name == nullptr || name[0] == '\0') return -1;
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return -2;
  for (int32_t i = 0; i < 3; ++i) {
    char own[33];
    BodyName(row, i, own);
    if (std::strcmp(own, name) == 0) return i;
  }
  return -2;
}

void kxCharacterBase::EnableBodyShape(const char* name) {
  if (bodyShapesLocked_ != 0) return;
  const int32_t i = FindBodyShape(name);
  if (i == -1) {
    for (int32_t n = 0; n < bodyShapeCount_; ++n) bodyShapes_.Enable(n);
  } else {
    bodyShapes_.Enable(i >= 0 ? i : 0);
  }
}

void kxCharacterBase::SelectHurtShapeSet(const char* name) {
  if (bodyShapesLocked_ != 0) return;
  const int32_t i = FindBodyShape(name);
  if (i == -1) {
    for (int32_t n = 0; n < bodyShapeCount_; ++n) bodyShapes_.Enable(n);
    return;
  }
  if (i < 0 || i >= bodyShapeCount_) return;
  for (int32_t n = 0; n < bodyShapeCount_; ++n) {
    if (n == i) {
      bodyShapes_.Enable(n);
    } else {
      bodyShapes_.Disable(n);
    }
  }
}

void kxCharacterBase::DisableBodyShape(const char* name) {
  const int32_t i = FindBodyShape(name);
  if (i == -1) {
    bodyShapes_.DisableAll();
  } else {
    bodyShapes_.Disable(i >= 0 ? i : 0);
  }
}

void kxCharacterBase::ResetBodyShapeSize(const char* name) {
  bodyShapeName_.clear();
  const kxPlayerParamRow* row = GetCharaParam();
  const int32_t i = FindBodyShape(name);
  if (row == nullptr || i == -2) return;
  for (int32_t n = 0; n < 3; ++n) {
    if (i >= 0 && n != i) continue;
    const float a = static_cast<float>(RowInt(row, kBodyRecordOffset[n] + 32));
    const float b = static_cast<float>(RowInt(row, kBodyRecordOffset[n] + 36));
    bodyShapes_.SetHalfExtents(n, a, a, b);
  }
}

void kxCharacterBase::SetBodyShapeOffsets(const char* name) { SetBodyShapeOffsetsTo(0.0f, 0.0f, 0.0f, name); }

void kxCharacterBase::SetBodyShapeOffsetsTo(float x, float y, float z, const char* name) {
  const int32_t i = FindBodyShape(name);
  if (i == -2) return;
  for (int32_t n = 0; n < 3; ++n)
    if (i < 0 || n == i) bodyShapes_.SetOffsetFactors(n, x, y, z);
}

void kxCharacterBase::SetBodyShapeSizeTo(float a, float b, float c, const char* name) {
  const int32_t i = FindBodyShape(name);
  if (i == -2) return;
  for (int32_t n = 0; n < 3; ++n)
    if (i < 0 || n == i) bodyShapes_.SetHalfExtents(n, a, c, b);
}

bool kxCharacterBase::GetBodyShapeExtent(float* bottom, float* top) const {
  bool any = false;
  float low = FLT_MAX, high = -FLT_MAX;
  for (int32_t i = 0; i < bodyShapeCount_; ++i) {
    if (!bodyShapes_.IsEnabled(i)) continue;
    const zokxVector3* p = bodyShapes_.GetShapePosition(i);
    if (p == nullptr) continue;
    float x = 0.0f, y = 0.0f, h = 0.0f;
    bodyShapes_.GetShapeSize(i, x, y, h);
    if (p->z - h < low) low = p->z - h;
    if (p->z + h > high) high = p->z + h;
    any = true;
  }
  if (!any) return false;
  if (bottom != nullptr) *bottom = low;
  if (top != nullptr) *top = high;
  return true;
}

float kxCharacterBase::GetBodyShapeSizeA() const {
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(RowInt(row, kBodyRecordOffset[0] + 32)) : 0.0f;
}

// ---- Body capsule.

float kxCharacterBase::ComputeBodyCapsule(float* radius, zokxVector3* top, zokxVector3* bottom) const {
  const kxPlayerParamRow* row = GetCharaParam();
  if (radius != nullptr) *radius = row != nullptr ? static_cast<float>(RowInt(row, kCapsuleRadiusOffset)) : 0.0f;
  zokxVector3 low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
  if (groundState_ != kInAir) {
    GetCoordPosition(&low, "trall");
    const float lift = (row != nullptr ? static_cast<float>(RowInt(row, kBodyHeightOffset)) : 0.0f) * 0.4f;
    low.Set(low.x + up_.x * lift, low.y + up_.y * lift, low.z + up_.z * lift);
  } else {
    GetCoordPosition(&low, "spine");
  }
  GetCoordPosition(&high, "neck");
  high.z -= 20.0f;
  const float rise = high.z - low.z > 30.0f ? high.z - low.z : 30.0f;
  high.Set(low.x, low.y, low.z + rise);
  if (top != nullptr) *top = high;
  if (bottom != nullptr) *bottom = low;
  return high.z;
}

void kxCharacterBase::UpdateBodyCapsule() {
  bodyCapsuleDirty_ = 1;
  float radius = 0.0f;
  zokxVector3 top, bottom;
  ComputeBodyCapsule(&radius, &top, &bottom);
  bodyCapsule_.SetSegment(0, bottom, top, radius);
}

void kxCharacterBase::UpdateBodyCapsuleRadius() {
  const kxPlayerParamRow* row = GetCharaParam();
  float radius = row != nullptr ? static_cast<float>(RowInt(row, kCapsuleRadiusOffset)) : 0.0f;
  if (capsuleRadiusOverrideOn_ != 0) radius = capsuleRadiusOverride_;
  zokxVector3 a, b;
  bodyCapsule_.GetEnds(0, a, b);
  bodyCapsule_.SetSegment(0, a, b, radius);
}

void kxCharacterBase::InitBodyCapsuleRadius() {
  const kxPlayerParamRow* row = GetCharaParam();
  bodyCapsule_.SetRadius(0, row != nullptr ? static_cast<float>(RowInt(row, kCapsuleRadiusOffset)) : 0.0f);
}

float kxCharacterBase::GetBodyCapsuleRadius() const {
  const BVCapsule* capsule = bodyCapsule_.Get(0);
  return capsule != nullptr ? capsule->GetRadius() : 0.0f;
}

zokxVector3* kxCharacterBase::GetBodyCapsulePoint(zokxVector3* out, int32_t skip) const {
  if (out == nullptr) return out;
  *out = skip != 0 ? zokxVector3(0.0f, 0.0f, 0.0f) : bodyCapsule_.GetCentre(0);
  return out;
}

void kxCharacterBase::GetBodyCapsuleEnds(zokxVector3* a, zokxVector3* b) const {
  zokxVector3 ea, eb;
  bodyCapsule_.GetEnds(0, ea, eb);
  if (a != nullptr) *a = ea;
  if (b != nullptr) *b = eb;
}

bool kxCharacterBase::DisableCollision() {
  const bool any = bodyShapes_.IsAnyEnabled() || bodyCapsule_.IsAnyEnabled() || attackShapes_.IsAnyEnabled() ||
                   guardPointShapes_.IsAnyEnabled() || guardResponseShapes_.IsAnyEnabled();
  bodyShapes_.DisableAll();
  bodyCapsule_.DisableAll();
  attackShapes_.DisableAll();
  guardPointShapes_.DisableAll();
  guardResponseShapes_.DisableAll();
  return any;
}

void kxCharacterBase::PlayCoordEffect(const char* name) {
  if (name != nullptr && name[0] != '\0') return;
  static const char* const kCoordEffectNames[] = {"DEF", "MOT_EV", "ME_ADD_1"};
  for (const char* effect : kCoordEffectNames) effects_.StopByKey(kxCharacterEffect::KeyOf(effect), 0);
}

void kxCharacterBase::SetPartVariant(const char* name) {
  if (partVariantLock_ != 0) return;
  std::snprintf(partVariant_, sizeof(partVariant_), "%s", name != nullptr ? name : "");
}
