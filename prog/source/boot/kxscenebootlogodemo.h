#pragma once
// The boot logos of event-demo builds: the sequence is chosen by the region
// (6 logos in region 0, 4 elsewhere) instead of the language.

#include "boot/kxscenebootlogo.h"

class kxSceneBootLogoDemo : public kxSceneBootLogo {
 public:
  static constexpr int32_t kSceneId = 26;

  void SelectSequence() override;
};
