#pragma once
// Round-start pose (id 146): the intro animation with the side's intro
// lettering, then the loop animation until the speaking lines have been
// silent for a while. The round-start scene waits for `phase` 2.

#include <string>

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxUiSoundEffect;

class kxPlAct_BattleBegin : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // Phases: the intro plays, the loop plays, done, failed (no animation).
  static constexpr int32_t kIntro = 0;
  static constexpr int32_t kLoop = 1;
  static constexpr int32_t kDone = 2;
  static constexpr int32_t kFailed = 3;
  // Idle duel frames counted down before the pose is done.
  static constexpr int32_t kWaitFrames = 30;

  kxPlAct_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  virtual const char* GetLetteringFormat() const { return "%s_FRAME_BTL_START_%dP"; }

  // The lettering name of a round pose for `player`: the format filled with
  // the fighter code in upper case (cut to four letters except for
  // characters 82 and 102) and 2 for facing word 0, 1 for facing word 1.
  static std::string LetteringName(const kxPlayer& player, const char* format);
  static std::string LetteringName(const char* code, int32_t charaId, int32_t facing, const char* format);
  // Spawns the owner's lettering of `format` at the screen centre into
  // `*slot`, and removes the one in `*slot` again.
  static void SpawnLettering(const kxPlayer* player, const char* format, kxUiSoundEffect** slot);
  static void RemoveLettering(kxUiSoundEffect** slot);
  // The phase step shared with the win pose: at the intro's end the loop
  // animation (without one the phase becomes `missingLoopPhase`), then the
  // idle countdown; a failed pose asks for the neutral action.
  static void StepPhases(kxPlayerActionCommand& action, int32_t loopAnm, int32_t missingLoopPhase, int32_t* phase,
                         int32_t* waitFrames);

  int32_t phase = kIntro;
  int32_t waitFrames = kWaitFrames;
  kxUiSoundEffect* lettering = nullptr;
  int32_t introAnm = 581;  // "PL_ANM_DEM_START_01"
  int32_t loopAnm = 582;   // "PL_ANM_DEM_START_02"
};
