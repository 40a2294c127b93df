#pragma once
// Scalar interpolation, angle wrapping and small geometric records.

#include "math/zokxvector.h"

struct zokxMatrix44;

// Float to int truncation toward zero as the processor's conversion does it:
// NaN and values outside the int range give INT_MIN instead of undefined
// behaviour.
inline int zokxTruncToInt(float v) {
  if (!(v > -2147483904.0f && v < 2147483648.0f)) return -2147483647 - 1;
  return static_cast<int>(v);
}

// a + (b - a)·t.
inline float zokxLerp(float a, float b, float t) { return a + (b - a) * t; }
// t·a + (1 - t)·b.
inline float zokxLerpWeighted(float a, float b, float t) { return t * a + (1.0f - t) * b; }

// Look-at view of the bridge's convention from `eye`, with z along `back`
// (from the target to the eye), x = up x z, y = z x x: a point goes to
// (x . (p - eye), y . (p - eye), z . (p - eye)).
zokxMatrix44 zokxLookAtView(const zokxVector3& eye, const zokxVector3& back, const zokxVector3& up);

// Wraps an angle into [-pi, pi) on a grid of 2^20 steps per turn.
float zokxWrapAngle(float angle);

struct zokxPointRadius;

// Two-corner box.
struct zokxBox {
  zokxVector3 lo, hi;

  zokxBox() = default;
  zokxBox(const zokxVector3& lo_, const zokxVector3& hi_) : lo(lo_), hi(hi_) {}
  zokxVector3 Center() const { return zokxVector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f); }
  // Bit 2 of k takes x from hi, bit 1 y, bit 0 z; k outside 0-7 gives lo.
  zokxVector3 Corner(int k) const {
    if (k < 0 || k > 7) return lo;
    return zokxVector3((k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z);
  }
  // Whether a sphere (centre, radius) touches the box: the squared distance
  // from the centre to the box is at most the squared radius.
  bool IntersectsSphere(const zokxPointRadius& sphere) const;
};

// Plain point records; their meaning belongs to the code that uses them.
struct zokxPointRadius {  // a point and a float (e.g. centre and radius)
  zokxVector3 point;
  float value = 0.0f;
  zokxPointRadius() = default;
  zokxPointRadius(const zokxVector3& p, float v) : point(p), value(v) {}
};
struct zokxPointPair {  // two points (e.g. segment ends)
  zokxVector3 p0, p1;
  zokxPointPair() = default;
  zokxPointPair(const zokxVector3& a, const zokxVector3& b) : p0(a), p1(b) {}
};
struct zokxPointTriple {  // three points (e.g. triangle corners)
  zokxVector3 p0, p1, p2;
  zokxPointTriple() = default;
  zokxPointTriple(const zokxVector3& a, const zokxVector3& b, const zokxVector3& c) : p0(a), p1(b), p2(c) {}
  explicit zokxPointTriple(const zokxVector3 (&v)[3]) : zokxPointTriple(v[0], v[1], v[2]) {}
};
struct zokxPointPairRadius {  // two points and a float (e.g. a segment with a radius)
  zokxVector3 p0, p1;
  float value = 0.0f;
  zokxPointPairRadius() = default;
  zokxPointPairRadius(const zokxVector3& a, const zokxVector3& b, float v) : p0(a), p1(b), value(v) {}
  float GetValue() const { return value; }
  zokxVector3 GetSecond() const { return p1; }
  void SetSecond(const zokxVector3& v) { p1 = v; }
};

// Plane through three points.
struct zokxPlane {
  zokxVector3 normal;
  zokxVector3 origin;
  float distance = 0.0f;

  // normal = normalised (p1 - p0) × (p2 - p0), or (0, 0, 1) when its squared
  // length is 2^-23 or less; origin = p0; distance = -(normal · p0).
  static zokxPlane& FromPoints(zokxPlane& plane, const zokxVector3& p0, const zokxVector3& p1, const zokxVector3& p2);
};

// Node of a tree whose children form a circular doubly-linked ring.
struct zokxTreeNode {
  zokxTreeNode* parent = nullptr;
  zokxTreeNode* child = nullptr;  // first child
  zokxTreeNode* next = this;
  zokxTreeNode* prev = this;

  zokxTreeNode() = default;
  zokxTreeNode(const zokxTreeNode&) = delete;
  zokxTreeNode& operator=(const zokxTreeNode&) = delete;

  // Places child right after the first child (or makes it the first child).
  static void AppendChild(zokxTreeNode& node, zokxTreeNode& child);
};
