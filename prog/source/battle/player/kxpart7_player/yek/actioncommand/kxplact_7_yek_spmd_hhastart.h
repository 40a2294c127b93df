#pragma once
// The fighter's HHA start decorator ("7yek_hhaStart"): it pays the HHA's
// 100 gauge as the move begins, riding or not, and holds the presentation
// direction back until the HHA inside has got off the horse.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

class kxPlAct_7_YEK_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()
 public:
  using kxPlAct_SPMD_HHAStart::kxPlAct_SPMD_HHAStart;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  void BeginDirection() override;

  int32_t startedHere = 0;
  int32_t frameCounter = 0;

 private:
  // The HHA inside is on foot.
  bool InnerOnFoot() const;
  void StartDirectionHere();
};
