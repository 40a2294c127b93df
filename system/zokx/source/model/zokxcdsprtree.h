// Builds a spring controller's chains, nodes and shapes from a clump and
// its dynamics chunk. The temporary spring tree mirrors the clump's coord
// hierarchy (coords named with "blur" and everything below them left out);
// a coord with spring parameters under one without starts a chain, and
// every coord below it (down to where other parameters take over) becomes
// a node of the last chain started.
#pragma once

#include <cstdint>

#include "std/zokxvector.h"

class zokxChunk;
class zokxChunkDynamics;
class zokxClump;
class zokxSpringChain;
class zokxSpringCtrl;
class zokxSpringNode;
class zokxTransformNode;

struct zokxSpringParam {
  float damping = 0.0f;
  float lengthStrength = 0.0f;
  float stiffness = 0.0f;
  float follow = 0.0f;
  uint16_t coordIndex = 0xFFFF;
  uint16_t useCount = 0;
};

class zokxSpringTree {
 public:
  // The controller builder the engine installs (zokxSpringCtrl::SetBuilder):
  // rest pose, chains and node flags from the spring records, then the
  // shapes. `dynamics` must be a zokxChunkDynamics (anything else builds
  // nothing).
  static void BuildController(zokxSpringCtrl* ctrl, zokxClump* clump, zokxChunk* dynamics);

  explicit zokxSpringTree(zokxClump* clump);
  ~zokxSpringTree();
  zokxSpringTree(const zokxSpringTree&) = delete;
  zokxSpringTree& operator=(const zokxSpringTree&) = delete;

  // Own parameters of a coord; an index outside the clump only reports.
  void AddSpring(uint16_t coordIndex, float damping, float lengthStrength, float stiffness, float follow);
  // The chains (with their nodes), in the order they were started; the
  // caller owns them.
  zokxSpringChain* Build();

 private:
  struct Node {
    int32_t parent = -1;  // -1: the root (the clump)
    zokxVector<uint32_t> children;
    zokxTransformNode* coord = nullptr;
    zokxSpringNode* spring = nullptr;
    zokxSpringParam* own = nullptr;
    zokxSpringParam* effective = nullptr;
    uint16_t coordIndex = 0;
  };
  template <class F>
  void Walk(const zokxVector<uint32_t>& list, F&& f);

  zokxClump* clump_;
  zokxVector<Node> nodes_;
  zokxVector<uint32_t> roots_;
  zokxSpringChain* head_ = nullptr;
  zokxSpringChain* tail_ = nullptr;
};
