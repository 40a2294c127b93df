#include "battle/duelmanager/kxplayeritemstock.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "zokxrandom.h"

namespace {

bool IsKind(int32_t kind) { return kind == 0 || kind == 1; }

kxDuelObjectManager* Objects() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetObjectManager() : nullptr;
}

}  // namespace

int32_t kxPlayerItemStock::GetCount(int32_t kind) const { return IsKind(kind) ? counts_[kind] : -1; }

int32_t kxPlayerItemStock::GetFlag(int32_t kind) const { return IsKind(kind) ? flags_[kind] : 0; }

void kxPlayerItemStock::Reset() {
  counts_[0] = 0;
  counts_[1] = 1;
  if (kxDuelObjectManager* objects = Objects()) objects->Reallocate();
}

void kxPlayerItemStock::ResetCounts() {
  counts_[0] = 0;
  counts_[1] = 1;
  flags_[0] = flags_[1] = 0;
}

void kxPlayerItemStock::SetKindActive(int32_t kind) {
  if (!IsKind(kind)) return;
  counts_[kind] = kind == 1 ? 1 : 0;
  if (kxDuelObjectManager* objects = Objects()) objects->ResetKind(kind);
}

int32_t kxPlayerItemStock::Add(int32_t kind) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr) return 0;
  const int32_t result = objects->ReserveItem(kind, -1);
  if (result != 0) ++counts_[kind];
  return result;
}

int32_t kxPlayerItemStock::Place(int32_t kind, const zokxVector3& position) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr) return 0;
  const int32_t result = objects->PickUp(kind, position, -1);
  if (result != 0 && ++counts_[kind] >= objects->GetCapacity(kind)) objects->ShowStockFull(kind, position);
  return result;
}

int32_t kxPlayerItemStock::CanPlace(int32_t kind) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr) return 0;
  int32_t index = -1;
  if (objects->FindNearest(kind, zokxVector3(0.0f, 0.0f, 0.0f), &index) == 0) return 0;
  zokxVector3 position;
  if (objects->GetItemPosition(kind, index, &position) == 0) return 0;
  const int32_t result = objects->RemoveInReach(kind, position, index);
  if (result != 0) ++counts_[kind];
  return result;
}

bool kxPlayerItemStock::IsFull(int32_t kind) const {
  const kxDuelObjectManager* objects = Objects();
  return IsKind(kind) && objects != nullptr && counts_[kind] >= objects->GetCapacity(kind);
}

void kxPlayerItemStock::Mark(int32_t kind) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr) return;
  objects->EnableKind(kind);
  flags_[kind] = 1;
}

int32_t kxPlayerItemStock::Transfer(int32_t kind, kxPlayerItemStock* other) {
  if (!IsKind(kind) || other == nullptr || counts_[kind] <= 0) return 0;
  ++other->counts_[kind];
  --counts_[kind];
  return 1;
}

int32_t kxPlayerItemStock::Use(int32_t kind, const zokxVector3& position, int32_t facing) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr || counts_[kind] <= 0) return 0;
  const int32_t result = objects->ThrowFrom(kind, position, facing);
  if (result != 0) --counts_[kind];
  return result;
}

int32_t kxPlayerItemStock::Drop(int32_t kind, const zokxVector3& position) {
  kxDuelObjectManager* objects = Objects();
  if (!IsKind(kind) || objects == nullptr || counts_[kind] <= 0) return 0;
  zokxVector3 place;
  if (objects->FindFreePlace(kind, position, &place) == 0 || objects->IsPlaceFree(kind, place) == 0) return 0;
  if (objects->PutItem(kind, place) == 0) return 0;
  --counts_[kind];
  return 1;
}

int32_t kxPlayerItemStock::Scatter(int32_t kind, const zokxVector3& position, int32_t forward) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (!IsKind(kind) || duel == nullptr || counts_[kind] <= 0) return 0;
  kxDuelManager::Vec3 f, side, up;
  if (duel->GetDuelBasis(&f, &side, &up) == 0) return 0;
  if (forward == 0) f = kxDuelManager::Vec3{-f.x, -f.y, -f.z};
  bool thrown = false;
  while (counts_[kind] > 0) {
    // A 31-bit draw spread over [-pi/6, pi/6), turned about the vertical.
    const float angle = static_cast<float>(zokxRandom()) * 4.876394e-10f - 0.5235988f;
    const float c = std::cos(angle), s = std::sin(angle);
    const zokxVector3 direction(f.x * c - f.y * s, f.x * s + f.y * c, f.z);
    if (duel->GetObjectManager().Throw(kind, position, direction) == 0) return 0;
    --counts_[kind];
    thrown = true;
  }
  return thrown ? 1 : 0;
}
