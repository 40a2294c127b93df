#pragma once
// Taunt (id 144), from standing or crouching neutral: start "st", loop "lp"
// for as long as the taunt's speaking line lasts, end "ed", then neutral.
// Aimed at an opponent who lies down it becomes the special taunt: the
// opponent's control is taken for its length, battle direction 14 runs and
// the opponent's gauge display loses the fighter's "ProvokeSuccessCsmGauge".

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

struct kxDuelCustomRecord;

class kxPlAct_Provoke : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // "PL_ANM_DEM_APPEAL_01_ST"; variant n starts at 546 + 3n.
  static constexpr int32_t kFirstAppealAnm = 546;
  // The battle direction of the special taunt.
  static constexpr int32_t kDirectionKind = 14;
  // The taunt may be cancelled after this many frames, and its clean-up
  // runs at exactly this frame.
  static constexpr int32_t kLongFrames = 150;
  // The shortest loop, and the frame (or the line's end, when earlier) of
  // the opponent's gauge change.
  static constexpr int32_t kMinLineFrames = 50;
  static constexpr int32_t kGaugeFrame = 30;

  kxPlAct_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  bool CanCancelInto(int32_t requestedId) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  virtual void OnEnterSt(zokxString previousState);
  virtual void OnEnterLp(zokxString previousState);
  virtual void OnEnterEd(zokxString previousState);
  virtual void OnLeaveSt(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveLp(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveEd(zokxString nextState);
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateLp(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);
  // The clean-up of the special taunt: control back to the opponent, who
  // gets up; the direction ends; the side's sound step.
  virtual void Finish();
  // The three animations of the customisation record the taunt-record
  // index selects (the first variant when the fighter lacks that one).
  virtual void ChooseAnms();

  // The side's customisation record the next taunt uses (null without a
  // duel), and the speaking-line id of the taunt's line for this fighter.
  const kxDuelCustomRecord* GetCustomRecord() const;
  void GetLineName(char* out, size_t size) const;
  // Frames of the action, the current one included.
  int32_t ElapsedFrames() const;
  // The side sound step at a taunt's end: fighters of character kinds 8,
  // 27 and 33 play sound 8339.
  virtual void RunSideSoundStep();

  int32_t special = 0;
  int32_t ctrlTaken = 0;
  int32_t startAnm = kFirstAppealAnm;
  int32_t loopAnm = kFirstAppealAnm + 1;
  int32_t endAnm = kFirstAppealAnm + 2;
  int32_t lineFrames = 0;
};
