#pragma once
// The match loop (scene 14): it opens the round call above itself at the
// start of the match and hands over to the battle end (scene 10) when the
// rounds are over. In the tutorial battle (mode 15) it first shows the
// welcome tutorial and a message window the player closes.

#include <cstdint>

#include "kxscene.h"

class kxUiKeyHelpApp;
class kxUiTutorial;
class kxUiWindowApp;

class kxSceneBattleMain : public kxScene {
 public:
  static constexpr int32_t kSceneId = 14;
  static constexpr int32_t kRoundBeginScene = 17;
  static constexpr int32_t kBattleEndScene = 10;
  static constexpr const char* kWelcomeTutorial = "WELCOME_INTRO";
  static constexpr const char* kWelcomeMessage = "tutorial_214";

  kxSceneBattleMain();
  ~kxSceneBattleMain() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t step = 0;
  kxUiTutorial* tutorial = nullptr;
  kxUiWindowApp* window = nullptr;
  kxUiKeyHelpApp* keyHelp = nullptr;

 private:
  void DeleteWindows();
};
