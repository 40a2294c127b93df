#pragma once
// The tutorial window: the pages of one tutorial of the tutorial table over
// a darkened screen. Each page is a layout with texts and pictures; confirm
// (or right) turns to the next page, cancel (or left) back, and confirm on
// the last page closes the window. The window borrows the common menu's
// key-help bar while that menu exists (and gives it back as it found it),
// else it makes a bar of its own.
//
// Usual use: create it (with task names, or as a child screen), Reset,
// LoadTutorial (the window opens by itself once its files have loaded),
// SetOffset (-30) and, where the screen asks, SetDepth; wait for IsClosed,
// then delete it.

#include <cstdint>
#include <vector>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxPadInput;
class kxUiAnm;
class kxUiClump;
class kxUiKeyHelpApp;
class kxUiSprite;
struct TutorialPage;

class kxUiTutorial : public kxUiCmnBase {
 public:
  static constexpr const char* kFrameFile = "data/ui/tutorial/game_tutorial.tgbin";
  static constexpr const char* kFrameNode = "dmy_game_tutorial_campaign_in";
  static constexpr const char* kArrowFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kArrowNode = "cmn_arrow00";
  static constexpr const char* kIndicatorFile = "data/ui/tutorial/main_tutorial.tgbin";
  static constexpr const char* kIndicatorShort = "main_tutorial_page1";
  static constexpr const char* kIndicatorLong = "main_tutorial_page2";
  enum Part : int32_t { kFrame = 0, kArrowRight = 1, kArrowLeft = 2, kPartCount = 5 };
  static constexpr int32_t kOpenSound = 35;
  static constexpr float kBackdropMaxAlpha = 0.4f;
  // Where the key-help bar stands while the window shows.
  static constexpr float kKeyHelpX = 1240.0f, kKeyHelpY = 664.0f;
  // Bits beside the confirm and cancel masks that turn pages.
  static constexpr uint32_t kNextBits = 0x820, kBackBits = 0x480;

  // A window its creator keeps as a child screen (driven by the parent).
  kxUiTutorial();
  // A window with its own frame tasks ("kxUiTutorial::Ctrl" at 28 and
  // "kxUiTutorial::Draw" at 115 for the game's screens).
  kxUiTutorial(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
               int32_t drawPriority, uint32_t drawMask);
  ~kxUiTutorial() override;

  // The state reset; the file list made when missing; the common menu's
  // key-help bar borrowed when that menu exists.
  void Reset();
  // The pages of the named tutorial and the files they need; the window
  // opens by itself once they have loaded. An unknown name gives no pages:
  // an empty frame that confirm closes.
  void LoadTutorial(const char* name);
  void SetOffset(float y) { offsetY_ = y; }
  void SetDepth(float z) { depth_ = z; }
  // The page number animation on every page (the caller loads its file).
  void EnablePageIndicator();
  // The pad the window reads (the UI manager's menu pad by default).
  void SetInput(kxPadInput* input) { input_ = input; }

  // The state step and the elements, then an own key-help bar.
  void Ctrl() override;
  void Draw() override;
  // The base release; a borrowed bar gets back its place, depth and pad
  // kind; an own bar, the page's elements and the file list go.
  void ReleaseAll() override;
  kxUiTransition* GetKeyHelpTransition() const override;

  uint32_t GetTutorialKey() const { return tutorialKey_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
  float GetBackdropAlpha() const { return backdropAlpha_; }
  float GetOffset() const { return offsetY_; }
  float GetDepth() const { return depth_; }
  bool IsKeyHelpBorrowed() const { return borrowedKeyHelp_ != 0; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiClump* GetPageLayout() const { return pageLayout_; }
  kxUiSprite* GetBackdrop() const { return backdrop_; }
  kxUiAnm* GetPageIndicator() const { return pageIndicator_; }
  kxUiAnm* GetFrame() const { return PartAnm(kFrame); }
  kxUiAnm* GetRightArrow() const { return PartAnm(kArrowRight); }
  kxUiAnm* GetLeftArrow() const { return PartAnm(kArrowLeft); }
  const std::vector<kxUiObject*>& GetPageElements() const { return pageElements_; }
  const kxFileLoadListForUi* GetFiles() const { return files_; }

  // The packed colour of a text colour index.
  static uint32_t GetTextColour(int32_t index);

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* PartAnm(int32_t index) const;
  void Build();
  void BuildPage();
  void ClearPage();
  void UpdateArrowsAndKeyHelp();
  void CreatePageIndicator(kxUiObject* parent, const char* node);
  void ApplyBackdropAlpha();
  // A tutorial without pages has no last page: its key help offers the
  // next page, and confirm closes it since no next page exists.
  bool IsLastPage() const { return page_ == GetPageCount() - 1; }
  bool HasNextPage() const { return page_ + 1 < GetPageCount(); }

  std::vector<const TutorialPage*> pages_;
  uint32_t tutorialKey_ = 0;
  int32_t page_ = 0;
  float backdropAlpha_ = 0.0f;
  float backdropStep_ = 0.0f;
  float depth_ = 0.0f;
  float offsetY_ = 0.0f;
  float keyHelpSavedY_ = 0.0f;
  float keyHelpSavedDepth_ = 0.0f;
  int32_t borrowedKeyHelp_ = 0;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiKeyHelpApp* ownKeyHelp_ = nullptr;
  kxUiClump* pageLayout_ = nullptr;
  kxUiSprite* backdrop_ = nullptr;
  kxFileLoadListForUi* files_ = nullptr;
  kxUiAnm* pageIndicator_ = nullptr;
  int32_t indicatorEnabled_ = 0;
  kxPadInput* input_ = nullptr;
  int32_t keyHelpSavedPadKind_ = -1;
  int32_t keyHelpPlaced_ = 0;
  std::vector<kxUiObject*> pageElements_;
};
