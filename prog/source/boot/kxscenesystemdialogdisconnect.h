#pragma once
// The lost connection (scene 95): the connectivity check found the network
// unreachable during online play. A system window (the only window that
// goes on while it shows) tells the player; once confirmed the game saves,
// resets the online state and returns to the mode select (49), which also
// removes the online root below.

#include <cstdint>

#include "kxpadinput.h"
#include "kxscene.h"

class kxUiSelectWindowApp;

class kxSceneSystemDialogDisconnect : public kxScene {
 public:
  static constexpr int32_t kSceneId = 95;
  static constexpr int32_t kModeSelectScene = 49;
  static constexpr int32_t kAutoSaveScene = 2;
  static constexpr uint32_t kWindowMask = 0xfffdfff4u;
  static constexpr float kWindowDepth = -308.0f;
  static constexpr const char* kMessage = "netsys_001";
  enum State : int32_t {
    kDelay0 = 0,
    kDelay1 = 1,
    kShow = 2,
    kWaitWindow = 3,
    kSave = 4,
    kWaitSave = 5,
    kLeave = 6,
  };

  kxSceneSystemDialogDisconnect();
  ~kxSceneSystemDialogDisconnect() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // 1 from the construction to the destruction of the scene.
  static int32_t IsActive();

  int32_t GetState() const { return state_; }
  kxUiSelectWindowApp* GetWindow() const { return window_; }

 private:
  void SetSystemFlags(int32_t on);
  void DeleteWindow();

  int32_t state_ = kDelay0;
  kxUiSelectWindowApp* window_ = nullptr;
  kxPadInput padInput_;
  int32_t flagsSet_ = 0;
};
