// The pieces of a spring controller: spring nodes (one per coord of a
// chain), chains (a list of nodes hanging from a root coord, with a free
// tip one bone beyond the last node) and collision shapes (ellipsoids on
// coords). Their step and collision code works on the clump's coords and is
// in model/zokxcdsprnode.cpp.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class zokxTransformNode;
class zokxSpringChain;
class zokxSpringShape;

class zokxSpringNode {
 public:
  // Bits of `flags`.
  static constexpr uint8_t kFlag0 = 0x01;     // cleared by the node flags; the step does not read it
  static constexpr uint8_t kGravity = 0x02;   // clear: no vertical component of the step force
  static constexpr uint8_t kAnchored = 0x04;  // first node of a rooted chain

  // Position = previous position = the coord's world translation; rest
  // matrix = its local matrix; length and rest direction from the bone to
  // the child's coord (or, for the last node, from the parent's coord).
  void InitFromCoord();
  // Sets the four values on this node and every node below it.
  void SetParams(float damping, float lengthStrength, float stiffness, float follow);
  void Integrate(const zokxVector3& force, float floor, float k);
  void ConstrainChild(zokxSpringShape* shapes, uint32_t mode, float k);
  void ConstrainTip(zokxVector3& tip, zokxVector3& scratch, zokxSpringShape* shapes, uint32_t mode, float k);

  zokxMatrix44 restMatrix;
  zokxVector3 restDirection{0, 0, 0};
  zokxVector3 position{0, 0, 0};
  zokxVector3 previousPosition{0, 0, 0};
  zokxVector3 constrainedPosition{0, 0, 0};
  zokxVector3 velocity{0, 0, 0};
  zokxTransformNode* coord = nullptr;
  float length = 0.0f;
  float damping = 1.0f;
  float lengthStrength = 1.0f;
  float stiffness = 0.0f;
  float follow = 0.0f;
  zokxSpringNode* child = nullptr;
  zokxSpringNode* next = nullptr;
  zokxVector<zokxSpringShape*> boundShapes;
  uint8_t flags = kFlag0 | kGravity;

 private:
  // The coord's parent frame: W = parent world × rest matrix, R = the
  // parent world's inverse (rest matrix and identity without a parent).
  void Frames(zokxMatrix44& W, zokxMatrix44& R, zokxVector3* base) const;
  // Writes the bone's rotation (from rest direction r to d) into the coord.
  void ApplyRotation(const zokxMatrix44& W, const zokxMatrix44& R, const zokxVector3& r, const zokxVector3& d,
                     bool needAxis);
};

class zokxSpringChain {
 public:
  virtual ~zokxSpringChain();
  // Every node back on its coord with no velocity; the tip one bone beyond
  // the last node.
  virtual void Reset();
  // Anchors the first node on the root coord, integrates the free nodes and
  // the tip, pushes the tip out of the shapes and above the floor.
  virtual void PreStep(const zokxVector3& force, zokxSpringShape* shapes, float floor, uint32_t mode, float k);
  // Bones back to their length and towards their rest pose, out of the
  // shapes; writes every bone's rotation into its coord.
  virtual void Constrain(zokxSpringShape* shapes, float floor, uint32_t mode, float k);
  // The i-th node, or null.
  zokxSpringNode* GetNode(uint32_t i) const;
  zokxSpringNode* LastNode() const;
  // Appends a node at the end of the list.
  void Append(zokxSpringNode* node);

  zokxVector3 restOffset{0, 0, 0};
  zokxTransformNode* rootCoord = nullptr;
  zokxSpringNode* firstNode = nullptr;
  zokxSpringChain* next = nullptr;
  zokxVector3 tip{0, 0, 0};
  zokxVector3 previousTip{0, 0, 0};
  zokxVector3 tipVelocity{0, 0, 0};
  zokxVector3 scratch{0, 0, 0};
};

class zokxSpringShape {
 public:
  static constexpr uint32_t kTouched = 0x01;
  static constexpr uint32_t kBound = 0x02;

  virtual ~zokxSpringShape() = default;
  // World matrix from the coord's current one (the local matrix alone
  // without a coord), its inverse, touched flag cleared.
  virtual void Update();
  // Each test returns whether it moved the point (written to `out`).
  bool PushOut(const zokxVector3& p, zokxVector3& out);
  bool KeepInside(const zokxVector3& p, zokxVector3& out);
  bool CollideSegment(const zokxVector3& start, const zokxVector3& end, float length, zokxVector3& out);
  // Adds the chain (once) and this shape to every node of the chain.
  void BindChain(zokxSpringChain* chain);
  // Removes this shape from the nodes of its chains; the chain list empties.
  void Unbind();

  zokxMatrix44 world;
  zokxMatrix44 inverseWorld;
  zokxMatrix44 local;  // 3x3 part diag(radii), translation the centre
  zokxTransformNode* coord = nullptr;
  zokxVector<zokxSpringChain*> chains;
  uint32_t flags = 0;
  zokxSpringShape* next = nullptr;
};
