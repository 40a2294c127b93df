#pragma once
// A stage tree: a placed stage clump whose branches sway by themselves.
// Every coordinate whose name contains "eda" is a branch that turns about
// its rest pose by at most 8 degrees about X and 2 about Y, with its own
// random phases; a tree without such coordinates stands still. The clump
// keeps its position and rotation from the first update on; its scale is
// not applied.

#include <cstdint>

#include "kxstagebaseclump.h"
#include "math/zokxmatrix.h"
#include "std/zokxvector.h"

class zokxTransformNode;

class kxTreeBranchNode {
 public:
  static constexpr float kDegreesX = 8.0f;
  static constexpr float kDegreesY = 2.0f;

  virtual ~kxTreeBranchNode() = default;

  zokxTransformNode* target = nullptr;  // not owned
  zokxMatrix44 rest;
  int32_t phaseY = 0;  // degrees, 0-359
  int32_t phaseX = 0;
};

class kxTreeClump : public kxStageBaseClump {
  KX_DECLARE_TYPEINFO()

 public:
  kxTreeClump();
  ~kxTreeClump() override;

  // The clump of chunk `name` (null: any) of `path` and its branches with
  // their rest poses and phases.
  void Load(const char* path, const char* name);
  // Sways every branch, then places the clump; nothing without a clump.
  void Update() override;

  const zokxVector<kxTreeBranchNode*>& GetNodes() const { return nodes_; }

 private:
  zokxVector<kxTreeBranchNode*> nodes_;
};
