#pragma once
// The title scene: the opening movie on the first visit, the title screen,
// the automatic load on the first press, the first battle for a save that
// has never played it, and then the mode select above it. It stays on the
// stack while the scenes it starts run and pops itself when the mode select
// returns to it; timed out, it returns to the boot root with value 19.

#include <cstdint>
#include <string>
#include <vector>

#include "kxstatetablescene.h"
#include "ui/kxfileloadlistforui.h"

class kxUiAgreementBase;
class kxUiSelectWindowApp;
class kxUiTitle;

class kxSceneTitle : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 97;
  static constexpr int32_t kMovieScene = 63, kBattleRootScene = 16, kOptionScene = 64, kModeSelectScene = 49;
  static constexpr int32_t kOpeningParam = 1, kTimeoutParam = 19;
  static constexpr int32_t kFadeTime = 750;
  static constexpr int32_t kTitleSoundSet = 5;
  static constexpr uint32_t kSkipBit = 0x8;
  static constexpr uint32_t kDialogMask = static_cast<uint32_t>(-0x2000c);
  // The first battle.
  static constexpr int32_t kFirstBattleMode = 15;
  static constexpr int32_t kFirstBattleCharas[2] = {17, 7};
  static constexpr int32_t kFirstBattleSupports[2] = {84, 9};
  static constexpr const char* kFirstBattleStage = "STAGE_1_YEKCASTLE";

  enum State : int32_t {
    kStart,
    kJoinStart,
    kOpeningMovie,
    kLoadScreen,
    kFadeInScreen,
    kTitleScreen,
    kLeave,
    kUpgradeSave,
    kLoadSave,
    kCheckAgreements,
    kEulaWindow,
    kPrivacyWindow,
    kDataAnalysisWindow,
    kSaveAgreements,
    kGameStartChoice,
    kFirstBattle,
    kStateCount,
  };

  kxSceneTitle();
  ~kxSceneTitle() override;

  void Begin(const char* previousName) override;
  // Releases everything the title owns; safe to run more than once.
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  void Restart();
  void ChooseCallChara();
  void OpenTitleScreen();
  void CreateGameStartWindows();
  void HideTitleScreen();
  // The introductory battle is about to start: the title scene on the stack
  // hides its title screen for the rest of its run.
  static void NotifyIntroBattle();
  // A file of the introductory battle could not load: for the rest of the
  // run the title passes the first battle over, as if it had been played
  // (the save keeps it unplayed, so a start with the file mended plays it).
  static void NotifyIntroBattleFailed();

  kxUiTitle* GetTitleScreen() const { return titleScreen_; }
  kxUiAgreementBase* GetAgreementWindow() const { return agreement_; }
  kxUiSelectWindowApp* GetChoiceWindow() const { return choiceWindow_; }
  kxUiSelectWindowApp* GetConfirmWindow() const { return confirmWindow_; }
  int32_t GetCallChara() const { return callChara_; }
  const std::vector<int32_t>& GetCallCharaCandidates() const { return candidates_; }
  int32_t IsSaveLoaded() const { return saveLoaded_; }
  int32_t GetNextScene() const { return nextScene_; }
  int32_t GetPlayOpeningMovie() const { return playOpeningMovie_; }

 private:
  static kxSceneTitle* Self(kxStateTableScene* scene) { return static_cast<kxSceneTitle*>(scene); }
  static bool JoinPending();
  // The game writes no save in this run (a newer save kept, a first write
  // that failed).
  static bool SavingOff();
  static bool SkipPressed();

  static void StateStart(kxStateTableScene* scene, int32_t phase);
  static void StateJoinStart(kxStateTableScene* scene, int32_t phase);
  static void StateOpeningMovie(kxStateTableScene* scene, int32_t phase);
  static void StateLoadScreen(kxStateTableScene* scene, int32_t phase);
  static void StateFadeInScreen(kxStateTableScene* scene, int32_t phase);
  static void StateTitleScreen(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);
  static void StateUpgradeSave(kxStateTableScene* scene, int32_t phase);
  static void StateLoadSave(kxStateTableScene* scene, int32_t phase);
  static void StateCheckAgreements(kxStateTableScene* scene, int32_t phase);
  static void StateEulaWindow(kxStateTableScene* scene, int32_t phase);
  static void StatePrivacyWindow(kxStateTableScene* scene, int32_t phase);
  static void StateDataAnalysisWindow(kxStateTableScene* scene, int32_t phase);
  static void StateSaveAgreements(kxStateTableScene* scene, int32_t phase);
  static void StateGameStartChoice(kxStateTableScene* scene, int32_t phase);
  // Phase 0 and 2 of the three agreement states.
  // Names a file whose load failed, once per title scene (two lists may
  // hold it): the game's SYSTEM ERROR report.
  void ReportFailedFile(const char* path);
  // Whether the agreement document's list failed: the document cannot be
  // shown, so this pass goes on without asking it (the save keeps it
  // unanswered, and the next start asks again).
  bool IsAgreementUnavailable(int32_t document) const { return (unavailable_ & (1 << document)) != 0; }
  void OpenAgreement(kxUiAgreementBase* window);
  void DeleteAgreement();
  // The window has reached its end (no window counts as declined).
  bool AgreementEnded() const;
  static void StateFirstBattle(kxStateTableScene* scene, int32_t phase);
  void SetUpFirstBattle();

  int32_t nextScene_ = 0;
  kxUiTitle* titleScreen_ = nullptr;
  kxUiAgreementBase* agreement_ = nullptr;
  kxUiSelectWindowApp* choiceWindow_ = nullptr;
  kxUiSelectWindowApp* confirmWindow_ = nullptr;
  int32_t playOpeningMovie_ = 0;
  int32_t saveLoaded_ = 0;
  int32_t eulaAgreed_ = 0;
  int32_t privacyAgreed_ = 0;
  int32_t dataAnswered_ = 0;
  int32_t firstBattleAccepted_ = 0;
  int32_t unavailable_ = 0;  // bit per agreement document whose file failed
  int32_t step_ = 0;
  int32_t callChara_ = 0;
  std::vector<int32_t> candidates_;
  kxFileLoadListForUi callCharaFiles_;
  int32_t candidateIndex_ = 0;
  int32_t ended_ = 0;
};
