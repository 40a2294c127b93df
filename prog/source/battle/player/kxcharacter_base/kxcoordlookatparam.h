#pragma once
// A rotation blended onto one named model coordinate over a number of
// frames: the character turns its head or another bone toward target angles
// (degrees about x, y and z) with an eased weight, starting from the
// coordinate's own matrix as it was when bound. The fighter code fills the
// target, the duration and the ease kind; each update advances the blend.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"

class kxGameObjDraw;
class zokxTransformNode;

class kxCoordLookAtParam {
 public:
  kxCoordLookAtParam() = default;
  kxCoordLookAtParam(const kxCoordLookAtParam&) = delete;
  kxCoordLookAtParam& operator=(const kxCoordLookAtParam&) = delete;

  // Binds the model's coordinate of that name (without the model's suffix);
  // a missing coordinate leaves the parameter unbound. Nothing without a
  // model.
  void EntryCoord(const char* name, kxGameObjDraw* model, int32_t alternateLookup);
  // Looks the coordinate up again by name, without and then with the
  // suffix; the base matrix becomes its own matrix, or identity.
  void Rebind();
  // Idle: no angles, no blend, ease kind 3.
  void Reset();
  // When bound, the base matrix becomes the coordinate's own matrix.
  void CopyBaseMatrix();
  // The bound coordinate's current world matrix; false when unbound.
  bool GetCoordMatrix(zokxMatrix44* out) const;
  // One blend step of this engine frame.
  void Update();

  bool IsBound() const { return coord_ != nullptr; }
  zokxTransformNode* GetCoord() const { return coord_; }
  const zokxMatrix44& GetBaseMatrix() const { return baseMatrix_; }

  // Target angles times the current blend weight.
  zokxVector3 currentAngles{0.0f, 0.0f, 0.0f};
  // Rotation about x, y and z (degrees) to blend to.
  zokxVector3 targetAngles{0.0f, 0.0f, 0.0f};
  // Length of the blend in frames; 0 or less: no blend runs.
  float duration = 0.0f;
  float elapsed = 0.0f;
  // 1 linear, 2 ease-in, 3 ease-out, 4 ease-in-out, other kinds jump.
  int32_t easeKind = 3;

 private:
  zokxTransformNode* coord_ = nullptr;
  zokxMatrix44 baseMatrix_;
  zokxString name_;
  kxGameObjDraw* model_ = nullptr;
  int32_t alternateLookup_ = 0;
};
