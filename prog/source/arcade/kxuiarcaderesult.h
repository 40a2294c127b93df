#pragma once
// The arcade record screen: the character and difficulty, the eight
// opponents with their scores and battle grades, the total score with its
// grade, the points missing to the next grade, the stage gimmick setting
// and, when the grade improved, a rank-up window. Run mode (1) shows the
// run just finished and closes on decide; record view (0) shows a stored
// record and closes on cancel. Its flow is a table of nine states stepped
// once a frame (0 idle, 1 run intro, 2 record intro, 3-5 the rank-up
// window, 6 waiting, 7 outro, 8 finished).

#include <cstdint>

#include "std/zokxstring.h"
#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiFontApp;

// Steps a table of states, each with enter, every-frame and leave calls; a
// requested change takes effect at the start of the next step.
class kxUiCallbackStateMachine {
 public:
  using Call = void (*)(void* owner);
  struct State {
    Call enter;
    Call frame;
    Call leave;
  };
  void SetTable(void* owner, const State* table, int32_t count);
  void Request(int32_t state) { pending_ = state; }
  void Step();
  int32_t GetState() const { return state_; }
  bool IsChangePending() const { return pending_ >= 0; }

 private:
  void* owner_ = nullptr;
  const State* table_ = nullptr;
  int32_t count_ = 0;
  int32_t state_ = 0;
  int32_t pending_ = -1;
};

class kxUiArcadeResult : public kxUiCmnBase {
 public:
  static constexpr const char* kLoaderClass = "kxUiArcadeResult";
  static constexpr const char* kFile = "data/ui/duel/result/result_arcade.tgbin";
  static constexpr const char* kTotalFile = "data/ui/duel/result/result_arcade02.tgbin";
  static constexpr const char* kTextFile = "data/ui/duel/result/LANG/result_arcade_txt.tgbin";
  static constexpr int32_t kPartCount = 30, kTextCount = 16, kBattles = 8;
  enum Part : int32_t {
    kPartWindowIn = 0,
    kPartTotal = 1,
    kPartWindow = 2,
    kPartTotalGrade = 4,
    kPartFirstLine = 8,
    kPartFirstGrade = 16,
    kPartRankUpIn = 24,
    kPartRankUpWindow = 25,
    kPartOldGrade = 26,
    kPartNewGrade = 27,
  };
  enum Text : int32_t { kTextTitle = 0, kTextGimmickValue = 10, kTextTotal = 12, kTextNext = 13, kTextNextPoints = 14 };
  enum State : int32_t {
    kIdle = 0,
    kRunIntro = 1,
    kRecordIntro = 2,
    kRankUpIn = 3,
    kRankUpShown = 4,
    kRankUpOut = 5,
    kWait = 6,
    kOutro = 7,
    kFinished = 8,
    kStateCount = 9,
  };

  // The record view of the character select (no frame tasks).
  kxUiArcadeResult();
  kxUiArcadeResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask);
  ~kxUiArcadeResult() override;

  // The screen's layouts and texts.
  static int32_t AddFiles(kxFileLoadListForUi* list);

  void Build();
  void StartRun(int32_t newRecord, int32_t gradeImproved, int32_t previousGrade);
  void StartRecordView(int32_t newRecord, int32_t gradeImproved, int32_t charaId, int32_t difficulty);
  void Start();
  bool IsFinished() const;
  void Ctrl() override;
  void ReleaseAll() override;
  void Refresh();

  int32_t GetMode() const { return mode_; }
  int32_t GetFlowState() const { return machine_.GetState(); }
  int32_t GetTotal() const { return total_; }
  int32_t GetTotalGrade() const { return totalGrade_; }
  int32_t GetPointsToNext() const { return pointsToNext_; }
  int32_t GetPreviousGrade() const { return previousGrade_; }
  int32_t GetBattleGrade(int32_t i) const { return i >= 0 && i < kBattles ? battleGrade_[i] : 0; }
  kxUiFontApp* GetText(int32_t i) const { return i >= 0 && i < kTextCount ? texts_[i] : nullptr; }
  kxUiFontApp* GetBattleText(int32_t battle, int32_t k) const;
  // The title's text as set (also without a font).
  const zokxString& GetTitleText() const { return titleText_; }
  const zokxString& GetTotalText() const { return totalText_; }
  const zokxString& GetOpponentName(int32_t i) const { return opponentNames_[i & 7]; }

 private:
  static void EnterRunIntro(void* self);
  static void FrameRunIntro(void* self);
  static void EnterRecordIntro(void* self);
  static void FrameRecordIntro(void* self);
  static void EnterRankUpIn(void* self);
  static void FrameRankUpIn(void* self);
  static void EnterRankUpShown(void* self);
  static void FrameRankUpShown(void* self);
  static void LeaveKeyHelp(void* self);
  static void EnterRankUpOut(void* self);
  static void FrameRankUpOut(void* self);
  static void EnterWait(void* self);
  static void FrameWait(void* self);
  static void EnterOutro(void* self);
  static void FrameOutro(void* self);
  kxUiAnm* Anm(int32_t part) const;
  void SetTextString(int32_t index, const zokxString& text);
  void ShowGrade(int32_t part, int32_t grade);
  uint32_t Pressed() const;

  kxUiCallbackStateMachine machine_;
  int32_t mode_ = 0;
  int32_t charaId_ = 0;
  int32_t difficulty_ = 2;
  int32_t newRecord_ = 0;
  int32_t gradeImproved_ = 0;
  int32_t opponent_[kBattles] = {};
  int32_t score_[kBattles] = {};
  int32_t battleGrade_[kBattles] = {};
  int32_t total_ = 0;
  int32_t totalGrade_ = 0;
  int32_t pointsToNext_ = 0;
  int32_t previousGrade_ = -1;
  int32_t gimmick_ = 0;
  float opacity_ = 1.0f;
  float rankUpOpacity_ = 1.0f;
  int32_t rankSoundPlayed_ = 0;
  kxUiFontApp* texts_[kTextCount] = {};
  kxUiFontApp* battleTexts_[kBattles][3] = {};
  zokxString titleText_;
  zokxString totalText_;
  zokxString opponentNames_[kBattles];
};
