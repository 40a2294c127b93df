#pragma once
// The stage select host (scene 22): loads the stage select screen's files,
// creates the screen (and online the stage exchange), runs it until it
// closes and reports to scene 20 through "btlSelResult": 1 when the screen
// decided (a non-zero result), 2 when it was cancelled.

#include <cstdint>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiBattleSelectStage;
class kxBattleSelectExchange;

class kxSceneBattleSelectStage : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 22;
  static constexpr uint32_t kLeaveFadeTime = 750;

  enum State : int32_t { kStateLoad = 0, kStateWait = 1, kStateSelect = 2, kStateLeave = 3 };

  kxSceneBattleSelectStage();
  ~kxSceneBattleSelectStage() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiBattleSelectStage* GetScreen() const { return screen_; }
  kxBattleSelectExchange* GetExchange() const { return exchange_; }
  int32_t GetDecision() const { return decision_; }

 private:
  static void StateLoad(kxStateTableScene* scene, int32_t phase);
  static void StateWait(kxStateTableScene* scene, int32_t phase);
  static void StateSelect(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);

  kxFileLoadListForUi files_;
  kxUiBattleSelectStage* screen_ = nullptr;
  kxBattleSelectExchange* exchange_ = nullptr;
  // The help switch of the last set-up, used again without save data.
  int32_t helpSwitch_ = 1;
  int32_t decision_ = 0;
};
