#pragma once
// The Stand JUW (id 51, model "5juw01") of the fighter of id 20. Outside
// Zovidad a plain Stand floating closer beside its owner (30 ahead instead
// of 60). While its owner's Zovidad runs it shows the owner's own body (a
// copy made at set-up from the motion rows of "5zuj02prm"), stands at the
// Zovidad placement ("ReqDefaultOfsX/Y/Z"), falls with its owner, ignores
// the appearance events and refuses to ask for the owner's stand rush.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxGameObjDraw;
class kxPlayer_5_ZUJ;

class kxStand_5_JUW : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kOwnerBodyParams = "5zuj02";
  // The motion-row set the owner's body plays from on the Stand.
  static constexpr int32_t kOwnerBodyMotionSet = 2;

  explicit kxStand_5_JUW(kxCharacterManager& manager);
  kxStand_5_JUW();
  ~kxStand_5_JUW() override;

  // The owner's side of the set-up, after the Stand's own: the owner-body
  // rows and model, the saved placements and the Zovidad placement.
  void SetupZovidadBody();
  void StartZovidadBody();
  void EndZovidadBody();
  kxPlayer_5_ZUJ* GetZujOwner() const { return m_zujOwner; }
  kxGameObjDraw* GetOwnerBodyModel() const { return m_ownerBodyModel; }
  kxGameObjDraw* GetOwnStandModel() const { return m_ownStandModel; }
  bool IsOwnerZovidad() const;

  float GetSpeedRate() const override;
  void UpdateBookPages(int32_t arg) override;
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void SetOwner(kxPlayer* player) override;
  void SyncIdleAnimation(int32_t useSetAnm) override;
  int32_t StartStandRush() override;
  void OnEnterNut(zokxString previous) override;
  void OnLeaveSpecialMove(zokxString next) override;
  int32_t UpdateDmg(int32_t argument) override;
  // The Stand's attacks close its half of its owner's slow watch.
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;

  int32_t m_isZovidadBody = 0;
  int32_t m_slowWatch = 1;
  kxStandOffset savedStandOffset;
  kxStandOffset savedNoStandOffset;
  kxStandOffset zovidadOffset;

 private:
  void Construct();
  void LoadOwnerBodyParams();

  kxPlayer_5_ZUJ* m_zujOwner = nullptr;
  kxGameObjDraw* m_ownerBodyModel = nullptr;
  kxGameObjDraw* m_ownStandModel = nullptr;
};
