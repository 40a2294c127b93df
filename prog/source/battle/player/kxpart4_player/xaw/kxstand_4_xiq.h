#pragma once
// The Stand XIQ of the later XAW fighter (companion id 76): the group-3
// Stand's model with its second body, its idle actions, three moves of its
// own ("4xiq_spm01Derived", "4xiq_spm01", "4xiq_hha") and the motion
// command "SHOT_BULLET" that fires a ball bearing from the slot of the
// moment (the time-stop slot while a stop of the duel holds).

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_XIQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kSecondBodyPart = "3xiq02bod1";
  static constexpr const char* kSecondBodyFile = "data/spc/3xiq02bod1.tgbin";
  // The bearing's placement is moved back by this much for each step of
  // the posture beyond the shot value while time stands.
  static constexpr float kStopShotStep = 20.0f;

  explicit kxStand_4_XIQ(kxCharacterManager& manager);
  kxStand_4_XIQ();

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // The second body as a part of the Stand's model (after its set-up).
  void WearSecondBody();
  // The skill slot "SHOT_BULLET" fires from.
  const char* ShotSlot() const;
  // Shot value and posture step of the model, external control word (kept
  // 0 by everything the Stand does so far).
  int32_t shotValue = 0;
  int32_t postureStep = 0;
  int32_t externalControl = 0;

 private:
  void Construct();
};
