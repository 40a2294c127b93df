#pragma once
// The common base of both forms of the Stand fighter of character id 43:
// disc items are in play from its set-up on, and at a round reset its
// current Stand is put away and its hit shapes are built again for the
// fighter's side. Each form makes and deletes its own Stands; the base only
// forgets the style's Stand before the style goes.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_6_WEK_Base : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  // The item kind of the discs.
  static constexpr int32_t kDiscKind = 1;

  explicit kxPlayer_6_WEK_Base(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_6_WEK_Base() = default;
  ~kxPlayer_6_WEK_Base() override;

  // The style's commands; every command counts as handled.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetStatusForRound() override;
};
