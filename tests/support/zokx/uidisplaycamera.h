#pragma once
// The render bridge's view and projection as the user-interface screen's
// display camera lays out a width x height screen: an orthographic box over
// the pixels, rows growing downward, seen from 320 in front, with the UI
// screen's near and far planes. Strips drawn through their own matrix
// (zorxDrawTextStripTransformed) then land on their pixels.

#include "renderbridge/zorxviewstate.h"

namespace testsupport {

inline void UseUiDisplayCamera(float width, float height) {
  const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, -width / 2, height / 2, -320, 1};
  zorxSetViewMatrix(view);
  zorxSetOrthoProjection(-width / 2, width / 2, -height / 2, height / 2, 1.0f, 524288.0f);
}

}  // namespace testsupport
