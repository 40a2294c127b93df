#pragma once
// The offline battle menu: three menu bars (free battle, team battle,
// tournament) over the offline versus background, the player card, a help
// line and the option windows of each mode (player type, the free battle's
// rules, the team rule type and the team rule window, the tournament's
// players and CPU strength). A decision writes the mode's settings into the
// duel parameters and the versus mode manager; the screen's result is the
// scene to go to. On the first visit the "VERSUS_OFFLINE" tutorial opens
// before the menu.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiOfflineBattleBg;
class kxUiPlayerCardOffline;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiTutorial;
class kxUiVersusRuleWindow;

class kxUiOfflineBattleMenu : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiOfflineBattleMenu";
  static constexpr const char* kFile = "data/ui/versus/offline.tgbin";
  static constexpr const char* kTextFile = "data/ui/versus/LANG/offline_txt.tgbin";
  static constexpr const char* kBarFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr int32_t kItemCount = 3;
  static constexpr int32_t kPartCount = 20;
  enum Part : int32_t { kPartBarsIn = 0, kPartBarsOut = 1, kPartFirstBar = 2, kPartFirstText = 8, kPartCard = 19 };
  enum Item : int32_t { kItemFree = 0, kItemTeam = 1, kItemTournament = 2 };
  enum MenuState : int32_t {
    kMenuIdle = -1,
    kMenuTutorial = 1,
    kMenuMain = 2,
    kMenuPlayerType = 3,
    kMenuTeamRuleType = 4,
    kMenuTeamRules = 5,
    kMenuTournament = 7,
    kMenuFreeRules = 8,
    kMenuTransition = 9,
    kMenuClose = 10,
  };
  // Player types (the player-type window's values).
  enum PlayerType : int32_t { kPlayerVsCpu = 0, kPlayerVsPlayer = 1, kCpuVsCpu = 2 };
  // Pad bits of the menu.
  static constexpr uint32_t kPadUp = 0x10, kPadDown = 0x40, kPadTips = 8;
  // Guide line keys.
  static constexpr uint32_t kGuideLeave = 0xB1F6D109u, kGuideSubCancel = 0x8EAF38CDu, kGuideDecided = 0x4B55DB7Bu,
                            kGuideAfterTutorial = 0x42BAB76Bu;

  struct ItemSpec {
    int32_t sceneId;
    int32_t gameMode;
    const char* helpTextId;
    uint32_t guideKey;
  };
  static const ItemSpec kItems[kItemCount];

  kxUiOfflineBattleMenu();
  ~kxUiOfflineBattleMenu() override;

  // Builds the screen (duel parameters and the versus mode manager reset).
  void ResetState() override;
  void ReleaseAll() override;
  // 0 opens; 2 hides the background but its first part; others as the base.
  void RequestOpenClose(int32_t kind) override;

  void SetCursor(int32_t item);
  void HighlightItem(int32_t item, int32_t on);
  void ApplyModeSettings();
  void ShowBars();
  void HideBars();
  void PlayCardIn();
  void PlayCardOut();
  void OpenRuleWindow(int32_t withCpuLevel);
  void OpenTournamentWindow(int32_t page);

  int32_t GetCursor() const { return cursor_; }
  int32_t GetMenuState() const { return menuState_; }
  int32_t GetSubChoice() const { return subChoice_; }
  int32_t GetTournamentPage() const { return tournamentPage_; }
  int32_t GetTeamRuleChoice() const { return teamRuleChoice_; }
  void SetTutorialRequested(int32_t on) { tutorialRequested_ = on; }
  int32_t IsTutorialRequested() const { return tutorialRequested_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiOfflineBattleBg* GetBackground() const { return background_; }
  kxUiPlayerCardOffline* GetPlayerCard() const { return card_; }
  kxUiSelectWindowApp* GetPlayerTypeWindow() const { return playerTypeWindow_; }
  kxUiSelectWindowApp* GetRuleWindow() const { return ruleWindow_; }
  kxUiSelectWindowApp* GetTournamentWindow() const { return tournamentWindow_; }
  kxUiSelectWindowApp* GetTeamRuleTypeWindow() const { return teamRuleTypeWindow_; }
  kxUiVersusRuleWindow* GetTeamRuleWindow() const { return teamRuleWindow_; }
  kxUiScrollFontApp* GetHelpText() const { return helpText_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  kxUiAnm* Anm(int32_t part) const;
  void RunMenuState();
  void MainMenu();
  void TutorialState();
  void PlayerTypeState();
  void TeamRuleTypeState();
  void TeamRulesState();
  void TournamentState();
  void FreeRulesState();
  void TransitionState();
  void CloseState();
  void EnterMenuState(int32_t next);
  void OpenPlayerTypeWindow();
  void ReturnToMenuOpening();
  void ShowHelp(int32_t item);
  void CloseHelp();
  void SetMenuKeys();
  void AddTipsKey();
  static void Say(uint32_t key);
  static bool WindowClosed(const kxUiSelectWindowApp* window);

  int32_t cursor_ = 0;
  int32_t itemCount_ = kItemCount;
  int32_t subChoice_ = 0;
  int32_t subCount_ = 0;
  int32_t menuState_ = kMenuIdle;
  int32_t afterTransition_ = 0;
  int32_t step_ = 0;
  kxUiSelectWindowApp* playerTypeWindow_ = nullptr;
  kxUiSelectWindowApp* tournamentWindow_ = nullptr;
  kxUiSelectWindowApp* ruleWindow_ = nullptr;
  kxUiSelectWindowApp* teamRuleTypeWindow_ = nullptr;
  kxUiVersusRuleWindow* teamRuleWindow_ = nullptr;
  int32_t tutorialRequested_ = 0;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t players_ = 0;
  int32_t tournamentPage_ = 0;
  int32_t teamRuleChoice_ = 0;
  kxUiScrollFontApp* helpText_ = nullptr;
  kxUiOfflineBattleBg* background_ = nullptr;
  kxUiPlayerCardOffline* card_ = nullptr;
  int32_t tutorialByKey_ = 0;
};
