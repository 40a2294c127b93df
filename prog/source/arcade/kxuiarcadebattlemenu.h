#pragma once
// The arcade battle menu: two menu bars (arcade, endless battle) over the
// arcade star frame, the player card, a help line and the common menu's
// guide character and key help; on the first visit the "ARCADE" tutorial
// opens first. Choosing an item sets the game mode and closes the screen
// with the scene to go to; cancel closes it with 0. The background
// (kxUiArcadeBattleBg) is a child screen without tasks of its own.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiObject;
class kxUiPlayerCardOffline;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiTutorial;

class kxUiArcadeBattleBg : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiArcadeBattleBg";
  static constexpr const char* kFile = "data/ui/arcade/arcade.tgbin";
  static constexpr const char* kTextFile = "data/ui/arcade/LANG/arcade_txt.tgbin";
  static constexpr const char* kTitleNode = "dmy_arcade_top_title_txt";
  static constexpr const char* kTitleName = "arcade_top_title_txt";
  enum Part : int32_t { kPartIn = 0, kPartOut = 1, kPartLoop = 2, kPartTextBand = 3, kPartCount = 4 };
  enum Request : int32_t { kPlayOpening = 0, kPlayClosing = 1, kHideAll = 2, kShowOpened = 3 };

  void ResetState() override;
  void RequestOpenClose(int32_t kind) override;
  // The title made again on the current part.
  void MakeTitle();
  kxUiObject* GetTitleElement() const { return title_; }

 protected:
  void OnOpenStart() override { PlayOpening(); }
  void OnOpening() override;
  void OnOpen() override {}
  void OnClosed() override;

 private:
  kxUiAnm* Anm(int32_t part) const;
  void PlayOpening();
  void PlayClosing();

  kxUiObject* title_ = nullptr;
  int32_t loopVisible_ = 1;
};

class kxUiArcadeBattleMenu : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiArcadeBattleMenu";
  static constexpr const char* kFile = "data/ui/arcade/arcade.tgbin";
  static constexpr const char* kTextFile = "data/ui/arcade/LANG/arcade_txt.tgbin";
  static constexpr const char* kBarFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kCardFile = "data/ui/versus/offline.tgbin";
  static constexpr int32_t kItemCount = 2;
  static constexpr int32_t kPartCount = 8;
  enum Part : int32_t {
    kPartBarsIn = 0,
    kPartBarsOut = 1,
    kPartFirstBar = 2,
    kPartFirstText = 4,
    kPartDecision = 6,
    kPartCard = 7
  };
  enum Item : int32_t { kItemArcade = 0, kItemEndless = 1 };
  enum SubState : int32_t { kSubNone = -1, kSubTutorial = 1, kSubMenu = 2, kSubClosing = 6 };
  static constexpr uint32_t kPadUp = 0x10, kPadDown = 0x40, kPadTips = 8;
  static constexpr uint32_t kGuideEnter = 0x72120304u, kGuideDecide = 0xEC9E285Fu, kGuideCancel = 0xCD70D399u;
  static constexpr int32_t kTutorialFlag = 4;

  struct ItemSpec {
    int32_t sceneId;
    const char* helpTextId;
    uint32_t guideKey;
    int32_t gameMode;
    int32_t cardPage;
  };
  static const ItemSpec kItems[kItemCount];

  kxUiArcadeBattleMenu();
  ~kxUiArcadeBattleMenu() override;

  // Builds the screen (the game mode 1, the duel parameters and the versus
  // mode manager reset).
  void ResetState() override;
  void ReleaseAll() override;
  // 0 opens; 2 goes to the player card; others as the base.
  void RequestOpenClose(int32_t kind) override;

  void SetCursor(int32_t item);
  void HighlightItem(int32_t item, int32_t on);
  void SetTutorialPending(int32_t on) { tutorialPending_ = on; }

  int32_t GetCursor() const { return cursor_; }
  int32_t GetSubState() const { return subState_; }
  int32_t GetTutorialPending() const { return tutorialPending_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiArcadeBattleBg* GetBackground() const { return background_; }
  kxUiPlayerCardOffline* GetPlayerCard() const { return card_; }
  kxUiScrollFontApp* GetHelpText() const { return helpText_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* Anm(int32_t part) const;
  void TutorialStep();
  void MenuStep();
  void CloseStep();
  void Decide();
  void AttachBars(int32_t part);
  static void Say(uint32_t key);

  int32_t cursor_ = 0;
  int32_t itemCount_ = kItemCount;
  int32_t wrap_ = 1;
  int32_t subState_ = kSubNone;
  int32_t entrySubState_ = kSubTutorial;
  int32_t step_ = 0;
  int32_t tutorialPending_ = 0;
  int32_t tutorialRequested_ = 0;
  kxUiArcadeBattleBg* background_ = nullptr;
  kxUiSelectWindowApp* window_ = nullptr;
  kxUiScrollFontApp* helpText_ = nullptr;
  kxUiPlayerCardOffline* card_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
};
