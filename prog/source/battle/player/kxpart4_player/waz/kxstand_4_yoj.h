#pragma once
// The Stand YOJ of the fighter WAZ (character id 53): the Stand kind with
// its idle actions, floating closer to its owner, and its own slide home
// (the special move "4yoj_hurricaneSpm"), during which it stops following
// its owner until its animation's "PLAYER_CONNECT" command.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_YOJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 53;

  explicit kxStand_4_YOJ(kxCharacterManager& manager);
  ~kxStand_4_YOJ() override;

  // Where the Stand floats beside its owner when it follows it.
  zokxVector3 GetHomePosition();
  // The Stand follows its owner again / stands where it is.
  void ConnectToOwner() { follow = 1; }
  void DisconnectFromOwner() { follow = 0; }

  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override { kxCharacter_Stand::OnEvent(event); }
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
};
