#pragma once
// The engine camera: a projection kind, a field of view, a view matrix and the
// eye, target, up and side vectors. Z is the world's up axis. Camera chunks
// of scene files build one and register it in their scene's object table.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkCamera;
class zokxObjectTable;

class zokxCamera : public zokxChunkObject {
 public:
  // Projection kind 0 (perspective) and a field of view of 45 degrees.
  zokxCamera();
  // The chunk's projection kind and field of view; the chunk is the source
  // record, and the camera joins the object table when one is given.
  zokxCamera(const zokxChunkCamera* chunk, zokxObjectTable* table);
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
