#pragma once
// The common base of the online versus screens (match select, rankings,
// search conditions, session list, lobby, online missions). On top of the
// mode-screen base it keeps a sub-step counter and a ready flag and offers
// the hand-over contract the online battle-menu manager uses to pass
// control from one screen to the next:
//   Enter(value)    the exit value of the screen that was left;
//   GetExitValue()  what this screen hands to the next one;
//   GetNextScreen() a screen code (below), -1 while the screen stays;
//   IsReady()       1 between Reset and ReleaseAll: only a prepared screen
//                   is asked for its exit value.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiObject;
class kxUiScrollBarApp;
class zokxTransformNode;

// Screen codes: 0-4 the screens, the negative ones leave the screens.
enum kxUiVsOnlineScreen : int32_t {
  kVsOnlineNoRequest = -1,
  kVsOnlineSelectMatch = 0,
  kVsOnlineRanking = 1,
  kVsOnlineSearchCondition = 2,
  kVsOnlineSelectSession = 3,
  kVsOnlineLobby = 4,
  kVsOnlineMatchStart = -2,  // the lobby was closed to start the match
  kVsOnlineLeave = -4,       // the player leaves the online menu
  kVsOnlineTraining = -5,    // the player waits in training
};
constexpr int32_t kVsOnlineScreenCount = 5;

class kxUiVsOnlineBase : public kxUiCmnBase {
 public:
  kxUiVsOnlineBase() = default;
  kxUiVsOnlineBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiVsOnlineBase() override = default;

  // The base reset, then ready.
  void ResetState() override;
  // The elements go, then not ready.
  void ReleaseAll() override;

  virtual void Enter(int32_t value) { (void)value; }
  virtual int32_t GetExitValue() { return 0; }
  virtual int32_t GetNextScreen() { return kVsOnlineNoRequest; }
  virtual int32_t IsReady() const { return ready; }

  // Each screen sets it to 0 when it changes state.
  int32_t step = 0;
  int32_t ready = 0;
};

// One hand-over to the pending code `target` over the five screen slots
// (null where a screen does not exist): every other prepared screen is
// released, the last one's exit value entering the target, which is reset
// and opened and becomes `current`. Without the target a negative code
// becomes current with nothing opened; for a missing screen the hand-over
// goes back to the current code (a missing current screen opens nothing and
// the menu waits on that code). True when a screen was opened.
bool kxUiVsOnlineHandOver(kxUiVsOnlineBase* const screens[kVsOnlineScreenCount], int32_t target, int32_t* current);

// A scroll bar the holder owns, created with its frame tasks, set up and
// given the full range.
class kxUiVsOnlineScrollBar {
 public:
  kxUiVsOnlineScrollBar();
  ~kxUiVsOnlineScrollBar();
  kxUiVsOnlineScrollBar(const kxUiVsOnlineScrollBar&) = delete;
  kxUiVsOnlineScrollBar& operator=(const kxUiVsOnlineScrollBar&) = delete;
  kxUiScrollBarApp* Get() const { return bar_; }

 private:
  kxUiScrollBarApp* bar_ = nullptr;
};

// The element's node of that name; null when either is null (no lookup).
zokxTransformNode* kxUiFindPartByName(kxUiObject* element, const char* name);

// The guide line of the online menu when its manager exists, else that of
// the common menu screen when it has one; a null id clears the online line.
void kxUiVsOnlineShowGuideText(const char* textId);
