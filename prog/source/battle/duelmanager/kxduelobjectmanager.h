#pragma once
// The duel items that lie on the stage: two kinds, each a small pool of
// items that appear on the stage, are picked up by a fighter walking over
// them, are thrown back from a fighter's stock, fly, fall and land. Each
// item shows itself through effects and announces pick-up, spawn, stock-full
// and throw with sounds. Kind 0 appears by itself every few seconds; kind 1
// only comes into play from the fighters' stocks. Battle directions hide
// and show the items.
//
// Positions have the two horizontal components first and the height third;
// the stage floor is height 0. Kind 2 is the callers' "no item": every
// operation refuses it (0, or -1 for the two counting queries).

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxvector.h"

class kxDuelManager;

struct kxDuelItem {
  enum State : int32_t { kFree = 0, kLying = 1, kTaken = 2, kFlying = 3 };
  int32_t bodyHandle = -1;
  int32_t markerHandle = -1;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxVector3 direction{1.0f, 0.0f, 0.0f};
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float velocityZ = 0.0f;
  int32_t state = kFree;
};

struct kxDuelItemKind {
  static constexpr int32_t kNoEffect = 5;
  int32_t enabled = 0;
  zokxVector<kxDuelItem> items;
  int32_t spawnedCount = 0;
  int32_t capacity = 0;
  float pickupRadius = 100.0f;
  int32_t spawnInterval = 0;  // seconds; 0 never spawns by itself
  float throwSpeedX = 24.0f;
  float throwSpeedY = 24.0f;
  float throwLift = 16.0f;
  float gravity = 1.0f;
  float damping = 0.93f;
  int32_t bodyEffect = kNoEffect;
  int32_t markerEffect = kNoEffect;
  int32_t pickupEffect = kNoEffect;
  int32_t fullEffect = kNoEffect;  // kNoEffect: no stock-full presentation
  int32_t spawnEffect = kNoEffect;
};

class kxDuelObjectManager {
 public:
  static constexpr int32_t kKinds = 2;
  static constexpr int32_t kNoKind = 2;
  static constexpr float kAreaRadius = 650.0f;
  // Sounds of the presentations.
  static constexpr int32_t kSoundSpawn = 4166;
  static constexpr int32_t kSoundPickUpKind0 = 4167;
  static constexpr int32_t kSoundPickUpKind1 = 52;
  static constexpr int32_t kSoundStockFull = 4168;
  static constexpr int32_t kSoundThrow = 86;

  kxDuelObjectManager();
  virtual ~kxDuelObjectManager();

  // The duel whose judge, clocks and axis the items read.
  void SetOwner(kxDuelManager* owner) { owner_ = owner; }

  // Every item effect stopped and both kinds back to their empty values
  // (round resets, the situation finish, the battle end).
  void Reset();
  // The duel's item kinds: kind 0 three items appearing every 10 seconds,
  // kind 1 two items held by the fighters.
  void Setup();
  // Both pools rebuilt at their capacity: kind 0 free, kind 1 taken.
  void Reallocate();
  void ResetKind(int32_t kind);
  void SetArea(const zokxVector3& centre, float radius);
  void EnableKind(int32_t kind);
  void HideAll();
  void ShowAll();

  int32_t GetCapacity(int32_t kind) const;
  float GetPickupRadius(int32_t kind) const;
  int32_t GetItemPosition(int32_t kind, int32_t index, zokxVector3* out) const;
  int32_t IsInReach(int32_t kind, const zokxVector3& position, int32_t index, bool needVisible) const;
  // Index -1: any item of the kind.
  int32_t CanPickUp(int32_t kind, const zokxVector3& position, int32_t index) const;
  int32_t PickUp(int32_t kind, const zokxVector3& position, int32_t index);
  int32_t RemoveInReach(int32_t kind, const zokxVector3& position, int32_t index);
  // Index -1: the first free item.
  int32_t ReserveItem(int32_t kind, int32_t index);
  int32_t FindNearest(int32_t kind, const zokxVector3& position, int32_t* outIndex) const;
  // Throws along the duel axis (facing 0: against it).
  int32_t ThrowFrom(int32_t kind, const zokxVector3& position, int32_t facing);
  int32_t Throw(int32_t kind, const zokxVector3& position, const zokxVector3& direction);
  int32_t ShowStockFull(int32_t kind, const zokxVector3& position);
  // The item placement of a dropped item: a free place near `position`
  // (kept inside the item area, moved off any lying item of the kind it
  // would overlap; 0 when the area has no room there), whether a place is
  // inside the area and clear of lying items, and a held item of the kind
  // put lying there with its effects (0 when none is held or it cannot be
  // shown).
  int32_t FindFreePlace(int32_t kind, const zokxVector3& position, zokxVector3* out) const;
  int32_t IsPlaceFree(int32_t kind, const zokxVector3& place) const;
  int32_t PutItem(int32_t kind, const zokxVector3& place);
  // The per-frame step of the duel manager's update: spawning, flight and
  // effect placement.
  void Update();

  const kxDuelItemKind& GetKind(int32_t kind) const { return kinds_[kind & 1]; }
  bool AreItemsVisible() const { return itemsVisible_ != 0; }
  const zokxVector3& GetAreaCentre() const { return areaCentre_; }
  float GetAreaRadius() const { return areaRadius_; }

 private:
  kxDuelItemKind* Enabled(int32_t kind);
  const kxDuelItemKind* Enabled(int32_t kind) const;
  void StopEffects(kxDuelItem& item);
  void StopKindEffects(kxDuelItemKind& k);
  void FillItems(int32_t kind);
  int32_t FindInReach(int32_t kind, const zokxVector3& position, int32_t index, bool needVisible) const;
  int32_t Spawn(int32_t kind);
  void Fly(const kxDuelItemKind& k, kxDuelItem& item);
  int32_t PlayEffect(int32_t effectId, const zokxVector3& position) const;

  kxDuelManager* owner_ = nullptr;
  kxDuelItemKind kinds_[kKinds];
  zokxVector3 areaCentre_{0.0f, 0.0f, 0.0f};
  float areaRadius_ = kAreaRadius;
  int32_t itemsVisible_ = 1;
};
