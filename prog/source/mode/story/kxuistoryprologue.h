#pragma once
// The story's chapter presentation: the chapter card (the episode's
// background, number and title over the story frame), the prologue's text
// pages with their music, then the eye-catch with the chapter's speaking
// line or, at the end of a story, its closing card. The pages are an
// animation element of their own that the story battle's loading screen
// shows too.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"

class kxFileLoadListForUi;
class kxUiFontApp;
class kxUiSprite;
struct kxStoryRecord;

// The duel's current story part (1-based), story index and variant (the
// value that picks a record's second line name); 0 each without a duel.
// Defined beside the battle code.
void kxGetStoryCursor(int32_t* part, int32_t* index, int32_t* variant);

// The pages of prologue text: a text, a counter (page of pages), a music
// cue per page and a fade between pages.
class kxUiStoryPrologueText : public kxUiAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kMaxPages = 100;
  enum Mode : int32_t { kNoPages = -1, kNormalPages = 0, kAltPages = 1, kEndPages = 2 };
  enum Phase : int32_t { kIdle = 0, kFadeIn = 1, kShowing = 2, kFadeOut = 3, kNextPhase = 4, kOpen = 5, kClose = 6 };
  static constexpr float kFadeStep = 0.05f;
  static constexpr int32_t kPageSound = 0, kEdgeSound = 5;
  struct Page {
    const char* text = nullptr;
    int32_t musicId = 0;
    int32_t musicParam = -1;
  };

  explicit kxUiStoryPrologueText(int32_t layerIndex) : kxUiAnm(layerIndex) {}
  ~kxUiStoryPrologueText() override;
  void Ctrl() override;
  void Draw() override;
  void ReleaseChild() override;

  // The page text and the counter, into the part container.
  void CreateTexts();
  // The pages of the current story record (modes above); with none the
  // element stays idle in mode -1.
  void LoadPages(int32_t mode);
  void SetPhase(int32_t phase);
  void StepPage(int32_t delta);
  // The reader left the pages and the last one has faded out. An element
  // without pages has nothing to show and reports finished as well.
  bool ArePagesFinished() const;

  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return count_; }
  int32_t GetMode() const { return mode_; }
  int32_t GetPhase() const { return phase_; }
  float GetTextAlpha() const { return alpha_; }
  const std::vector<Page>& GetPages() const { return pages_; }
  kxUiFontApp* GetPageText() const { return pageText_; }
  kxUiFontApp* GetCounter() const { return counter_; }
  bool IsLastPage() const { return count_ > 0 && page_ == count_ - 1; }

  kxUiObjectBaseForStory story;
  int32_t done = 0;

 private:
  void StepPhase();
  void RefreshCounter();
  void StopPageMusic();

  int32_t page_ = 0;
  int32_t count_ = 0;
  kxUiFontApp* pageText_ = nullptr;
  kxUiFontApp* counter_ = nullptr;
  int32_t mode_ = kNoPages;
  int32_t phase_ = kIdle;
  float alpha_ = 0.0f;
  int32_t musicPlayer_ = -1;
  std::vector<Page> pages_;
};

class kxUiStoryPrologue : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiStoryPrologue";
  static constexpr const char* kMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kTextFile = "data/ui/story/demo/LANG/story_demo_txt.tgbin";
  static constexpr const char* kPageNode = "cmn_menu_story_title_bg00_in";
  enum Row : int32_t {
    kBackRow = 0,
    kEffectRow = 1,
    kBackgroundRow = 2,
    kTextRow = 3,
    kEyeCatchRow = 4,
    kChapterRow = 5,
    kTitleRow = 6,
    kEndTextRow = 7,
    kContinuedRow = 8,
    kRowCount = 9
  };
  enum Step : int32_t {
    kNoStep = 0,
    kEyeCatchIn = 1,
    kSpeakingLine = 2,
    kHold = 3,
    kEyeCatchOut = 4,
    kEndingPicture = 5,
    kContinuedCard = 6,
    kFinalWait = 7
  };
  static constexpr int32_t kEyeCatchSound = 64, kEndingSound = 66, kDecideSound = 0;
  static constexpr int32_t kCloseWait = 60, kHoldFrames = 60;
  static constexpr uint32_t kPageForward = 0x20u, kPageBack = 0x80u;

  // No frame tasks: driven by an owner.
  kxUiStoryPrologue() = default;
  kxUiStoryPrologue(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                    int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiStoryPrologue() override;

  // The common reset, then the chapter card's rows from the current story
  // record, the story frame (inactive); opening.
  void Reset();
  void ReleaseAll() override;
  // Empties the element list and shows the current story part's prize
  // picture over the whole screen.
  void CreateProloguePrize();
  // The current record has pages of this kind (normal, or with `alt` the
  // end pages).
  static bool HasProloguePages(int32_t alt);
  // The screen's files: the demo texts, the record's background and title,
  // the current part's prize picture; 0 for a null list.
  static int32_t AddLoadFiles(kxFileLoadListForUi* list);
  // The chapter kind of a record at (part, index): 0 or 1 outside the
  // first group (1 when it ends its group), 2 or 3 inside it; 0 without a
  // record. The chapter number's frame for a kind.
  static int32_t GetChapterKind(int32_t part, int32_t index);
  static int32_t GetChapterFrame(int32_t kind, int32_t storyIndex);

  const kxUiPartDesc* GetRows() const { return rows_; }
  kxUiStoryPrologueText* GetText() const { return static_cast<kxUiStoryPrologueText*>(GetPart(kTextRow)); }
  kxUiSprite* GetPrize() const { return prize_; }
  int32_t GetStep() const { return step_; }
  int32_t GetCounter() const { return counter_; }
  int32_t IsDone() const { return done_; }

  // Set by the creating scene: 1 shows the end of a story.
  int32_t endMode = 0;
  // Set by the creating scene when the prologue follows a battle.
  int32_t afterBattle = 0;

 protected:
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void StartEyeCatch();
  void StartEnding();
  kxUiAnm* RowAnm(int32_t row) const { return static_cast<kxUiAnm*>(GetPart(row)); }
  void PlayRow(int32_t row);

  kxUiPartDesc rows_[kRowCount] = {};
  std::string backgroundFile_, backgroundNode_, titleFile_, titleNode_, endNode_;
  kxUiSprite* prize_ = nullptr;
  int32_t step_ = kNoStep;
  int32_t counter_ = 0;
  int32_t decideSoundPlayed_ = 0;
  int32_t done_ = 0;
};
