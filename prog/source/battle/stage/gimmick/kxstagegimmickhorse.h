#pragma once
// The gimmick of the second Morvanto stage: a horse waits at the start of
// a route; once booted from the switch area by the stone it runs a cut-in
// under the gimmick camera, then runs the route, and its box hits each
// fighter it touches once per run. A danger symbol of seven capsules marks
// the path. The route's following, its trigger and its round reset are the
// run's own handlers; until they are registered the horse waits in
// "Idling". Everything it reads comes from the stage's gimmick file.

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickHorse : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd02a.tgbin";
  // The route's mount point of the horse.
  static constexpr const char* kMountNode = "ecmn_dmy001";
  static constexpr int32_t kRunSound = 12294;
  static constexpr int32_t kCapsuleCount = 7;

  explicit kxStageGimmickHorse(kxGameObjectContainerInterface& container);
  ~kxStageGimmickHorse() override;

  // The route, the horse, the danger symbol, the stone and the switch (when
  // the stage has "gim_switch"), the box, the states ("Idling").
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;

  // Queues the stage's hit from the box's contacts on each side not hit yet
  // this run, against the route's mount point's forward direction.
  void ApplyDamage();

  kxStateManager& GetStates() { return states_; }
  const kxStateManager& GetStates() const { return states_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  const kxStageGimmickDangerArea& GetDangerSymbol() const { return symbol_; }
  int32_t HasSwitch() const { return hasSwitch_; }
  int32_t IsSoundPaused() const { return soundPaused_; }
  // The direction a hit of the horse goes: the mount point's -y axis.
  zokxVector3 GetHitDirection() const;

 private:
  void EnterIdling(zokxString);
  void EnterStartDemoWait(zokxString);
  void EnterStartDemo(zokxString);
  void EnterDriving(zokxString);
  void StopRunSound(int32_t fadeFrames);

  kxStateManager states_;
  kxStageGimmickAnm route_;
  kxStageGimmickAnm model_;
  kxStageGimmickAnm stone_;
  kxStageGimmickAreaMarker switch_;
  kxStageGimmickDangerArea symbol_;
  kxStageGimmickStrike strike_;
  zokxVector3 placement_{0.0f, 0.0f, 0.0f};
  int32_t hasSwitch_ = 0;
  int32_t soundPaused_ = 0;
};
