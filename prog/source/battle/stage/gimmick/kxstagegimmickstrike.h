#pragma once
// The striking part of a stage gimmick (a hook, a falling chandelier): an
// oriented collision box in the gimmicks' group that tests the fighters'
// damage groups, the contacts it collected this frame (only while the
// battle is in play), and the hit it queues from them: the stage's hit
// record, once per side and strike (the gimmick's hit counts), on the
// damage receiver of each contacted fighter.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxvector.h"

class BVObb;
class kxPlayer;
class kxStageGimmick;
struct kxCollisionContact;

class kxStageGimmickStrike {
 public:
  // The gimmicks' collision group, and the fighters' damage groups (side 0,
  // side 1) the box tests.
  static constexpr int32_t kGimmickGroup = 67;
  static constexpr int32_t kDamageGroup[2] = {4, 5};

  struct Contact {
    int32_t side = -1;
    zokxVector3 point{0.0f, 0.0f, 0.0f};
  };

  kxStageGimmickStrike() = default;
  // Unregisters and deletes the box.
  ~kxStageGimmickStrike();
  kxStageGimmickStrike(const kxStageGimmickStrike&) = delete;
  kxStageGimmickStrike& operator=(const kxStageGimmickStrike&) = delete;

  // The box of `owner` with those half extents at `centre`, registered and
  // disabled (a box made earlier stays).
  void Create(kxStageGimmick* owner, const zokxVector3& half, const zokxVector3& centre);
  void SetEnabled(int32_t on);
  // The box's centre with identity axes.
  void Place(const zokxVector3& centre);
  // The box's centre and axes.
  void Place(const zokxVector3& centre, const zokxVector3& x, const zokxVector3& y, const zokxVector3& z);
  BVObb* GetBox() const { return box_; }

  // The box's contact: kept while the battle is in play and the other side
  // is the damage shape of a fighter not exempt from the gimmicks.
  void Collect(const kxCollisionContact& contact);
  bool HasContacts() const { return !contacts.empty(); }
  // Queues the stage's hit on every contacted side whose hit count is 0
  // (raising it): with a damage row the hit goes along `direction` (the
  // fighter's facing reversed when null) from the contact point. Then the
  // contacts and the fighter hit last are cleared.
  void ApplyDamage(kxStageGimmick& owner, const zokxVector3* direction);
  void Clear();

  zokxVector<Contact> contacts;
  // The fighter the last queued hit went to this frame.
  kxPlayer* hitLast = nullptr;
  // The hit stop of a queued hit with a damage row; below 0 the record's.
  int32_t hitStop = -1;

 private:
  static void OnContact(void* self, kxCollisionContact* contact);
  BVObb* box_ = nullptr;
};
