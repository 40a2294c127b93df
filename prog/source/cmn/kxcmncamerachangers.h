#pragma once
// The game's camera changers; both finish the switch in the frame it starts.
// The cut changes to the new camera as it is; the copy hands the old
// camera's values and shake to the new operator first.

#include <cstdint>

#include "render/kxcmncameratable.h"

class kxCmnCameraChangerCut : public kxCmnCameraChanger {
 public:
  void Setup() override {}
  void Update() override {}
  bool IsFinished() override { return true; }
  void OnRemove(uint32_t /*slot*/) override {}
};

class kxCmnCameraChangerCopy : public kxCmnCameraChanger {
 public:
  void Setup() override {}
  void Update() override {}
  bool IsFinished() override { return true; }
  void OnRemove(uint32_t /*slot*/) override {}
  // The target takes the source's camera and its running shake.
  void OnBegin() override;
};
