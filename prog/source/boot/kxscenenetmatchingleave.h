#pragma once
// Leaving the current lobby (scene 55): waits until the session is idle,
// leaves, waits until the leave is done and unbinds the message socket, then
// pops itself. A leave that takes longer than three seconds shows the
// waiting message; while an earlier session operation is still running no
// message shows. Requested with the session to leave as the parameter's
// payload (the network manager's session when there is none).

#include <cstdint>

#include "kxscene.h"

class kxNetSession;
class kxUiNetDialog;

// A scene-change parameter whose payload is one 64-bit word: the session to
// leave for the lobby-leave scene, the record-sync mode for the record sync.
class kxNetSessionChangeParam : public kxSceneChangeParamBase {
 public:
  kxNetSessionChangeParam() = default;
  explicit kxNetSessionChangeParam(kxNetSession* session) : payload(reinterpret_cast<uint64_t>(session)) {}
  explicit kxNetSessionChangeParam(int32_t mode) : payload(static_cast<uint64_t>(static_cast<uint32_t>(mode))) {}
  kxNetSession* GetSession() const { return reinterpret_cast<kxNetSession*>(payload); }
  int32_t GetMode() const { return static_cast<int32_t>(static_cast<uint32_t>(payload)); }

  uint64_t payload = 0;
};

class kxSceneNetMatchingLeave : public kxScene {
 public:
  static constexpr int32_t kSceneId = 55;
  static constexpr int32_t kDialogPriority = 28;
  static constexpr uint32_t kDialogMask = 0xfffdfff4u;
  enum State : int32_t { kWaitIdle = 0, kWaitLeft = 1, kDone = 2 };

  kxSceneNetMatchingLeave() = default;
  ~kxSceneNetMatchingLeave() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The task "kxSceneNetMatchingLeave::CtrlDialogDispCount".
  void CountDialogDelay();

  int32_t GetState() const { return state_; }
  kxNetSession* GetSession() const { return session_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }
  int32_t GetMessageDelay() const { return messageDelay_; }

 private:
  void DeleteDialog();

  int32_t state_ = kWaitIdle;
  kxNetSession* session_ = nullptr;
  kxUiNetDialog* dialog_ = nullptr;
  int32_t messageDelay_ = 0;
  bool popRequested_ = false;
};
