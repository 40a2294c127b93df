#pragma once
// A special move that follows how fast its buttons are mashed: the mash
// rate is the share of the last 30 frames in which a watched button was
// pressed ("hittingType" 0 any attack button, 1 any attack or the style
// button, 2 the move's own button), and the level rises and falls with it
// over the thresholds of the level table of the move's button. The level's
// animation flags join the move's.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "std/zokxvector.h"

class kxPlAct_SPM_HittingButton : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kTableCount = 5;  // any, light, medium, heavy, fourth
  static constexpr int32_t kAllTables = 6;
  static constexpr int32_t kHistoryFrames = 30;

  struct Level {
    float threshold = 0.0f;
    int32_t animationFlags = 0;
  };

  kxPlAct_SPM_HittingButton(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  // A level reached at `hitsPerSecond` presses a second in table 0-4 (6: all).
  virtual void AddLevel(float hitsPerSecond, int32_t table, int32_t animationFlags);
  virtual void ResetLevels();
  virtual void UpdateMashRate();
  virtual uint32_t GetAnimationFlags();
  virtual void OnLevelChanged(int32_t oldLevel, int32_t newLevel) { (void)oldLevel, (void)newLevel; }

  int32_t hittingType = 0;
  zokxVector<Level> tables[kTableCount];
  int32_t activeTable = 0;
  int32_t level = 0;
  float mashRate = 0.0f;
  int32_t active = 0;
  uint32_t history[kHistoryFrames] = {};
};
