#pragma once
// The automatic save: writes the live record to "MIRUQEL.S" when it differs
// from the last load or save, shows the save icon while the write is in
// flight, tells the player when the disk is full or, once a session, when
// the save cannot be written, and pops with value 6.
// Only a write that succeeded marks the record as saved; after any failure
// the next automatic save writes again.

#include <cstdint>

#include "kxscene.h"

class kxUiSaveIcon;
class kxUiSelectWindowApp;

class kxSceneAutoSave : public kxScene {
 public:
  static constexpr int32_t kSceneId = 2;
  static constexpr int32_t kReturnValue = 6;
  // The record's size in whole units of 1,024 bytes, shown in the
  // disk-full message.
  static constexpr const char* kNeededSpace = "2259";
  static constexpr const char* kFullTextId = "MSG_HDD_FullError";
  // A write that failed otherwise (a folder that cannot be written): told
  // once a session, unless the automatic load that asked for the save tells
  // it itself.
  static constexpr const char* kCannotSaveTextId = "MSG_SaveCannotWrite";
  static constexpr int32_t kAutoLoadSceneId = 3;
  static constexpr uint32_t kFailedWindowMask = 0xFFFDFFF4u;
  static constexpr int32_t kConfirmSound = 1;
  enum State : int32_t { kIdle = 0, kWriting = 1, kFinishing = 3, kBuildingWindow = 4, kWindowShown = 5 };

  kxSceneAutoSave() = default;
  ~kxSceneAutoSave() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  int32_t GetState() const { return state_; }
  int32_t GetShowIcon() const { return showIcon_; }
  kxUiSaveIcon* GetSaveIcon() const { return icon_; }
  kxUiSelectWindowApp* GetFailedWindow() const { return failedWindow_; }

 private:
  void IconCtrl();
  void IconDraw();
  void Finish();
  void BuildFailedWindow();
  void UpdateFailedWindow();

  int32_t state_ = kIdle;
  kxUiSaveIcon* icon_ = nullptr;
  int32_t showIcon_ = 1;
  kxUiSelectWindowApp* failedWindow_ = nullptr;
  // The failed window's text: the disk-full one, else the cannot-save one.
  int32_t diskFull_ = 1;
};
