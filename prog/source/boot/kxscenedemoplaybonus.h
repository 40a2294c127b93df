#pragma once
// The demo play bonus: once per save, a short wait message, then the bonus
// message with 100,000 gold (sound 32). A save that has it pops the scene
// at once. The gold is written by the next automatic save.

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiNetDialog;

class kxSceneDemoPlayBonus : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 37;
  static constexpr uint32_t kBonusGold = 100000;
  static constexpr uint32_t kGoldCap = 99999999;
  static constexpr int32_t kBonusSound = 32;
  enum State : int32_t { kWaitMessage = 0, kGrantBonus = 1, kExit = 2, kStateCount = 3 };

  kxSceneDemoPlayBonus();
  ~kxSceneDemoPlayBonus() override;

  void Begin(const char* previousName) override;
  void End() override;

  kxUiNetDialog* GetDialog() const { return dialog_; }
  // The gold after the bonus, capped.
  static uint32_t AddBonusGold(uint32_t gold);

 private:
  static void StateWaitMessage(kxStateTableScene* scene, int32_t phase);
  static void StateGrantBonus(kxStateTableScene* scene, int32_t phase);
  static void StateExit(kxStateTableScene* scene, int32_t phase);
  bool DialogClosed() const;

  kxUiNetDialog* dialog_ = nullptr;
};
