#pragma once
// The look of a time stop: a plate drawn just in front of the camera while
// the stop runs, with the colour tint the screen takes meanwhile. The
// time-stop manager owns one behaviour per look and places, updates and
// draws the one of the side that stops time.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxDuelTimeStopBehavior {
 public:
  virtual ~kxDuelTimeStopBehavior() = default;
  // Loads what the look draws: the clump `clumpName` of the loaded document
  // `file` (behaviours with a fixed look load their own and ignore both).
  virtual void Begin(const char* file, const char* clumpName) {
    (void)file;
    (void)clumpName;
  }
  // Releases what Begin loaded.
  virtual void End() {}
  virtual void Draw() {}
  virtual void Update() {}
  virtual void SetPosition(const zokxVector3& position) { (void)position; }
  // Only the rotation part is used.
  virtual void SetRotation(const zokxMatrix44& rotation) { (void)rotation; }

  // The tint as the screen's colour conversion takes it: the two colour
  // difference components of (r, g, b).
  void SetTint(float r, float g, float b) {
    cb = 0.5f * b - (0.169f * r + 0.331f * g);
    cr = 0.5f * r - 0.419f * g - 0.081f * b;
  }

  float cr = 0.0f;
  float cb = 0.0f;
};
