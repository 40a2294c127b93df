#pragma once
// A registered scene that no code requests: the plain scene base.

#include <cstdint>

#include "kxscene.h"

class kxSceneSystemDialogSignout : public kxScene {
 public:
  static constexpr int32_t kSceneId = 96;

  void Begin(const char* /*previousName*/) override {}
  void Update() override {}
  void End() override {}
};
