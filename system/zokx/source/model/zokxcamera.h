#pragma once
// The engine camera: a projection kind, a field of view, a view matrix and the
// eye, target, up and side vectors. Z is the world's up axis.
//
// This holds the plain camera only; the construction from a camera chunk and
// its registration in a scene's object table come with the scene-data code.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxCamera : public zokxChunkObject {
 public:
  // Projection kind 0 (perspective) and a field of view of 45 degrees.
  zokxCamera();
  ~zokxCamera() override;

  // Answers 0 for the engine camera and the cameras derived from it.
  int Query() const override;

  // Identity view matrix, the two values, eye and target zero, up (0, 0, 1),
  // side (1, 0, 0).
  void SetDefaults(int32_t projectionKind, float fieldOfView);
  // target - eye.
  zokxVector3& GetViewVector(zokxVector3& out) const;
  // target - eye normalised (a vector of length 1e-6 or less gives (1, 0, 0)).
  zokxVector3& GetViewDirection(zokxVector3& out) const;

  const void* sourceRecord = nullptr;  // camera chunk record, null for a plain camera
  const void* reserved = nullptr;
  int32_t projectionKind = 0;  // bit 0 set: orthographic
  float fieldOfView = 45.0f;   // degrees
  zokxMatrix44 viewMatrix;
  zokxVector3 eye;
  zokxVector3 target;
  zokxVector3 up{0.0f, 0.0f, 1.0f};
  zokxVector3 side{1.0f, 0.0f, 0.0f};
};
