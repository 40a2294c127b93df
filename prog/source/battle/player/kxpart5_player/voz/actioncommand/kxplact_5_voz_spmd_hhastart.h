#pragma once
// The style fighter's "5voz_hhaStart": the HHA presentation (direction 9)
// around its HHA move. It pays 100 gauge and counts the start as the move
// begins, but the presentation itself waits until the move's own part has
// begun (at once when the style was already on; after the style's way in
// otherwise).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

class kxPlAct_5_VOZ_HHA;

class kxPlAct_5_VOZ_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // The direction without the gauge the common start pays (it was paid at
  // Begin); only once the presentation has started.
  void BeginDirection() override;

  // The wrapped HHA move when it has begun its own part.
  bool HasHhaPartStarted() const;
  void StartPresentation();

  int32_t presentationStarted = 0;
  // Frames the move ran before the presentation started.
  int32_t framesBefore = 0;
};
