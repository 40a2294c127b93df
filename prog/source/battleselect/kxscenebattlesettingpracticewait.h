#pragma once
// The practice-wait setting (scene 24): while a player practises waiting
// for an online match, the battle root opens this scene instead of the
// battle select. It sets up a practice duel from the match the stage select
// left in the network manager and opens the battle loading.
//   state 0 entry: the practice rules (no rounds, no time limit, recorded
//           positions forgotten), mode 3, side 1 computer-controlled;
//           first frame: both sides and the stage from the match record
//   state 1 entry: the battle loading (13)

#include <cstdint>

#include "kxstatetablescene.h"

struct kxNetPracticeMatchRecord;

class kxSceneBattleSettingPracticeWait : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 24;
  static constexpr int32_t kLoadingScene = 13;
  static constexpr int32_t kPracticeMode = 3;

  enum State : int32_t { kStateSetting = 0, kStateLoading = 1 };

  kxSceneBattleSettingPracticeWait();

  void Begin(const char* previousName) override;

 private:
  static void StateSetting(kxStateTableScene* scene, int32_t phase);
  static void StateLoading(kxStateTableScene* scene, int32_t phase);

  static void PrepareRules();
  static void ApplyMatch(const kxNetPracticeMatchRecord& match);
};
