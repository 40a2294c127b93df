#pragma once
// Framework debug drawing on the engine's debug line output.

#include <cstdint>

#include "math/zokxvector.h"

// An arc from a to b through the point half their distance above (z up)
// their midpoint, as a line strip of 16 segments; colour is 0xRRGGBBAA.
void kxDebugDrawArc(const zokxVector3& a, const zokxVector3& b, uint32_t colour);
