#pragma once
// Shape records of the collision system's cylinder and sphere, with their
// debug wireframes. The wireframes are handed to the engine's debug line
// output between a push and a pop of the calling thread's render matrix
// stack, so the stack ends as it began.

#include "math/zokxvector.h"

// A segment between two points with a radius.
class kxCylinderShape {
 public:
  kxCylinderShape() = default;
  virtual ~kxCylinderShape();

  // Upright wireframe centred on the middle of the segment, with the height
  // of its z extent: 32 vertical lines and two rings of 32 segments.
  // colour: four floats (r, g, b, a) used for every vertex.
  virtual void DebugDraw(const float* colour) const;

  // Stores the end points, the length |start - end| and the centre.
  void Set(const zokxVector3& startPoint, const zokxVector3& endPoint);

  zokxVector3 start;
  zokxVector3 end;
  float radius = 0.0f;
  float length = 0.0f;
  zokxVector3 centre;
};

class kxSphereShape {
 public:
  kxSphereShape() = default;
  virtual ~kxSphereShape();

  // Three great circles of 33 points each, drawn as line strips.
  virtual void DebugDraw(const float* colour) const;

  zokxVector3 centre;
  float radius = 0.0f;
};
