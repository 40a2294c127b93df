#pragma once
// The mode-select scene (scene 49) as the battle setup needs it: the
// select flow frees the mode select's screen and UI files while it runs.

#include <cstdint>

class kxSceneModeSelect {
 public:
  static constexpr int32_t kSceneId = 49;

  // When scene 49 is on the scene stack: releases the UI files of
  // "kxUiModeSelect" (the scene keeps no screen of its own yet).
  static void ReleaseScreen();
};
