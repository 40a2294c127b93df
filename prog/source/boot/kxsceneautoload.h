#pragma once
// The automatic load: reads "MIRUQEL.S" once, takes it when it is whole and
// of this game's version, asks whether to overwrite a damaged or newer save,
// and writes a fresh save through the automatic save when there is none or
// the player said yes. The save icon stays while it runs; it pops with
// value 5 once the icon has faded.

#include <cstdint>

#include "kxscene.h"

class kxSaveMessage;
class kxUiSaveIcon;

class kxSceneAutoLoad : public kxScene {
 public:
  static constexpr int32_t kSceneId = 3;
  static constexpr int32_t kAutoSaveSceneId = 2;
  static constexpr int32_t kReturnValue = 5;
  enum State : int32_t {
    kIdle = 0,
    kReading = 1,
    kDamaged = 3,
    kNewer = 5,
    kUsable = 6,
    kNoFile = 7,
    kFreshSave = 8,
    kFinishing = 9,
  };
  // The steps of the notice that the session cannot be saved.
  static constexpr int32_t kCannotSaveShown = 40;
  static constexpr int32_t kCannotSaveClosing = 41;

  kxSceneAutoLoad();
  ~kxSceneAutoLoad() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  int32_t GetState() const { return state_; }
  int32_t GetStep() const { return step_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  kxUiSaveIcon* GetSaveIcon() const { return icon_; }
  kxSaveMessage* GetMessage() const { return message_; }

 private:
  void IconCtrl();
  void IconDraw();
  void SetState(int32_t state);
  void SetStep(int32_t step);
  void Finish();
  bool DecidePressed() const;

  void UpdateReading();
  void UpdateDamaged();
  void UpdateNewer();
  // Keeps the newer file, tells the player once that the session will not
  // be saved (then finishes from UpdateNewer) or finishes at once.
  void KeepNewerFile();
  // The cannot-save notice's steps; true once it has closed.
  bool UpdateCannotSave();
  void UpdateUsable();
  void UpdateNoFile();
  void UpdateFreshSave();
  void UpdateFinishing();

  int32_t state_ = kIdle;
  int32_t step_ = 0;
  int32_t reported_ = 0;  // the damaged save was named on stderr
  int32_t frameCounter_ = 0;
  // 1 once the read of the save was queued (a refused one is asked again).
  int32_t loadQueued_ = 0;
  kxUiSaveIcon* icon_ = nullptr;
  kxSaveMessage* message_ = nullptr;
};
