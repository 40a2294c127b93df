#pragma once
// The mode-select scene (49), in the least form the running game needs
// until the mode select proper exists: it offers no menu and opens the
// offline battle menu (98) above itself whenever it is the top scene, so a
// player who leaves a battle or the offline menu comes straight back to it.

#include <cstdint>

#include "kxscene.h"

class kxSceneModeSelect : public kxScene {
 public:
  static constexpr int32_t kSceneId = 49;
  static constexpr int32_t kOfflineBattleMenuScene = 98;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // When scene 49 is on the scene stack: releases the UI files of
  // "kxUiModeSelect" (this form keeps no screen of its own).
  static void ReleaseScreen();

  int32_t GetRequestCount() const { return requests_; }

 private:
  int32_t requests_ = 0;
};
