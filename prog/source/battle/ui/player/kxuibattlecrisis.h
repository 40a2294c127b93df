#pragma once
// One side's crisis mark: a mark on the life bar at the life ratio under
// which the fighter's life mode turns critical, and, while the fighter is
// in crisis, a pulsing effect chosen by the life mode. Fighter code starts
// and ends the crisis through Notify; an ended crisis stays on screen until
// its animation has played back to the start.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiAnm;
class kxUiBattleLifeBar;

class kxUiBattleCrisis : public kxUiBattleObject {
 public:
  enum Part : int32_t { kBase = 0, kMark = 1, kEffect = 2, kPartCount = 3 };
  // Request bits: the crisis shows; an ended crisis is still closing.
  enum Request : int32_t { kRequestOn = 1, kRequestOff = 2 };
  // Notify kinds from fighter code.
  enum Kind : int32_t { kKindFaceCutin = 0, kKindStart = 2, kKindEnd = 3 };
  static constexpr int32_t kCrisisSound = 17;
  // Life ratio above which the effect follows the slower pulse.
  static constexpr float kFastPulseRatio = 0.2f;

  kxUiBattleCrisis() = default;

  // Builds the side's mark on its life bar; the crisis effect will hang on
  // `parent` (the HUD root).
  void Build(int32_t side, kxUiObject* parent, kxUiBattleLifeBar* lifeBar);
  // For the crisis mark the pair is (side, kind): 0 shows the side's face
  // cut-in (kind 4 of the situation texts), 2 starts the crisis, 3 ends it.
  void Notify(int32_t side, int32_t kind) override;
  // Starts (on) or ends the crisis display.
  void SetCrisis(bool on);
  void UpdateAll(int32_t force) override;

  int32_t GetSide() const { return side_; }
  int32_t GetRequest() const { return request_; }
  kxUiAnm* GetAnm(int32_t part) const;
  // The effect's layout node for a life mode; null for the modes without.
  static const char* EffectNode(int32_t lifeMode);

 private:
  int32_t side_ = 0;
  int32_t request_ = 0;
  kxUiObject* root_ = nullptr;
};
