#pragma once
// The common time-stop look: a plate clump (drawn before the camera) and a
// smoke clump, both from the common effect file.

#include "battle/duelmanager/kxdueltimestopbehavior.h"

class kxStageBaseClump;
class zokxClump;

// Every model of a clump draws under `drawKind`; the number of models.
int32_t kxSetClumpDrawKind(zokxClump* clump, uint8_t drawKind);

class kxDuelTimeStopBehaviorDefault : public kxDuelTimeStopBehavior {
 public:
  static constexpr const char* kSmokeFile = "data/effect/ecmn.tgbin";
  static constexpr const char* kSmokeClump = "ecmn_timestop_smoke00";
  // The draw setting the plate's models take: the layer of the plate pass.
  static constexpr uint8_t kPlateDrawKind = 26;

  ~kxDuelTimeStopBehaviorDefault() override;

  // Loads the plate clump and the smoke clump; every model of the plate
  // draws in the plate pass.
  void Begin(const char* file, const char* clumpName) override;
  void End() override;
  void Draw() override;
  void Update() override;
  void SetPosition(const zokxVector3& position) override;
  void SetRotation(const zokxMatrix44& rotation) override;

  kxStageBaseClump* plate = nullptr;
  kxStageBaseClump* smoke = nullptr;
};
