// Base of the user-interface elements, as far as the framework kernel uses
// it: the post-scale that the screen input manager sets on hovered elements.
// The user-interface subsystem extends this class with the rest of an
// element's operations.
#pragma once

#include "math/zokxvector.h"

class kxUiObject {
 public:
  virtual ~kxUiObject() = default;
  // Extra scale applied on top of the element's own transform.
  virtual void SetPostScale(const zokxVector3& scale) { (void)scale; }
};
