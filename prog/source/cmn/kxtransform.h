#pragma once
// Transform helpers of coordinate nodes (characters, cutscene props).

#include "model/zokxtransformnode.h"

class kxTransform {
 public:
  // The product of the scale factors (each node's `value`) from the node up
  // its parent chain; 1 for null. The walk stops after the engine's longest
  // chain, so a looped chain cannot hang it.
  static float GetWorldScale(const zokxTransformNode* node) {
    float scale = 1.0f;
    for (uint32_t depth = 0; node != nullptr && depth <= zokxTransformNode::kMaxChain; ++depth, node = node->parent)
      scale *= node->value;
    return scale;
  }
};
