#pragma once
// The skill-driven move of the fighter WAZ ("4waz_yurusanaiSpm"). Its
// animation sets a skill object down (motion event 18); once the object
// has struck the opponent (motion event 6) and waits in its action 2, the
// follow-up command of "cmdDerived" (with that command's ground or air
// condition) sends the object on to its action 4. EasyBeat takes button 5
// anywhere instead; the computer fires it when its next planned action is
// the tenth special move. While action 4 strikes, an effect runs on the
// opponent's head and is stopped a fixed time after the last hit. The move
// ends when the object is gone, and removes it when it ends.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/kxinputcommand.h"

class kxGameObjectSkill;

class kxPlAct_4_WAZ_SPM12 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kEventSkillMade = 18;
  static constexpr int32_t kEventOpponentHit = 6;
  static constexpr int32_t kWaitPhase = 2;
  static constexpr int32_t kFollowUpPhase = 4;
  static constexpr int32_t kCpuFollowUpAction = 76;  // the tenth special move
  static constexpr int32_t kEasyBeatButton = 5;
  static constexpr int32_t kEasyBeatWindow = 8;
  static constexpr int32_t kHeadEffect = 141;
  static constexpr const char* kHeadEffectName = "EI_WAZ_NOISYSSOUND";
  // Frames the head effect outlasts a hit of the object's action 4.
  static constexpr int32_t kHeadEffectFrames = 15;

  kxPlAct_4_WAZ_SPM12(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;

  // The live object of the move, or null.
  kxGameObjectSkill* GetSkillObject() const;
  // Whether the follow-up's condition holds where the fighter is.
  bool ConditionHolds() const;

  int32_t skillObject = -1;
  kxInputCommand followUp;
  kxInputCommand followUpMirrored;
  int32_t condition = 0;
  int32_t armed = 0;
  int32_t frameCounter = 0;
  int32_t countdown = -1;
  int32_t hitCounter = 0;

 private:
  void FireFollowUp(kxGameObjectSkill* object);
  void StopHeadEffect();
};
