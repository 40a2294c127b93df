#pragma once
// Segment against sphere: where a segment from `start` to `end` first
// meets a sphere. Codes: 0 no contact, 1 the start lies inside (contact:
// the sphere point towards the end), 2 the segment enters and ends inside,
// 3 it passes through; for 2 and 3 the contact is the entry point.

#include <cstdint>

#include "math/zokxvector.h"

// Points with w = 1; the contact is written for codes 1-3, and set to
// (0, 0, 0, 1) for a zero-length segment.
uint8_t IntersectSegmentSphereV4(const zokxVector4& centre, float radius, const zokxVector4& start,
                                 const zokxVector4& end, zokxVector4& contact);
// The same on three-component points; the contact is (0, 0, 0) for code 0.
uint8_t IntersectSegmentSphere(const zokxVector3& centre, float radius, const zokxVector3& start,
                               const zokxVector3& end, zokxVector3& contact);
