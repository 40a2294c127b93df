#pragma once
// A frame model of a head, a centre and a tail piece (nodes and models
// named stem + "_head", "_center", "_tail") stretched to any length along
// x or y: the end pieces move outwards and the centre piece scales. The
// pieces' sizes are measured from the UI file once; their first local
// matrices are kept so that every layout starts from the file's placement.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "std/zokxstring.h"

class kxUiObject;

class kxUiStretchFrame {
 public:
  enum Piece { kHead, kCenter, kTail, kPieces };
  // Which end pieces the model has.
  static constexpr int32_t kCenterTail = 0, kHeadCenterTail = 1, kHeadCenter = 2;

  // axis 0 stretches along x, 1 along y; sizes come from the loaded file's
  // model chunks (0 for missing ones).
  kxUiStretchFrame(const char* file, const char* stem, int32_t axis, int32_t mode);
  virtual ~kxUiStretchFrame() = default;

  // Places the pieces inside `element` (an animation or clump element of
  // the same file) so that the frame is `length` long; with ignoreInitial
  // the file's placement of the pieces is not applied.
  void Layout(kxUiObject* element, float length, bool ignoreInitial);

  int32_t axis;
  int32_t mode;
  float headSize = 0.0f, centerSize = 0.0f, tailSize = 0.0f;
  zokxString baseName;
  zokxMatrix44 initial[kPieces];
  bool captured[kPieces] = {false, false, false};
};
