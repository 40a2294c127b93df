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
  // The model codes of the first and the second body.
  static constexpr const char* kFirstBodyCode = "3xiq01";
  static constexpr const char* kSecondBodyCode = "3xiq02";
  // The name the fighter's model carries the second body under.
  static constexpr const char* kOwnerMirrorName = "3xiq01bod1";
  // The bearing's placement is moved back by this much for each step of
  // the posture beyond the shot value while time stands.
  static constexpr float kStopShotStep = 20.0f;

  explicit kxStand_4_XIQ(kxCharacterManager& manager);
  kxStand_4_XIQ();

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // The base's set-up, then the second body worn over the Stand's model.
  void SetupStand(int32_t charaId, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                  bool isSupport) override;
  // The second body: the "3xiq02" parts of its file worn over the model's
  // "3xiq01" parts, and the "3xiq01" motions played through the "3xiq02"
  // names. Nothing while the file is not loaded.
  void WearSecondBody();
  // The skill slot "SHOT_BULLET" fires from.
  const char* ShotSlot() const;
  // The model's int parameter: 0 while the Stand's model is switched off.
  int32_t ShotValue() const;
  // 1 while the Stand's down word has bit 1 (0x1), else 2 for bit 2 (0x2),
  // else 0.
  int32_t PostureSteps() const;
  // The Stand is moved directly by another character (its direct-move
  // word).
  bool IsExternallyControlled() const { return GetDirectMove() != 0; }

 private:
  void Construct();
};
