#pragma once
// The super-attack start of the style fighter (action 124). In the style
// it first takes the style off ("StandOff": animation 536, the ice mode
// ended) and then goes on to the cut-in; it is refused in the air and from
// the style action or itself. The strike ("Start") cuts the camera at once
// and keeps the facing the move began with.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateStandOff = "StandOff";
  static constexpr int32_t kStyleOutAnm = 536;

  kxPlAct_5_VOZ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  void OnEnterStart(zokxString state) override;
  int32_t UpdateStart(int32_t argument) override;

  void OnEnterStandOff(zokxString previous);
  int32_t UpdateStandOff(int32_t argument);

  kxPlayer_5_VOZ* voz = nullptr;
  int32_t savedFacing = 1;
};
