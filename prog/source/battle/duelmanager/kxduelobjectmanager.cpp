#include "battle/duelmanager/kxduelobjectmanager.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "effects/zokxeffectmanager.h"
#include "sound/kxsndsys.h"
#include "zokxrandom.h"

namespace {

float HorizontalDistanceSq(const zokxVector3& a, const zokxVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

void PlaySound(int32_t soundId, const zokxVector3& position) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(soundId, position);
}

}  // namespace

kxDuelObjectManager::kxDuelObjectManager() { Reset(); }

kxDuelObjectManager::~kxDuelObjectManager() {
  for (kxDuelItemKind& k : kinds_) StopKindEffects(k);
}

int32_t kxDuelObjectManager::PlayEffect(int32_t effectId, const zokxVector3& position) const {
  zokxEffectRequest request;
  request.effectId = effectId;
  request.flags = zokxEffectRequest::kPosition;
  request.position = &position;
  return zokxEffectManager::GetInstance()->Play(request);
}

void kxDuelObjectManager::StopEffects(kxDuelItem& item) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (int32_t* handle : {&item.bodyHandle, &item.markerHandle}) {
    if (*handle == -1) continue;
    effects->Stop(*handle, 0, 0);
    *handle = -1;
  }
}

void kxDuelObjectManager::StopKindEffects(kxDuelItemKind& k) {
  for (kxDuelItem& item : k.items) StopEffects(item);
}

void kxDuelObjectManager::Reset() {
  for (int32_t i = 0; i < kKinds; ++i) {
    StopKindEffects(kinds_[i]);
    kinds_[i] = kxDuelItemKind{};
    if (i == 1) kinds_[i].gravity = 2.5f;
  }
  areaCentre_ = zokxVector3(0.0f, 0.0f, 0.0f);
  areaRadius_ = kAreaRadius;
  itemsVisible_ = 1;
}

void kxDuelObjectManager::Setup() {
  Reset();
  kxDuelItemKind& k0 = kinds_[0];
  k0.capacity = 3;
  k0.spawnInterval = 10;
  k0.bodyEffect = 88;
  k0.markerEffect = 91;
  k0.pickupEffect = 90;
  k0.fullEffect = 92;
  k0.spawnEffect = 89;
  kxDuelItemKind& k1 = kinds_[1];
  k1.capacity = 2;
  k1.spawnInterval = 0;
  k1.gravity = 2.5f;
  k1.bodyEffect = 137;
  k1.markerEffect = 139;
  k1.pickupEffect = 138;
  k1.fullEffect = kxDuelItemKind::kNoEffect;
  k1.spawnEffect = 139;
  FillItems(0);
  FillItems(1);
}

void kxDuelObjectManager::FillItems(int32_t kind) {
  kxDuelItemKind& k = kinds_[kind];
  k.items.clear();
  if (k.capacity <= 0) return;
  kxDuelItem item;
  // Kind 0 waits to appear; kind 1 starts out of play.
  item.state = kind == 0 ? kxDuelItem::kFree : kxDuelItem::kTaken;
  k.items.assign(static_cast<size_t>(k.capacity), item);
}

void kxDuelObjectManager::Reallocate() {
  for (int32_t i = 0; i < kKinds; ++i) {
    StopKindEffects(kinds_[i]);
    FillItems(i);
  }
}

void kxDuelObjectManager::ResetKind(int32_t kind) {
  if (kind < 0 || kind >= kKinds) return;
  StopKindEffects(kinds_[kind]);
  kinds_[kind].spawnedCount = 0;
  FillItems(kind);
}

void kxDuelObjectManager::SetArea(const zokxVector3& centre, float radius) {
  areaCentre_ = centre;
  areaRadius_ = radius;
}

void kxDuelObjectManager::EnableKind(int32_t kind) {
  if (kind >= 0 && kind < kKinds) kinds_[kind].enabled = 1;
}

void kxDuelObjectManager::HideAll() {
  if (itemsVisible_ == 0) return;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (kxDuelItemKind& k : kinds_) {
    if (k.enabled == 0) continue;
    for (kxDuelItem& item : k.items) {
      effects->SetHidden(item.bodyHandle, true);
      effects->SetHidden(item.markerHandle, true);
    }
  }
  itemsVisible_ = 0;
}

void kxDuelObjectManager::ShowAll() {
  if (itemsVisible_ != 0) return;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (kxDuelItemKind& k : kinds_) {
    if (k.enabled == 0) continue;
    for (kxDuelItem& item : k.items) {
      effects->SetHidden(item.bodyHandle, false);
      effects->SetHidden(item.markerHandle, false);
    }
  }
  itemsVisible_ = 1;
}

kxDuelItemKind* kxDuelObjectManager::Enabled(int32_t kind) {
  return kind >= 0 && kind < kKinds && kinds_[kind].enabled != 0 ? &kinds_[kind] : nullptr;
}

const kxDuelItemKind* kxDuelObjectManager::Enabled(int32_t kind) const {
  return kind >= 0 && kind < kKinds && kinds_[kind].enabled != 0 ? &kinds_[kind] : nullptr;
}

int32_t kxDuelObjectManager::GetCapacity(int32_t kind) const {
  return kind >= 0 && kind < kKinds ? kinds_[kind].capacity : -1;
}

float kxDuelObjectManager::GetPickupRadius(int32_t kind) const {
  return kind >= 0 && kind < kKinds ? kinds_[kind].pickupRadius : -1.0f;
}

int32_t kxDuelObjectManager::GetItemPosition(int32_t kind, int32_t index, zokxVector3* out) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || index < 0 || index >= static_cast<int32_t>(k->items.size()) || out == nullptr) return 0;
  *out = k->items[static_cast<size_t>(index)].position;
  return 1;
}

int32_t kxDuelObjectManager::IsInReach(int32_t kind, const zokxVector3& position, int32_t index,
                                       bool needVisible) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || index < 0 || index >= static_cast<int32_t>(k->items.size())) return 0;
  if (needVisible && itemsVisible_ == 0) return 0;
  // Nothing is picked up outside a round in play or once it is decided.
  if (owner_ == nullptr) return 0;
  const kxDuelJudge& judge = owner_->GetJudge();
  if (!judge.IsActive() || judge.GetRecord(-1).result != kxDuelJudge::kUndecided) return 0;
  const kxDuelItem& item = k->items[static_cast<size_t>(index)];
  if (item.state != kxDuelItem::kLying) return 0;
  return HorizontalDistanceSq(item.position, position) <= k->pickupRadius * k->pickupRadius ? 1 : 0;
}

int32_t kxDuelObjectManager::FindInReach(int32_t kind, const zokxVector3& position, int32_t index,
                                         bool needVisible) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || index >= static_cast<int32_t>(k->items.size())) return -1;
  if (needVisible && itemsVisible_ == 0) return -1;
  if (index >= 0) return IsInReach(kind, position, index, needVisible) != 0 ? index : -1;
  if (index != -1) return -1;
  for (int32_t i = 0; i < static_cast<int32_t>(k->items.size()); ++i)
    if (IsInReach(kind, position, i, needVisible) != 0) return i;
  return -1;
}

int32_t kxDuelObjectManager::CanPickUp(int32_t kind, const zokxVector3& position, int32_t index) const {
  return FindInReach(kind, position, index, true) >= 0 ? 1 : 0;
}

int32_t kxDuelObjectManager::PickUp(int32_t kind, const zokxVector3& position, int32_t index) {
  const int32_t found = FindInReach(kind, position, index, true);
  if (found < 0) return 0;
  kxDuelItemKind& k = kinds_[kind];
  kxDuelItem& item = k.items[static_cast<size_t>(found)];
  if (itemsVisible_ != 0) PlayEffect(k.pickupEffect, item.position);
  StopEffects(item);
  PlaySound(kind == 0 ? kSoundPickUpKind0 : kSoundPickUpKind1, item.position);
  item.state = kxDuelItem::kTaken;
  return 1;
}

int32_t kxDuelObjectManager::RemoveInReach(int32_t kind, const zokxVector3& position, int32_t index) {
  const int32_t found = FindInReach(kind, position, index, false);
  if (found < 0) return 0;
  kxDuelItem& item = kinds_[kind].items[static_cast<size_t>(found)];
  StopEffects(item);
  item.state = kxDuelItem::kTaken;
  return 1;
}

int32_t kxDuelObjectManager::ReserveItem(int32_t kind, int32_t index) {
  kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || index < -1 || index >= static_cast<int32_t>(k->items.size())) return 0;
  if (index >= 0) {
    k->items[static_cast<size_t>(index)].state = kxDuelItem::kTaken;
    return 1;
  }
  for (kxDuelItem& item : k->items) {
    if (item.state != kxDuelItem::kFree) continue;
    item.state = kxDuelItem::kTaken;
    return 1;
  }
  return 0;
}

int32_t kxDuelObjectManager::FindNearest(int32_t kind, const zokxVector3& position, int32_t* outIndex) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr) return 0;
  int32_t best = -1;
  float bestSq = 0.0f;
  for (int32_t i = 0; i < static_cast<int32_t>(k->items.size()); ++i) {
    const kxDuelItem& item = k->items[static_cast<size_t>(i)];
    if (item.state != kxDuelItem::kLying) continue;
    const float sq = HorizontalDistanceSq(item.position, position);
    if (best < 0 || sq < bestSq) {
      best = i;
      bestSq = sq;
    }
  }
  if (best < 0) return 0;
  if (outIndex != nullptr) *outIndex = best;
  return 1;
}

int32_t kxDuelObjectManager::ThrowFrom(int32_t kind, const zokxVector3& position, int32_t facing) {
  zokxVector3 direction(0.0f, 0.0f, 0.0f);
  kxDuelManager::Vec3 axis;
  if (owner_ != nullptr && owner_->GetDuelAxis(&axis) != 0) {
    const float sign = facing != 0 ? 1.0f : -1.0f;
    direction = zokxVector3(axis.x * sign, axis.y * sign, axis.z * sign);
  } else {
    direction = zokxVector3(position.x - areaCentre_.x, position.y - areaCentre_.y, 0.0f);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.0f) direction = zokxVector3(direction.x / length, direction.y / length, 0.0f);
  }
  return Throw(kind, position, direction);
}

int32_t kxDuelObjectManager::Throw(int32_t kind, const zokxVector3& position, const zokxVector3& direction) {
  kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr) return 0;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length == 0.0f) return 0;
  const float dx = direction.x / length, dy = direction.y / length;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (kxDuelItem& item : k->items) {
    if (item.state != kxDuelItem::kTaken) continue;
    const int32_t body = PlayEffect(k->bodyEffect, position);
    if (body == -1) continue;
    if (itemsVisible_ == 0) effects->SetHidden(body, true);
    item.bodyHandle = body;
    item.position = position;
    item.velocityX = dx * k->throwSpeedX;
    item.velocityY = dy * k->throwSpeedY;
    item.velocityZ = k->throwLift;
    item.state = kxDuelItem::kFlying;
    PlaySound(kSoundThrow, position);
    return 1;
  }
  return 0;
}

int32_t kxDuelObjectManager::ShowStockFull(int32_t kind, const zokxVector3& position) {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || k->fullEffect == kxDuelItemKind::kNoEffect) return 0;
  if (itemsVisible_ != 0) PlayEffect(k->fullEffect, position);
  if (kind == 0) PlaySound(kSoundStockFull, position);
  return 1;
}

int32_t kxDuelObjectManager::IsPlaceFree(int32_t kind, const zokxVector3& place) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr) return 0;
  const float limit = areaRadius_ * 0.8f;
  if (HorizontalDistanceSq(place, areaCentre_) > limit * limit) return 0;
  for (const kxDuelItem& item : k->items)
    if (item.state == kxDuelItem::kLying &&
        HorizontalDistanceSq(item.position, place) < k->pickupRadius * k->pickupRadius)
      return 0;
  return 1;
}

int32_t kxDuelObjectManager::FindFreePlace(int32_t kind, const zokxVector3& position, zokxVector3* out) const {
  const kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr || out == nullptr) return 0;
  // Inside 80% of the area's radius, on the area's floor height.
  const float limit = areaRadius_ * 0.8f;
  zokxVector3 place(position.x, position.y, areaCentre_.z);
  const float dx = place.x - areaCentre_.x, dy = place.y - areaCentre_.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > limit) {
    place.x = areaCentre_.x + dx * limit / distance;
    place.y = areaCentre_.y + dy * limit / distance;
  }
  // A place on a lying item is tried again at the pick-up radius towards
  // the centre, then away from it, then at the sides.
  if (IsPlaceFree(kind, place) != 0) {
    *out = place;
    return 1;
  }
  const float length = std::sqrt((place.x - areaCentre_.x) * (place.x - areaCentre_.x) +
                                 (place.y - areaCentre_.y) * (place.y - areaCentre_.y));
  const float ux = length > 0.0f ? (areaCentre_.x - place.x) / length : 1.0f;
  const float uy = length > 0.0f ? (areaCentre_.y - place.y) / length : 0.0f;
  const float step = k->pickupRadius;
  const float offsets[4][2] = {{ux, uy}, {-ux, -uy}, {-uy, ux}, {uy, -ux}};
  for (const auto& o : offsets) {
    const zokxVector3 candidate(place.x + o[0] * step, place.y + o[1] * step, place.z);
    if (IsPlaceFree(kind, candidate) != 0) {
      *out = candidate;
      return 1;
    }
  }
  return 0;
}

int32_t kxDuelObjectManager::PutItem(int32_t kind, const zokxVector3& place) {
  kxDuelItemKind* k = Enabled(kind);
  if (k == nullptr) return 0;
  for (kxDuelItem& item : k->items) {
    if (item.state != kxDuelItem::kTaken) continue;
    const int32_t body = PlayEffect(k->bodyEffect, place);
    if (body == -1) return 0;
    item.bodyHandle = body;
    item.markerHandle = PlayEffect(k->markerEffect, place);
    if (itemsVisible_ == 0) {
      zokxEffectManager* effects = zokxEffectManager::GetInstance();
      effects->SetHidden(item.bodyHandle, true);
      effects->SetHidden(item.markerHandle, true);
    }
    item.position = place;
    item.direction = zokxVector3(1.0f, 0.0f, 0.0f);
    item.velocityX = item.velocityY = item.velocityZ = 0.0f;
    item.state = kxDuelItem::kLying;
    return 1;
  }
  return 0;
}

int32_t kxDuelObjectManager::Spawn(int32_t kind) {
  kxDuelItemKind& k = kinds_[kind];
  // A uniform point of the square within 80% of the area's radius.
  const float r = areaRadius_ * 0.8f;
  const float u1 = static_cast<float>(zokxRandom());
  const float u2 = static_cast<float>(zokxRandom());
  const zokxVector3 position(areaCentre_.x + u1 * (1.0f / 1073741824.0f) * r - r,
                             areaCentre_.y + u2 * (1.0f / 2147483648.0f) * 2.0f * r - r, areaCentre_.z);
  for (kxDuelItem& item : k.items) {
    if (item.state != kxDuelItem::kFree) continue;
    const int32_t body = PlayEffect(k.bodyEffect, position);
    if (body == -1) return 0;
    item.bodyHandle = body;
    item.markerHandle = PlayEffect(k.markerEffect, position);
    if (itemsVisible_ != 0) {
      PlayEffect(k.spawnEffect, position);
      // The first item of a round appears without a sound.
      if (k.spawnedCount > 0) PlaySound(kSoundSpawn, position);
    } else {
      zokxEffectManager* effects = zokxEffectManager::GetInstance();
      effects->SetHidden(item.bodyHandle, true);
      effects->SetHidden(item.markerHandle, true);
    }
    item.position = position;
    item.direction = zokxVector3(1.0f, 0.0f, 0.0f);
    item.state = kxDuelItem::kLying;
    return 1;
  }
  return 0;
}

void kxDuelObjectManager::Fly(const kxDuelItemKind& k, kxDuelItem& item) {
  const float speed = std::sqrt(item.velocityX * item.velocityX + item.velocityY * item.velocityY);
  if (speed != 0.0f) {
    const float ux = item.velocityX / speed, uy = item.velocityY / speed;
    item.velocityX = ux * speed * k.damping;
    item.velocityY = uy * speed * k.damping;
    item.direction = zokxVector3(ux, uy, 0.0f);
  }
  item.velocityZ -= k.gravity;
  item.position.x += item.velocityX;
  item.position.y += item.velocityY;
  item.position.z += item.velocityZ;
  // Items never leave the stage area: one that flies beyond its edge comes
  // down on the edge.
  const float ox = item.position.x - areaCentre_.x, oy = item.position.y - areaCentre_.y;
  const float offset = std::sqrt(ox * ox + oy * oy);
  if (offset > areaRadius_) {
    item.position.x = areaCentre_.x + ox / offset * areaRadius_;
    item.position.y = areaCentre_.y + oy / offset * areaRadius_;
  }
  if (item.position.z > 0.0f) return;
  item.velocityX = item.velocityY = item.velocityZ = 0.0f;
  item.position.z = 0.0f;
  item.state = kxDuelItem::kLying;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (item.markerHandle != -1) effects->Stop(item.markerHandle, 0, 0);
  item.markerHandle = PlayEffect(k.markerEffect, item.position);
}

void kxDuelObjectManager::Update() {
  if (owner_ != nullptr && owner_->GetTimerManager().GetClock(0) > 1 && !kxBattleDirectionManager::IsDirecting(-1)) {
    const int32_t t = owner_->GetJudge().GetElapsedSeconds();
    for (int32_t i = 0; i < kKinds; ++i) {
      const kxDuelItemKind& k = kinds_[i];
      if (k.enabled == 0 || k.spawnInterval == 0 || k.spawnedCount >= k.capacity ||
          t < k.spawnedCount * k.spawnInterval)
        continue;
      if (Spawn(i) != 0) {
        ++kinds_[i].spawnedCount;
        break;
      }
    }
  }
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (kxDuelItemKind& k : kinds_) {
    if (k.enabled == 0) continue;
    for (kxDuelItem& item : k.items) {
      if (item.state == kxDuelItem::kFlying) Fly(k, item);
      if (item.state != kxDuelItem::kLying && item.state != kxDuelItem::kFlying) continue;
      if (item.bodyHandle != -1) effects->SetPosition(item.bodyHandle, &item.position);
      if (item.markerHandle != -1) effects->SetPosition(item.markerHandle, &item.position);
    }
  }
}
