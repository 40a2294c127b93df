#pragma once
// The online-mission screen, a child of the match select: this week's and
// next week's campaign as two pages of six cards (the campaign card with its
// reward item, then the five missions), the selected card's details below,
// the campaign's name and period above. The page keys, the pointer and the
// cursor browse; cancel closes. It reads everything from the mission
// manager through the pages model and changes only the new flags.

#include <cstdint>
#include <string>

#include "mode/versusonline/kxuivsonlinebase.h"
#include "mode/versusonline/onlinemission/kxonlinemissionpages.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiMainModeThumbnail;
class kxUiTutorial;

namespace VSOnline {

class kxUiOnlineMission : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kClassName = "VSOnline::kxUiOnlineMission";
  static constexpr const char* kFile = "data/ui/online/online_mission.tgbin";
  static constexpr const char* kTextFile = "data/ui/online/LANG/online_mission_txt.tgbin";
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kCmnTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  static constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  static constexpr const char* kAreaGroup = "kxSceneNetBattleMenu";
  static constexpr const char* kTutorialName = "ONLINE_MISSION";
  // The save's tutorial flag: the online missions were explained.
  static constexpr int32_t kTutorialFlag = 15;
  static constexpr int32_t kCards = kxOnlineMissionPages::kCards;
  static constexpr int32_t kPartCount = 14;
  enum Part : int32_t {
    kPartAll = 0,
    kPartWindow = 1,
    kPartPageBase = 2,
    kPartTitleBase = 3,
    kPartPeriod = 4,
    kPartKeyLeft = 5,
    kPartKeyRight = 6,
    kPartArrowLeft = 7,
    kPartArrowRight = 8,
    kPartDifficulty = 9,
    kPartDifficultyText1 = 10,
    kPartDifficultyText2 = 11,
    kPartComplete = 12,
    kPartGoldIcon = 13,
  };
  enum Phase : int32_t { kPhaseIntro = 0, kPhaseBrowse = 1, kPhaseTutorial = 2, kPhaseClose = 3 };
  enum Text : int32_t {
    kTextPageTitle = 0,
    kTextCampaign = 1,
    kTextPeriod = 2,
    kTextDetail = 3,
    kTextRewardLabel = 4,
    kTextGold = 5,
    kTextProgress = 6,
    kTextCount = 7,
  };
  // One card: its layout and the marks hanging on it.
  struct Card {
    kxUiAnm* card = nullptr;
    kxUiAnm* rewardIcon = nullptr;
    kxUiAnm* gotMark = nullptr;
    kxUiAnm* clearedMark = nullptr;
    kxUiAnm* newMark = nullptr;
    kxUiAnm* effect = nullptr;  // the campaign's effect, a mission's difficulty stars
    kxUiAnm* dark = nullptr;
    std::string shownPart;  // the part the card element shows now
  };

  kxUiOnlineMission();
  ~kxUiOnlineMission() override;

  // Takes the pages from the mission manager and builds the elements.
  void ResetState() override;
  void ReleaseAll() override;
  void Ctrl() override;
  void RequestOpenClose(int32_t kind) override;
  int32_t GetExitValue() override { return 1; }
  int32_t GetNextScreen() override { return state == kCmnClosed ? kVsOnlineSelectMatch : kVsOnlineNoRequest; }

  const kxOnlineMissionPages& GetPages() const { return pages_; }
  int32_t GetPhase() const { return phase_; }
  int32_t IsBack() const { return back_; }
  int32_t GetCloseFrames() const { return close_.GetFrames(); }
  const Card& GetCardElements(int32_t card) const { return cards_[card < 0 || card >= kCards ? 0 : card]; }
  kxUiFontApp* GetText(int32_t text) const { return text >= 0 && text < kTextCount ? texts_[text] : nullptr; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiMainModeThumbnail* GetThumbnail() const { return thumbnail_; }
  kxUiAnm* GetAnm(int32_t part) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void BuildParts();
  void BuildCards();
  void BuildTexts();
  void ShowPage();
  void ShowCards();
  void ShowSelection();
  void RemoveThumbnail();
  void IntroPhase();
  void BrowsePhase();
  void TutorialPhase();
  uint32_t ReadInput(int32_t* pointerCard);

  kxOnlineMissionPages pages_;
  kxOnlineMissionCloseCount close_;
  Card cards_[kCards];
  kxUiFontApp* texts_[kTextCount] = {};
  kxUiMainModeThumbnail* thumbnail_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t phase_ = kPhaseBrowse;
  int32_t back_ = 0;
  int32_t shownPage_ = -1;
  int32_t shownSelection_ = -1;
};

}  // namespace VSOnline
