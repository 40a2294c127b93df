#pragma once
// Stage grass: a placed stage clump whose parts sway by themselves. Every
// model of the clump's first level gives one swaying part (its coordinate),
// with its own random phases; the sway amplitude (degrees about X and Y) is
// the same for every part of the clump, 8 and 2 unless its stage holder
// gives its own. The clump keeps its position and rotation from the first
// update on; its scale is not applied.

#include <cstdint>

#include "kxstagebaseclump.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class zokxTransformNode;

class kxGrassSwayNode {
 public:
  virtual ~kxGrassSwayNode() = default;

  zokxTransformNode* target = nullptr;  // not owned
  zokxMatrix44 rest;
  int32_t phaseX = 0;  // degrees, 0-359
  int32_t phaseY = 0;
  zokxVector2 amplitude{8.0f, 2.0f};  // degrees about X and Y
};

class kxGrassClump : public kxStageBaseClump {
  KX_DECLARE_TYPEINFO()

 public:
  kxGrassClump();
  ~kxGrassClump() override;

  // The clump of chunk `name` (null: any) of `path`, placed once as it
  // stands, and its swaying parts with their rest poses and phases.
  void Load(const char* path, const char* name);
  void SetSwayAmplitude(const zokxVector2& amplitude);
  // Sways every part, then places the clump; nothing without a clump.
  void Update() override;

  const zokxVector<kxGrassSwayNode*>& GetNodes() const { return nodes_; }

 private:
  zokxVector<kxGrassSwayNode*> nodes_;
};
