#pragma once
// The result window of the battle-end scene: the winner's banner, the time,
// life and quality grades with the total grade's letter and its effects,
// the winner's custom lettering, the winner's victory line as a message
// and a voice, and a key-help bar for going on and for the record page
// (kxUiBattleResultDetail), which lists the grades, the points behind them
// and how each round ended. The grades come from the battle result record;
// the window only shows them.

#include <cstdint>
#include <string>

#include "battle/kxbattleresultrecord.h"
#include "battle/ui/kxuibattleobject.h"

class kxUiDialogApp;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiNetBattleInfo;
class kxUiSoundEffect;
class kxUiBattleResultDetail;

class kxUiBattleResult : public kxUiBattleObject {
 public:
  static constexpr const char* kFile = "data/ui/duel/result/result.tgbin";
  static constexpr const char* kTextFile = "data/ui/duel/result/LANG/result_txt.tgbin";
  static constexpr const char* kGalleryFile = "data/ui/gallery/gallery.tgbin";
  static constexpr const char* kOnlineTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
  static constexpr int32_t kCtrlPriority = 28, kDrawPriority = 115;
  static constexpr uint32_t kTaskMask = 0xfffdfff4;
  enum Part : int32_t {
    kAll = 0,
    kBackground = 1,
    kEffectLoop = 2,
    kBanner = 3,
    kTimeBase = 4,
    kGradeBase = 7,
    kWindow = 8,
    kMessageWindow = 9,
    kGradeS = 10,
    kOnlineGrade = 15,
    kGradeBack = 16,
    kGradeCaption = 17,
    kGradeEffect = 18,
    kGradeEffectS = 19,
    kPartCount = 20,
  };
  enum Step : int32_t { kStart = 1, kPresenting = 2, kDecided = 3, kFinished = 4 };
  static constexpr int32_t kIntroDelay = 20;
  static constexpr int32_t kDetailsButton = 0x8000;
  // The speaking-line kind of the victory line: its voice without a subtitle.
  static constexpr int32_t kVoiceOnly = 1;
  static constexpr int32_t kSoundS = 91, kSoundA = 90, kSoundDecide = 1;
  static constexpr float kMinMessageScale = 0.1f;
  // The glyph size of the winner's line (layout units of the 1280 x 720
  // screen), before its fitted scale.
  static constexpr float kMessageGlyphSize = 24.0f;
  // The rows' values: their glyph size and their right end from the row's
  // node (the bars run 240 either side of it).
  static constexpr float kRowGlyphSize = 24.0f;
  static constexpr float kRowValueRight = 220.0f;

  kxUiBattleResult();
  ~kxUiBattleResult() override;

  void Ctrl() override;
  void Draw() override;
  // The build (the battle-end scene calls it once after construction).
  void ResetState() override;
  // Deletes the plate and the key-help bar, removes the lettering, then the
  // battle object's release.
  void ReleaseAll() override;
  // True once the player decided (or at once without a detail page).
  bool IsClosed() const override { return decided_ != 0; }
  // Hides parts 4-14 and the result text (they keep running).
  void HideParts();

  // The no-detail flag the scene sets before the build: game mode 5 or
  // team battle.
  void SetNoDetail(int32_t flag) { noDetail_ = flag; }

  // The winner shown: the match's winner, a draw counting as side 0 (side 1
  // online when the local side is 0).
  static int32_t ResolveWinnerSide();
  // The pad slot the window takes input from, -1 for every pad.
  static int32_t ResolveInputSlot(int32_t winner);
  // The scale that fits a text of that size into the message area from the
  // message node to its mirror about the window node, within 0.1 to 1.
  static float FitMessageScale(float textWidth, float textHeight, float messageX, float messageY, float windowX,
                               float windowY);

  int32_t GetStep() const { return step_; }
  int32_t GetSubStep() const { return subStep_; }
  int32_t GetWinner() const { return winner_; }
  const char* GetMessageId() const { return messageId_; }
  float GetMessageScale() const { return messageScale_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiBattleResultDetail* GetDetail() const { return detail_; }
  kxUiFontApp* GetResultText() const { return resultText_; }
  // The value drawn on the time (0), life (1) or quality (2) row.
  const std::string& GetRowValue(int32_t row) const { return rowValues_[row]; }
  kxUiSoundEffect* GetLettering() const { return lettering_; }
  const kxBattleEvaluation& GetRecord() const { return record_; }
  // What the window shows without a result record: every grade D, no round
  // played.
  static kxBattleEvaluation NoResult();

 private:
  void Build();
  void PrepareMessage();
  void UpdatePresenting();
  void UpdateIntro();
  void OpenDetail();
  void DeleteDetail();

  int32_t step_ = 0;
  int32_t subStep_ = 0;
  int32_t timer_ = 0;
  int32_t decided_ = 0;
  int32_t winner_ = 0;
  char messageId_[32] = {};
  int32_t letteringId_ = 0;
  float letteringX_ = 0.0f, letteringY_ = 0.0f, letteringScale_ = 1.0f, letteringRotation_ = 0.0f;
  kxBattleEvaluation record_;
  const char* message_ = nullptr;
  kxUiFontApp* resultText_ = nullptr;
  // The points of the time, life and quality rows, drawn on their bars.
  kxUiFontApp* rowTexts_[3] = {};
  std::string rowValues_[3];
  float messageWidth_ = 0.0f, messageHeight_ = 0.0f;
  float messageX_ = 0.0f, messageY_ = 0.0f;
  float messageRight_ = 0.0f, messageBottom_ = 0.0f;
  float messageScale_ = 1.0f, messageScaleY_ = 1.0f;
  int32_t introDelay_ = 0;
  int32_t introOver_ = 0;
  int32_t subStepFrames_ = 0;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiSoundEffect* lettering_ = nullptr;
  kxUiDialogApp* dialog_ = nullptr;
  kxUiBattleResultDetail* detail_ = nullptr;
  kxUiNetBattleInfo* netInfo_ = nullptr;
  int32_t noDetail_ = 0;
};

// The record page: the grades, their points and the rounds. A page state
// machine opens it (0), waits for decide or cancel (2), closes it (1) and
// reports closed (3).
class kxUiBattleResultDetail : public kxUiObjectBase {
 public:
  enum PageState : int32_t { kOpening = 0, kClosing = 1, kWaiting = 2, kClosed = 3 };
  enum Part : int32_t { kWindowIn = 0, kWindow = 1, kTitleTime = 2, kTimeGrade = 6, kTotalGrade = 9, kPartCount = 10 };
  static constexpr int32_t kTextCount = 23;
  static constexpr int32_t kSoundOpen = 3, kSoundClose = 4;

  kxUiBattleResultDetail() = default;
  ~kxUiBattleResultDetail() override;

  // Builds the page from the record.
  void Build(const kxBattleEvaluation& record);
  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;

  int32_t GetPageState() const { return pageState_; }
  // The text element at a node of the window ("dmy_txt_round1_name", say),
  // null when the page made none there.
  kxUiFontApp* FindText(const char* node) const;
  // The icon made for round n (0-4), null when none.
  kxUiObject* GetRoundIcon(int32_t round) const { return round >= 0 && round < 5 ? roundIcons_[round] : nullptr; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }

  // The decimal digits of value with a separator every three digits from
  // the right: a space in language 2, a full stop in languages 3-5, a comma
  // in the others. At most size - 1 characters.
  static void GroupDigits(int32_t value, int32_t language, char* out, size_t size);
  // Points grouped in the game's language and put into "btlresult_026".
  static std::string PointsText(int32_t value);
  // The text id and the icon node of a round kind; null for none.
  static const char* RoundKindText(int32_t kind);
  static const char* RoundKindIcon(int32_t kind);

 private:
  kxUiFontApp* AddText(const char* node, const char* text, float size);
  void ChangePage(int32_t state) { pendingState_ = state; }
  void EnterPage(int32_t state);

  int32_t pageState_ = -1;
  int32_t pendingState_ = kOpening;
  kxUiFontApp* texts_[kTextCount] = {};
  const char* textNodes_[kTextCount] = {};
  int32_t textCount_ = 0;
  kxUiObject* roundIcons_[5] = {};
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiObject* backdrop_ = nullptr;
};
