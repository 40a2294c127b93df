#pragma once
// The axis-aligned box models carry and model groups compute over their
// models. There is no empty state: a reset box is the point (0, 0, 0), so a
// box grown from a reset one always contains the origin. The corners are
// stored as given (Init and Set do not reorder them).

#include "math/zokxvector.h"

class zokxBoundingBox {
 public:
  zokxBoundingBox() = default;
  zokxBoundingBox(const zokxVector3& min, const zokxVector3& max) { Set(min, max); }

  void Init(const zokxVector3& min, const zokxVector3& max) { Set(min, max); }
  void SetZero() { max_ = min_ = zokxVector3(0.0f, 0.0f, 0.0f); }
  void Set(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    min_ = zokxVector3(minX, minY, minZ);
    max_ = zokxVector3(maxX, maxY, maxZ);
  }
  void Set(const zokxVector3& min, const zokxVector3& max) {
    min_ = min;
    max_ = max;
  }

  zokxVector3& GetMin(zokxVector3& out) const { return out = min_; }
  zokxVector3& GetMax(zokxVector3& out) const { return out = max_; }
  zokxVector3& GetCenter(zokxVector3& out) const;
  // Grows the box by [min, max] component by component; a tie or a value
  // that is not a number takes the given value. Pass a point as both.
  void Extend(const zokxVector3& min, const zokxVector3& max);

 private:
  zokxVector3 max_{0.0f, 0.0f, 0.0f};
  zokxVector3 min_{0.0f, 0.0f, 0.0f};
};
