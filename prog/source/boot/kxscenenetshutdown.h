#pragma once
// The network shutdown (scene 58): leaves the lobby if there is one
// (through the lobby-leave scene, which runs above it), resets the network
// services and closes the session, then pops itself. When the request saw
// a session in a lobby, a waiting message shows until the lobby is left; it
// is never closed before it has opened.

#include <cstdint>

#include "kxscene.h"

class kxUiNetDialog;

class kxNetShutdownSceneProperty : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  kxNetShutdownSceneProperty() = default;
  kxNetShutdownSceneProperty(int32_t m, int32_t wait) : mode(m), showWait(wait) {}

  int32_t mode = 0;
  int32_t showWait = 0;
};

class kxSceneNetShutdown : public kxScene {
 public:
  static constexpr int32_t kSceneId = 58;
  static constexpr const char* kWaitMessage = "networkmode_095";
  enum State : int32_t { kStart = 0, kWaitLeft = 1, kWaitDialog = 2, kClose = 3 };

  kxSceneNetShutdown() = default;
  ~kxSceneNetShutdown() override;

  // Requests scene 58; the waiting message shows when the network manager
  // has a session that is not idle. Always 1.
  static int32_t Request(int32_t mode);

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  int32_t GetState() const { return state_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }

 private:
  void DeleteDialog();

  int32_t state_ = kStart;
  int32_t parameterSeen_ = 0;
  kxUiNetDialog* dialog_ = nullptr;
  bool popRequested_ = false;
};
