#pragma once
// The character select host (scene 21): loads the character select
// screen's files and the command lists, creates the screen (and online the
// character exchange), runs it until it closes and reports to scene 20
// through "btlSelResult": 1 when the screen decided (a non-zero result),
// 2 when it was cancelled.

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiBattleSelectChar;
class kxBattleSelectExchange;

class kxSceneBattleSelectChar : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 21;
  static constexpr int32_t kMusicSituation = 46;
  static constexpr int32_t kSoundSet = 4;
  static constexpr uint32_t kFadeTime = 1500;

  enum State : int32_t { kStateLoad = 0, kStateFade = 1, kStateSelect = 2, kStateLeave = 3 };

  kxSceneBattleSelectChar();
  ~kxSceneBattleSelectChar() override;

  void Begin(const char* previousName) override;
  void End() override;
  // A scene-change parameter with one value sets the fade-in-on-open flag.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiBattleSelectChar* GetScreen() const { return screen_; }
  kxBattleSelectExchange* GetExchange() const { return exchange_; }
  int32_t GetFadeInOnOpen() const { return fadeInOnOpen_; }
  int32_t GetDecision() const { return decision_; }

 private:
  static void StateLoad(kxStateTableScene* scene, int32_t phase);
  static void StateFade(kxStateTableScene* scene, int32_t phase);
  static void StateSelect(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);

  kxFileLoadListForUi files_;
  kxUiBattleSelectChar* screen_ = nullptr;
  kxBattleSelectExchange* exchange_ = nullptr;
  int32_t fadeInOnOpen_ = 0;
  int32_t decision_ = 0;
};
