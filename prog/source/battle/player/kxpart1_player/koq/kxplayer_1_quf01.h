#pragma once
// The first team member of the fighter of character id 84 (character id
// 85): the partner while its owner's style index is 1. It jumps with its
// owner's special moves ("SPM_JUMP_ON" / "SPM_JUMP_OFF", so a hit in the air
// plays the air reaction) and stands beside its owner at the distance its
// "drawScale" scales.

#include <cstdint>

#include "battle/player/kxcharacter_member/kxcharacter_member.h"

class kxPlayer_1_QUF01 : public kxCharacter_Member {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_1_QUF01(kxCharacterManager& manager);
  ~kxPlayer_1_QUF01() override = default;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The partner of a fighter of id 84 in style 1.
  int32_t IsSwitchingOut() const override;
};
