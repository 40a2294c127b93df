#pragma once
// The gallery scene (39) as far as the gallery's screens stand: it plays the
// gallery music, opens the sound test (44) above itself on decide (or a
// left click) and pops on cancel (or a right click); when the sound test
// returns it waits for the next choice. The gallery's own menu and its
// other screens are not built yet.

#include <cstdint>

#include "kxscene.h"

class kxSceneGallery : public kxScene {
 public:
  static constexpr int32_t kSceneId = 39;
  static constexpr int32_t kSoundTestScene = 44;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

 private:
  int32_t leaving_ = 0;
  int32_t opened_ = 0;
};
