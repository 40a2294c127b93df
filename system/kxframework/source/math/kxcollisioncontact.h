#pragma once
// The record a component receives for one contact: who the other side is,
// the contact value, the push-out normals of both sides, the contact point,
// triangle attributes and the mesh hits of a sphere against a mesh or the
// stage.

#include <cstdint>

#include "math/kxcollisioncomponent.h"
#include "math/kxcollisiongeometry.h"
#include "math/zokxvector.h"

struct kxCollisionContact {
  // Written by the collision manager.
  int32_t receiverHandle = -1;  // manager handle of the receiving component
  int32_t otherOwnerKind = 0;   // Component::kOwner...
  kxCollisionGroupSet otherGroups;
  int32_t otherOwnerId = -1;  // -1 when the other side has no owner

  // Written by the shape-pair test.
  float value = -1.0f;                   // time of first contact for sweeps, 0 for overlaps
  float distance = -1.0f;                // squared distance of the closest points (capsules)
  uint32_t otherSubPart[2] = {0, 0};     // triangle attribute when the other side is a mesh
  zokxVector3 normal{0.0f, 0.0f, 0.0f};  // pushes this side away from the other
  uint32_t ownSubPart[2] = {0, 0};       // triangle attribute when this side is the mesh
  zokxVector3 otherNormal{0.0f, 0.0f, 0.0f};
  zokxVector3 point{0.0f, 0.0f, 0.0f};
  kxCollisionHitList hits{};  // this side's mesh hits

  // The component the deferred passes deliver the record to; null otherwise.
  Component* receiver = nullptr;

  kxCollisionContact() { hits.Clear(); }
  // What the immediate pass clears before each test: groups, sub-parts,
  // normals, point and hits (value and distance are the test's).
  void ClearForTest();
};
