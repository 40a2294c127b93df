#pragma once
// Back to training after an online match (scene 60): the finished match's
// lobby is left (scene 55), a new lobby of the same match type is created in
// the background, and the stack returns to the battle root (16), which
// restarts training while the lobby waits for an opponent. "DuelReturnType"
// tells the battle root whether the lobby was made (5) or not (0). While the
// network is unreachable the scene stands still; its End then resets the
// online flow instead of preparing training.

#include <cstdint>

#include "kxscene.h"

class kxUiNetDialog;

class kxSceneNetToPracticeWait : public kxScene {
 public:
  static constexpr int32_t kSceneId = 60;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr float kDialogDepth = -200.5f;
  static constexpr int32_t kLobbyMadeReturnType = 5;
  enum State : int32_t {
    kStart = 0,
    kWaitLeft = 1,
    kCreate = 2,
    kPollCreate = 3,
    kFailed = 4,
    kWaitFailureClosed = 5,
    kReturn = 6,
  };

  kxSceneNetToPracticeWait() = default;
  ~kxSceneNetToPracticeWait() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetState() const { return state_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }

 private:
  void NewDialog(int32_t searchMode, int32_t buttons, const char* textId);
  void DeleteDialog();

  int32_t state_ = kStart;
  kxUiNetDialog* dialog_ = nullptr;
};
