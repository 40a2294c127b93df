#pragma once
// An object a fighter draws after its model (a cut-in animation, an extra
// drawing of a direction). The fighter owns it and deletes it in the frame
// its alive test fails, so a finished drawable is never drawn again.

#include <cstdint>

#include "kxkernelmemory.h"

class kxPlayerAttachedDrawable : public zokxStlAllocator {
 public:
  ~kxPlayerAttachedDrawable() override = default;
  // False once the drawable has finished.
  virtual bool IsAlive() const = 0;
  virtual void Draw() = 0;
  // Draws only while the enabled flag is set.
  void DrawIfEnabled() {
    if (enabled != 0) Draw();
  }

  int32_t enabled = 1;
};
