#pragma once
// The gimmick of the first Yekcastle stage: a fighter knocked down in the
// switch area starts the chandelier under the gimmick camera; it swings
// while three banners announce the fall and a danger spot blinks below,
// then falls onto the spot, and a fighter it touches on the way down takes
// the stage's gimmick damage (each side at most once a round). After the
// fall it stays down, and nothing of it draws, until the round ends.
// Everything it reads comes from the stage's gimmick file (kFile).

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

class kxUiObject;
struct kxStageGimmickSetup;

class kxStageGimmickChandelier : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd01a.tgbin";
  static constexpr const char* kModelName = "sd01a_chandelier01_001";
  static constexpr int32_t kBannerCount = 3;
  // A fighter closer than this to the switch (across the floor) may start
  // the chandelier.
  static constexpr float kTriggerRange = 500.0f;
  // The chandelier's animations by index.
  enum Anm : int32_t { kIdle = 0, kStart = 1, kSwing = 2, kFall = 3 };

  explicit kxStageGimmickChandelier(kxGameObjectContainerInterface& container);
  ~kxStageGimmickChandelier() override;

  // Loads the chandelier, the switch and the danger spot from the stage's
  // gimmick file, registers the states ("STANDBY" at once) and makes the
  // falling chandelier's collision box at the record's position.
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  // Back to "STANDBY" (the chandelier up again), the box off, the banners
  // reset and hidden; then the base's round end.
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  const kxStateManager& GetStates() const { return states_; }
  const kxStageGimmickAnm& GetChandelier() const { return chandelier_; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  int32_t GetBannerIndex() const { return bannerIndex_; }

 private:
  void RegisterStates();
  void StepBanners();
  void StartBanner(int32_t index);
  void StopParticles();

  void EnterStandby(zokxString);
  void EnterDemoWait(zokxString);
  void EnterDemo(zokxString);
  void EnterActive(zokxString);
  void EnterAction(zokxString);
  int32_t UpdateStandby(int32_t);
  int32_t UpdateDemoWait(int32_t);
  int32_t UpdateDemo(int32_t);
  int32_t UpdateActive(int32_t);
  int32_t UpdateAction(int32_t);

  kxStateManager states_;
  kxStageGimmickAnm chandelier_;
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  kxStageGimmickAreaMarker switch_;
  kxStageGimmickDangerArea danger_;
  kxStageGimmickStrike strike_;
  // The banner sequence: the banner playing and its index (-1 when done).
  kxUiObject* banner_ = nullptr;
  int32_t bannerIndex_ = -1;
  int32_t firstCatch_ = 1;
};
