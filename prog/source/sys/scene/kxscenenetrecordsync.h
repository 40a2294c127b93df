#pragma once
// The battle record's read and write (scene 57), as the other online scenes
// request it.

#include <cstdint>

class kxSceneNetRecordSync {
 public:
  static constexpr int32_t kSceneId = 57;
  // Requests scene 57 with the mode as the parameter's payload (ignored
  // while it is on the stack). Always 1.
  static int32_t Request(int32_t mode);
};
