#pragma once
// The Stand WIJ02 of the fighter QIJ (character id 70), the second bomb
// Stand on the WIJ base. It adds a guard point of its own: a sphere
// ("4WIJ02::m_guardPointHitSphere") that its animations switch on with
// "ME_GUARDPOINTHIT_ON" (the event's shape, placed again every frame) and
// off with "ME_GUARDPOINTHIT_OFF"; an object made while the pending number
// is 11 belongs to the guard and goes out (phase 1) when the guard ends.
// The guard also ends with any contact of the sphere, when its object is
// gone, when the Stand leaves "Out", when it enters "NoDisp" outside the
// owner's super attack, and with the round. After a placement with pending
// number n (not 0) the bomb fires phase n - 1; only first bombs end when
// the owner goes down.

#include <cstdint>

#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/param/kxmotionevent.h"

class kxStand_4_WIJ02 : public kxStand_4_WIJ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 70;
  static constexpr int32_t kGuardNumber = 11;

  explicit kxStand_4_WIJ02(kxCharacterManager& manager) : kxStand_4_WIJ_Base(manager) {}
  kxStand_4_WIJ02() = default;
  ~kxStand_4_WIJ02() override;

  void UpdateBookPages(int32_t arg) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_GUARDPOINTHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_GUARDPOINTHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void Ctrl() override;
  void ResetStatusForRound() override;
  void RegisterActions(kxPlayer* opponent) override;
  void CreateHitShapes(int32_t side) override;
  void DestroyHitShapes() override;
  void OnEnterNoDisp(zokxString previous) override;
  void OnLeaveOut(zokxString next) override;
  void TakeSkillObject(int32_t number, kxGameObjectSkill* object) override;

  // A contact of the guard sphere: the guard-point reaction, then the guard
  // ends.
  void OnGuardSphereContact(kxCollisionContact* contact);
  // The sphere off; the guard object (while it exists) fires phase 1.
  void ClearGuard();
  bool IsGuardOn() const { return guardSphere.IsEnabled(0); }

  kxGameObjAttachSet guardSphere;
  // The shape of the last "ME_GUARDPOINTHIT_ON", placed on every frame.
  kxMotionEventRecord guardRecord{};
  int32_t guardObject = -1;
};
