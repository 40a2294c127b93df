#pragma once
// The story prologue (scene 87): the chapter card with its pages and
// music before a story battle, or after it the chapter's prize picture,
// the prize and completion messages and the way on to the battle end menu
// through the automatic save; after the last chapter of the story it goes
// through the staff roll.

#include <cstdint>
#include <string>

#include "kxstatetablescene.h"
#include "tgbin/zokxfileloadlist.h"

class kxUiDialogApp;
class kxUiStoryPrologue;

class kxSceneStoryPrologue : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 87;
  static constexpr int32_t kStaffRollScene = 81, kBattleEndMenuScene = 11;
  static constexpr const char* kScreenClass = "kxUiStoryPrologue";
  static constexpr const char* kFrameClass = "kxUiStoryFrame";
  static constexpr int32_t kScreenRan = 13;
  static constexpr uint32_t kFadeTime = 750;
  static constexpr int32_t kPrizeSound = 67;
  static constexpr uint32_t kSkipButton = 0x100u;
  // The last chapter: story part 8, index 7.
  static constexpr int32_t kLastPart = 8, kLastIndex = 7;
  enum State : int32_t {
    kLoad = 0,
    kFadeIn = 1,
    kRun = 2,
    kFadeOut = 3,
    kMessages = 4,
    kLeave = 5,
    kAfterStaffRoll = 6,
    kPrize = 7,
    kStateCount = 8
  };

  kxSceneStoryPrologue();
  ~kxSceneStoryPrologue() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiStoryPrologue* GetScreen() const { return screen_; }
  kxUiDialogApp* GetWindow() const { return window_; }
  int32_t IsAfterBattle() const { return afterBattle_; }
  int32_t GetResult() const { return result_; }
  const std::string& GetMessage() const { return message_; }
  // The music the prologue started, -1 none.
  int32_t GetMusic() const { return music_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void FadeOutState(kxStateTableScene* scene, int32_t phase);
  static void MessageState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void AfterStaffRollState(kxStateTableScene* scene, int32_t phase);
  static void PrizeState(kxStateTableScene* scene, int32_t phase);
  void OpenScreen();
  void DeleteWindows();

  kxUiStoryPrologue* screen_ = nullptr;
  kxUiDialogApp* window_ = nullptr;
  int32_t afterBattle_ = 0;
  int32_t result_ = 0;
  int32_t countdown_ = 0;
  int32_t completionPending_ = 0;
  int32_t prizePending_ = 0;
  int32_t music_ = -1;
  std::string message_;
  zokxFileLoadList files_;
};
