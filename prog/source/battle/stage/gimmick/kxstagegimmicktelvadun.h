#pragma once
// The gimmick of the Tavelora stage: a flying reel casts its hook onto one
// of five danger spots; the spot blinks while the hook flies, and a fighter
// touching the hook when it strikes takes the stage's gimmick damage. Two
// bystanders play an entrance first; then a switch area shows on the floor,
// and a fighter knocked down inside it boots the gimmick: a cut-in under
// the gimmick camera, then the first cast, and a new cast after each pause.
// Everything it reads comes from the stage's gimmick file (kFile).

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickbooted.h"
#include "battle/stage/gimmick/kxstagegimmicknoticetimer.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickTelvaDun : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd05b.tgbin";
  static constexpr int32_t kSpotCount = 5;
  static constexpr int32_t kBannerCount = 4;
  // The reel's phases.
  enum Reel : int32_t { kReelIdle = 0, kReelCutIn = 1, kReelFlying = 3, kReelStrike = 4, kReelDone = 5 };

  explicit kxStageGimmickTelvaDun(kxGameObjectContainerInterface& container);
  ~kxStageGimmickTelvaDun() override;

  // Loads the spots, the switch, the bystanders and the reel from the
  // stage's gimmick file, registers the states ("BootReady" first) and
  // makes the hook's collision box.
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  // Reel, bystanders and spots back to their start, the switch hidden,
  // "BootReady".
  void OnRoundBegin() override;
  // The same (with the hook's box off) unless the entrance still runs;
  // then the base's round end and every banner hidden.
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;

  int32_t GetSpot() const { return spot_; }
  const zokxVector3& GetSpotPosition(int32_t i) const { return spots_[i < 0 || i >= kSpotCount ? 0 : i].position; }
  int32_t GetReelState() const { return reelState_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  const kxStageGimmickDangerArea& GetSpotArea(int32_t i) const { return spots_[i < 0 || i >= kSpotCount ? 0 : i].area; }

 private:
  struct Bystander {
    kxStageGimmickAnm anm;
    int32_t state = 0;
    int32_t frames = 0;
    int32_t doneTicks = 0;
    bool IsDone() const;
  };
  struct Spot {
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    kxStageGimmickDangerArea area;
  };

  void ResetAll();
  void RegisterStates();
  void SetReelState(int32_t state);
  void StepReel();
  void StepBystanders();
  // The countdown's notices: banners 0 to 2 with their voices.
  static void ShowCueNotice(void* self, int32_t notice);
  bool IsCastFinished() const;
  void ChooseSpot();
  // Stops the reel's and the cut-in's particle effects.
  void StopReelParticles();

  // States.
  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  void EnterNotice(zokxString);
  int32_t UpdateBootReady(int32_t);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateReady(int32_t);
  int32_t UpdateNotice(int32_t);

  kxStageGimmickAnm reel_;
  kxStageGimmickAnm cutIn_;
  int32_t reelState_ = kReelIdle;
  int32_t reelFrames_ = 0;
  zokxVector3 hook_{0.0f, 0.0f, 0.0f};
  zokxVector3 hookVelocity_{0.0f, 0.0f, 0.0f};
  zokxVector3 target_{0.0f, 0.0f, 0.0f};
  int32_t cameraFrames_ = 0;
  int32_t cameraRunning_ = 0;
  kxStageGimmickNoticeTimer cues_;
  Bystander bystanders_[2];
  Spot spots_[kSpotCount];
  int32_t spot_ = 0;
  kxStageGimmickStrike strike_;
};
