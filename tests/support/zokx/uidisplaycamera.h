#pragma once
// The render bridge's view and projection as the user-interface screen's
// display camera lays out a width x height screen: an orthographic box over
// the pixels, rows growing downward, seen from 320 in front, with the UI
// screen's near and far planes. Strips drawn through their own matrix
// (zorxDrawTextStripTransformed) then land on their pixels.

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxviewstate.h"

namespace testsupport {

inline void UseUiDisplayCamera(float width, float height) {
  const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, -width / 2, height / 2, -320, 1};
  zorxSetViewMatrix(view);
  zorxSetOrthoProjection(-width / 2, width / 2, -height / 2, height / 2, 1.0f, 524288.0f);
}

// Starts a frame of the whole width x height back buffer, cleared to the
// grey level (0 black, 1 white), under the display camera.
inline void BeginUiCameraFrame(float width, float height, float grey) {
  zorxSetViewport(0, 0, width, height, 0, 1);
  zorxNextSequence();
  zorxSetClearColor(grey, grey, grey, 1);
  zorxClear(7);
  zorxLoadIdentity();
  UseUiDisplayCamera(width, height);
  zorxBeginSequence();
}

}  // namespace testsupport
