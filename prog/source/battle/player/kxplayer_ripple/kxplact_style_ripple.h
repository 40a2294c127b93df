#pragma once
// The Ripple style action (action 112, "Ripple"): start, loop and end
// animations of one of five charging poses, picked at random but never the
// same twice in a row. The loop lasts while the style button is held (a CPU
// fighter: its pattern's keep time) and fills the gauge every step; then
// the end animation plays and the action gives way to Fall.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_RippleStyle;

class kxPlAct_Style_Ripple : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  // The first pose: PL_ANM_BAS_MIRU_01_ST, _LP, _ED; pose v lies 3v later.
  static constexpr int32_t kFirstStartAnm = 134;
  static constexpr int32_t kVariantCount = 5;
  // The frame of the action on which the charge lettering shows.
  static constexpr int32_t kLetteringFrame = 3;

  kxPlAct_Style_Ripple(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // Only a Ripple-style fighter that is not airborne.
  bool CanStart(int32_t currentId) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_RippleStyle* player = nullptr;
  int32_t startAnm = kFirstStartAnm;
  int32_t loopAnm = kFirstStartAnm + 1;
  int32_t endAnm = kFirstStartAnm + 2;
  // 3 x the previous pose, 99 before the first.
  int32_t lastPick = 99;
  int32_t soundHandle = 0;
  int32_t voiceHandle = 0;

 private:
  void PickVariant();
  void ShowChargeLettering();
  bool IsHeld() const;
  float ConstParamOr(const char* name, float preset) const;
};
