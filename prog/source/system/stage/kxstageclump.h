#pragma once
// The visible objects of a stage, placed by the placements of its
// information record: a clump holder (a static model group, or a tree or
// grass clump) and a stage animation (replayed after a random wait when the
// placement asks). Objects whose placement asks for it fade out while the
// camera of screen 0 is inside them: the alpha moves by 0.2 a drawn frame,
// so the fade takes five frames each way.

#include <cstdint>

#include "effects/zokxshaderconstants.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

class kxAdvBaseAnm;
class kxStageBaseClump;
class zokxClump;
struct kxStagePlacement;

// The placing transform of a placement: the world matrix of its coordinate
// (identity when the name is empty or the coordinate is missing).
zokxMatrix44 kxStagePlacementMatrix(const kxStagePlacement& placement);

// The camera fade of one clump's models: each model's alpha steps toward 0
// while the sphere of radius 150 around the camera touches one of its mesh
// boxes and toward 1 otherwise; alpha 1 draws opaque, below 1 translucent.
// `root` (null: none) is applied to the boxes after the model's own
// translation, as stage animations place their clumps.
void kxStageFadeModels(zokxClump* clump, const zokxMatrix44* root, int32_t fadeMode, const zokxVector3& camera);

class kxStageClump : public zokxStlAllocator {
 public:
  static constexpr float kFadeRadius = 150.0f;
  static constexpr float kFadeStep = 0.2f;

  kxStageClump() = default;
  ~kxStageClump() override;
  kxStageClump(const kxStageClump&) = delete;
  kxStageClump& operator=(const kxStageClump&) = delete;

  // A new placed clump loaded from the clump chunk `name` of `path`, or
  // null.
  virtual kxStageBaseClump* CreateClump(const char* path, const char* name);

  // Name, clump and placement from the placement; without a clump the
  // holder stays empty.
  void Setup(const kxStagePlacement& placement);
  void Ctrl();
  void Draw();

  zokxVector3& GetPosition(zokxVector3& out) const;
  void SetPosition(const zokxVector3& position);
  // Only the rotation part is used.
  void SetRotation(const zokxMatrix44& rotation);
  void SetVisible(int32_t visible);

  int32_t option = 0;
  kxStageBaseClump* clump = nullptr;
  zokxString name;
  zokxDrawEnvParam env;
  int32_t useEnv = 0;
  int32_t fadeMode = 1;
};

// Trees (placement kind 4), grass (kind 5) and dense grass (kind 6).
class kxStageTree : public kxStageClump {
 public:
  kxStageBaseClump* CreateClump(const char* path, const char* name) override;
};
class kxStageGrass : public kxStageClump {
 public:
  kxStageBaseClump* CreateClump(const char* path, const char* name) override;
};
class kxStageGrassHi : public kxStageClump {
 public:
  kxStageBaseClump* CreateClump(const char* path, const char* name) override;
};

class kxStageAnm : public zokxStlAllocator {
 public:
  kxStageAnm() = default;
  ~kxStageAnm() override;
  kxStageAnm(const kxStageAnm&) = delete;
  kxStageAnm& operator=(const kxStageAnm&) = delete;

  // Loads the animation (playing at once only when `active`), places it and
  // draws the first wait of a replayed animation.
  void Setup(const kxStagePlacement& placement, int32_t active);
  void Ctrl();
  void Draw();
  // Steps only on even ticks, at 1/30 s a step.
  void SetHalfRate();
  void SetPlayFlag(int32_t on);
  kxAdvBaseAnm* GetPlayer() const { return anm; }

  int32_t option = 0;
  int32_t playMode = 0;
  int32_t waitMin = 0;  // frames of the running rate
  int32_t waitMax = 0;
  kxAdvBaseAnm* anm = nullptr;
  zokxString name;
  zokxDrawEnvParam env;
  int32_t useEnv = 0;
  int32_t nextWait = 0;
  int32_t waited = 0;
  int32_t playing = 0;
  uint32_t tick = 0;
  int32_t fadeMode = 1;
  int32_t halfRate = 0;

 private:
  bool Replays() const { return playMode == 1 && waitMin < waitMax; }
  void DrawNextWait();
};
