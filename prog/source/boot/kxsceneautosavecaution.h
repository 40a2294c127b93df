#pragma once
// The auto-save warning shown once at boot: it fades in, opens the warning
// dialog, waits for a decide press (at most five seconds), plays the decide
// sound, closes the dialog, fades out and pops itself.

#include <cstdint>

#include "kxscene.h"
#include "system/ui/cmn/kxuidialogapp.h"

class kxUiClump;

// The warning's dialog: the common window with the save icon below the
// message. A close requested while it is still opening waits until it is
// open.
class kxUiAutoSaveCaution : public kxUiDialogApp {
 public:
  static constexpr const char* kSaveIconNode = "cmn_save_icon";
  static constexpr const char* kTextId = "MSG_AutoSaveWarn";
  // Room below the message for the icon, and the icon's place from the
  // window's bottom edge.
  static constexpr float kIconRoom = 120.0f, kIconFromBottom = 48.0f, kIconDepth = 8.0f;
  // The key-help preset of the decide key with "MSG_Skip".
  static constexpr int32_t kSkipPreset = 4;

  kxUiAutoSaveCaution();

  void Ctrl() override;
  void CreateParts(int32_t unused, const char* file, const char* node) override;
  void SetSize(float w, float h) override;
  // Closes now, or once the opening has finished.
  void RequestClose();

  kxUiClump* GetSaveIcon() const { return saveIcon_; }
  int32_t IsClosePending() const { return closePending_; }

 protected:
  void OnLayout() override;
  void OnOpeningEntered() override;

 private:
  kxUiClump* saveIcon_ = nullptr;
  int32_t closePending_ = 0;
  int32_t delay_ = 0;
};

class kxSceneAutoSaveCaution : public kxScene {
 public:
  static constexpr int32_t kSceneId = 7;
  static constexpr int32_t kWaitSeconds = 5;
  static constexpr int32_t kDecideSound = 1;

  ~kxSceneAutoSaveCaution() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetStep() const { return step_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  kxUiAutoSaveCaution* GetDialog() const { return dialog_; }

 private:
  void DeleteDialog();

  int32_t step_ = 0;
  int32_t frameCounter_ = 0;
  kxUiAutoSaveCaution* dialog_ = nullptr;
};
