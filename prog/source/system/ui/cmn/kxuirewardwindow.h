#pragma once
// What the reward windows share: a window animation that plays forward to
// open and backward to close over a screen shade that darkens with it, a
// key-help bar of their own or a borrowed one, confirm to close, and the
// phase table that runs them. kxUiItemReward and kxUiPointReward build their
// own parts and phases on it.
//
// kxSceneRewardWindow is the scene around such a window: it makes the window
// when it begins, and once the window has reached its last phase the scene
// requests its own pop.

#include <cstdint>

#include "kxscene.h"
#include "kxupdatestatetable.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;
class kxUiKeyHelpApp;
class kxUiSprite;

class kxUiRewardWindow : public kxUiTaskBase, public kxUiAnmCtrlCallbackInterface {
 public:
  static constexpr int32_t kLayer = 5;
  static constexpr float kDepth = -110.0f;
  // Opacity of the shade once the window stands open.
  static constexpr float kShadeAlpha = 0.7f;
  static constexpr int32_t kDecideSound = 1;

  // One step of the phases, the elements, then the children.
  void Ctrl() override;
  // Draw requests of the elements, then the children.
  void Draw() override;
  // Builds the parts (anew when built before; a key-help bar stays) and
  // starts opening.
  virtual void Start() = 0;
  // Deletes every part and child; a borrowed key-help bar gets its depth
  // back.
  virtual void Release();

  // The current phase; -1 before the first step.
  int32_t GetPhase() const { return phases.current != nullptr ? phases.current->phase : -1; }
  // The phase the window ends in.
  int32_t GetClosedPhase() const { return phases.count > 0 ? phases.entries[phases.count - 1].phase : -1; }

  kxUiAnm* GetWindow() const { return window; }
  kxUiSprite* GetShade() const { return shade; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp; }
  const zokxList<kxUiTaskBase*>& GetChildren() const { return children; }

  kxStateTable phases;
  float depth = 0.0f;
  int32_t ownKeyHelp = 0;
  float savedKeyHelpDepth = 0.0f;
  kxUiKeyHelpApp* keyHelp = nullptr;
  kxUiSprite* shade = nullptr;
  kxUiAnm* window = nullptr;
  kxUiObjectList elements;

 protected:
  // No frame tasks: an owner drives the window.
  kxUiRewardWindow(const kxStateTableEntry* entries, int32_t count);
  kxUiRewardWindow(const kxStateTableEntry* entries, int32_t count, const char* ctrlName, int32_t ctrlPriority,
                   uint32_t ctrlMask, const char* drawName, int32_t drawPriority, uint32_t drawMask);

  // A phase operation that runs a method of the window; the phase table is
  // always stepped with the window as its context.
  template <class Window, void (Window::*Method)()>
  static void* PhaseCall(void* context) {
    (static_cast<Window*>(static_cast<kxUiRewardWindow*>(context))->*Method)();
    return nullptr;
  }
  // The shared phase operations: play the window open or closed and move on
  // when it is done; wait for confirm.
  static void* AdvanceWhenWindowDone(void* context);
  static void* CloseWindow(void* context);
  static void* WaitConfirm(void* context);

  void RequestPhase(int32_t phase) { phases.requested = phases.FindFirst(phase); }
  // Confirm this frame; the pad's presses against the confirm mask unless a
  // window reads more.
  virtual bool ConfirmPressed();
  // Forgets the window and the shade; the elements list owns them.
  void ClearBasePointers();
  // The screen shade, fully clear, then the window and the shade at the
  // window's depth; requests the first phase.
  void FinishStart();
  // Plays the window forward from its start and opens the key-help bar at
  // the given depth.
  void OpenWindowAndKeyHelp(float keyHelpDepth);
  // A key-help bar of the window's own as a child, set up; null when the
  // window has a bar already or none could be made.
  kxUiKeyHelpApp* CreateOwnKeyHelp();
  static void PlaySound(int32_t id);
  // The buttons that went down this frame on the UI manager's pad reader.
  static uint32_t PadTriggered();
};

class kxSceneRewardWindow : public kxScene {
 public:
  ~kxSceneRewardWindow() override;
  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The window's phase (-1 without a window); once it is closed the scene
  // requests its own pop.
  int32_t Step();

 protected:
  // The window of the scene, not started yet.
  virtual kxUiRewardWindow* MakeWindow() = 0;
  kxUiRewardWindow* Window() const { return window_; }

 private:
  void DeleteWindow();

  kxUiRewardWindow* window_ = nullptr;
};
