#pragma once
// The time-skip look of one fighter: an animated plate and crack effect and
// a field clump from the fighter's effect file.

#include "battle/duelmanager/kxdueltimestopbehavior.h"

class kxAdvBaseAnm;
class kxStageBaseClump;

class kxDuelTimeStopBehaviorTimeSkip : public kxDuelTimeStopBehavior {
 public:
  static constexpr const char* kFile = "data/spc/5zaj01eff1.tgbin";
  static constexpr const char* kPlane = "5zaj01_eff_timestep_plane00_st";
  static constexpr const char* kCrack = "5zaj01_eff_crack00_st";
  static constexpr const char* kField = "5zaj01_eff_timestep_field00";

  ~kxDuelTimeStopBehaviorTimeSkip() override;

  // Loads its own look; the arguments are not used.
  void Begin(const char* file, const char* clumpName) override;
  void End() override;
  void Draw() override;
  void Update() override;
  void SetPosition(const zokxVector3& position) override;
  void SetRotation(const zokxMatrix44& rotation) override;

  kxAdvBaseAnm* plane = nullptr;
  kxAdvBaseAnm* crack = nullptr;
  kxStageBaseClump* field = nullptr;
};
