#pragma once
// The talk special ("2wez_spm10"): WEZ and the opponent exchange voiced
// lines, the opponent's face cut-ins showing while it answers, before WEZ
// returns to neutral. Each line waits its voice's length (30 Hz frames,
// plus 12). Against character 109 the order is shorter and its answer comes
// after that character's own silence ("2wezSpm10SilentFrame"):
//
//   normal:   st, wezTalk1, wezTalk2, wezTalk3, etalk, etalk2, ed
//   with 109: st, wezTalk1, etalk, wezTalk2, ed
//
// Its start sets the owner's lock on special move 11 until the next set-up.
// Only its state machine runs while it plays (no special-move step).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_2_WEZ;

class kxPlAct_2_WEZ_SPM10 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kSt = "st";
  static constexpr const char* kEd = "ed";
  static constexpr const char* kWezTalk1 = "wezTalk1";
  static constexpr const char* kWezTalk2 = "wezTalk2";
  static constexpr const char* kWezTalk3 = "wezTalk3";
  static constexpr const char* kETalk = "etalk";
  static constexpr const char* kETalk2 = "etalk2";
  // The lines: WEZ's opening, its line to the opponent ("%s" the
  // opponent's code) or to character 109, its closing; the opponent's
  // answer (of character 22 the second) and closing; 109's answer.
  static constexpr const char* kWezOpening = "2wez01_spm10_00";
  static constexpr const char* kWezToOpponent = "2wez01_%s_spm10_00";
  static constexpr const char* kWezToSpecial = "2wez01_provoke_08";
  static constexpr const char* kWezClosing = "2wez01_spm10_01";
  static constexpr const char* kAnswer = "%s_provoke_00";
  static constexpr const char* kAnswerOf22 = "%s_provoke_01";
  static constexpr const char* kOpponentClosing = "%s_2wez01_spm10_01";
  static constexpr const char* kSpecialAnswer = "8zek01_2wez01_spm10_01";
  static constexpr const char* kSilentFrame = "2wezSpm10SilentFrame";
  static constexpr int32_t kAnswerOf22Id = 22;
  // The face cut-ins of the answer and of the closing line.
  static constexpr int32_t kAnswerCutin = 2, kClosingCutin = 3;
  static constexpr int32_t kLineMinFrames = 12;

  kxPlAct_2_WEZ_SPM10(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void OnEnterSt(zokxString state);
  virtual void OnEnterWezTalk1(zokxString state);
  virtual void OnEnterWezTalk2(zokxString state);
  virtual void OnEnterWezTalk3(zokxString state);
  virtual void OnEnterETalk(zokxString state);
  virtual void OnEnterETalk2(zokxString state);
  virtual void OnEnterEd(zokxString state);
  virtual void OnLeaveSt(zokxString state);
  virtual void OnLeaveWezTalk1(zokxString state);
  virtual void OnLeaveWezTalk2(zokxString state);
  virtual void OnLeaveWezTalk3(zokxString state);
  virtual void OnLeaveETalk(zokxString state);
  virtual void OnLeaveETalk2(zokxString state);
  virtual void OnLeaveEd(zokxString state);
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateWezTalk1(int32_t argument);
  virtual int32_t UpdateWezTalk2(int32_t argument);
  virtual int32_t UpdateWezTalk3(int32_t argument);
  virtual int32_t UpdateETalk(int32_t argument);
  virtual int32_t UpdateETalk2(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);

  // Whether the state has lasted longer than the current line's wait.
  bool IsWaitOver() const;

  kxPlayer_2_WEZ* wez = nullptr;
  int32_t loopAnimationId = 0;
  int32_t endAnimationId = 0;
  // Logic frames the current line holds its state.
  int32_t wait = 0;
  // The enemy at construction was character 109.
  int32_t specialOpponent = 0;
  // Character 109's answer waits for the end of its silence.
  int32_t answerPending = 0;

 private:
  // Plays `textId` on the speaker's side; the wait becomes its voice's
  // length in 30 Hz frames plus 12.
  void PlayLine(const char* textId, const kxPlayer& speaker);
  // `format` filled with the enemy's code.
  void PlayEnemyLine(const char* format, const kxPlayer& speaker, const kxPlayer& enemy);
};
