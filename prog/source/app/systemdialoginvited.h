#pragma once
// The application's handler of lobby invitations. When one arrives it
// freezes the running scenes (requests held, the top scene on its
// background update, block mask 0x20), asks whether to accept it with the
// cursor on "no", and on acceptance returns the game to the boot root, from
// where the normal path into online play joins the invited lobby. A lost
// peer during the question suspends it until the disconnection is handled;
// an accepted invitation waits while the online menus are joining a lobby.
// Its task runs at priority 1, before the scene manager, whatever block
// masks are pushed.

#include <cstdint>

#include "kxpadinput.h"
#include "kxtask.h"
#include "network/kxinvitedparam.h"

class kxUiSelectWindowApp;

class SystemDialogInvited : public kxTaskBase, public kxInvitedHandler {
 public:
  static constexpr int32_t kTaskPriority = 1;
  static constexpr uint32_t kMask = 0xffffffdfu;
  static constexpr uint32_t kFreezeMask = 0x20u;
  static constexpr float kWindowDepth = -308.0f;
  static constexpr float kFadeDepth = -318.0f;
  static constexpr const char* kQuestion = "networkmode_071";
  enum State : int32_t {
    kIdle = 0,
    kUnfreeze = 1,
    kWaitAsk = 2,
    kWaitAccept = 3,
    kAsk = 4,
    kAsking = 5,
    kAccepted = 6,
    kFadeStart = 7,
    kFading = 8,
    kWaitJoin = 9,
  };

  // Adds the task and becomes the invitation request's handler.
  SystemDialogInvited();
  ~SystemDialogInvited() override;

  // Ignored while busy (the window exists and the state is not idle or the
  // window is open); otherwise the question is asked.
  void OnInvited(uint64_t lobbyId) override;
  // The task "SystemDialogInvited:Execute".
  void Execute();

  void Freeze();
  void Unfreeze();
  void Accept();
  void Decline();

  void SetAcceptAllowed(int32_t allowed) override { acceptAllowed_ = allowed; }
  int32_t GetAcceptAllowed() const { return acceptAllowed_; }
  int32_t GetState() const { return state_; }
  kxUiSelectWindowApp* GetWindow() const { return window_; }
  // True while the question is up or an invitation is being handled, or the
  // showing flag is set.
  bool IsShowing() const;
  void SetShowing(int32_t showing) { showing_ = showing; }

 private:
  static bool DisconnectPending();
  void ShowQuestion();
  void CreateWindow();
  void SetSystemFlags(int32_t on);
  // The cursor's item of a closed window (0: accept).
  int32_t ChosenItem() const;

  kxUiSelectWindowApp* window_ = nullptr;
  kxPadInput padInput_;
  int32_t state_ = kIdle;
  int32_t acceptAllowed_ = 1;
  int32_t frozen_ = 0;
  int32_t showing_ = 0;
};
