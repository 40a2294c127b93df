#pragma once
// A curve through 3D points ordered by a float key, evaluated at a key (the
// judge camera keys its curves by the distance between the fighters). The
// start and end points set the tangent directions at the first and last
// points; the neighbours of a segment set only its tangent directions, and
// both tangent lengths come from the segment's own length.

#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class cmnCatmullRomSpline : public zokxStlAllocator {
 public:
  struct Point {
    zokxVector3 position;
    float key;
  };

  cmnCatmullRomSpline() = default;
  virtual ~cmnCatmullRomSpline();
  cmnCatmullRomSpline(const cmnCatmullRomSpline&) = delete;
  cmnCatmullRomSpline& operator=(const cmnCatmullRomSpline&) = delete;

  // Empties the point list and stores the two outer points.
  void SetEndPoints(const zokxVector3& start, const zokxVector3& end);
  // Ignored for a negative key or one that is not a number; otherwise
  // inserted before the first point of a greater key (equal keys keep the
  // order they were added in).
  void AddPoint(const zokxVector3& position, float key);
  // The zero vector without points or end points; the first point's
  // position at or before its key, the last point's at or after its key.
  zokxVector3 Evaluate(float key) const;

  const zokxList<Point>& GetPoints() const { return points_; }

 private:
  zokxList<Point> points_;
  zokxVector3* start_ = nullptr;
  zokxVector3* end_ = nullptr;
};
