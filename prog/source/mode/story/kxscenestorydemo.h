#pragma once
// The post-battle story demo (scene 83). After a main-mode battle that
// completed a part it shows the part's prize picture for a few seconds,
// then the completion message (after the staff roll, when the battle gave
// the main mode's completion content) and the prize message, and opens the
// battle end menu through the automatic save. Entered without a battle it
// only reports "storySelResult" and pops.

#include <cstdint>
#include <string>

#include "kxstatetablescene.h"
#include "tgbin/zokxfileloadlist.h"

class kxUiRewardNoticeWindow;
class kxUiStoryDemo;

// The prize art ids of the story parts: 189 for the downloadable part,
// 181-188 for parts 1-8.
bool IsStoryPrizeArt(int32_t artId);
// The prize art id of a story part (0 the downloadable one).
int32_t GetStoryPrizeArtId(int32_t part);

class kxSceneStoryDemo : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 83;
  static constexpr int32_t kStaffRollScene = 81, kBattleEndMenuScene = 11;
  static constexpr const char* kScreenClass = "kxUiStoryDemo";
  // The result once the screen has run.
  static constexpr int32_t kScreenRan = 13;
  // Bits of "MainmodeReturnBattleResult" this scene reads.
  static constexpr int32_t kPartCompleted = 0x20, kCompletionUnlocked = 0x40;
  static constexpr int32_t kPrizeSound = 67;
  // The skip button of the prize wait besides the confirm buttons.
  static constexpr uint32_t kSkipButton = 0x100u;
  enum State : int32_t {
    kLoad = 0,
    kRun = 2,
    kFadeDone = 3,
    kMessages = 4,
    kLeave = 5,
    kAfterStaffRoll = 6,
    kPrize = 7,
    kStateCount = 8
  };

  kxSceneStoryDemo();
  ~kxSceneStoryDemo() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiStoryDemo* GetScreen() const { return screen_; }
  kxUiRewardNoticeWindow* GetWindow() const { return window_; }
  int32_t IsAfterBattle() const { return afterBattle_; }
  int32_t GetResult() const { return result_; }
  int32_t GetCountdown() const { return countdown_; }
  const std::string& GetMessage() const { return message_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void FadeDoneState(kxStateTableScene* scene, int32_t phase);
  static void MessageState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void AfterStaffRollState(kxStateTableScene* scene, int32_t phase);
  static void PrizeState(kxStateTableScene* scene, int32_t phase);
  void OpenScreen();
  void ShowPrizeMessage();
  void DeleteWindows();

  kxUiStoryDemo* screen_ = nullptr;
  kxUiRewardNoticeWindow* window_ = nullptr;
  int32_t afterBattle_ = 0;
  int32_t result_ = 0;
  int32_t countdown_ = 0;
  int32_t completionPending_ = 0;
  int32_t prizePending_ = 0;
  std::string message_;
  zokxFileLoadList files_;
};
