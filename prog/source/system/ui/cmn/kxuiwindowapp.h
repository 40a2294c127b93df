#pragma once
// The game's common pop-up window: a nine-piece frame that stretches to any
// size, an optional message centred in it, a dimming backdrop over the whole
// screen, and an opening and closing in which the frame unrolls
// horizontally. Owners create it, call one of the Create operations, give
// it a text, a position and a size, open it through its transition, poll
// the phase (3: closed) and delete it.
//
// While SystemWindowShowing is set (a system-level screen such as the
// disconnection notice is up), every window whose systemWindow is 0 stands
// still and draws nothing, so the system window alone stays alive.

#include <cstdint>
#include <vector>

#include "math/zokxvector.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxUiClump;
class kxUiFontApp;
class kxUiSprite;

class kxUiWindowApp : public kxUiTaskBase, public kxUiTransition, public kxUiAnmCtrlCallbackInterface {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_menu_window";
  static constexpr int32_t kLayer = 5;
  // Opacity of the backdrop of an open window.
  static constexpr float kBackdropAlpha = 0.7f;
  // Sounds played when opening and closing start.
  static constexpr int32_t kOpenSound = 3, kCloseSound = 4;
  static constexpr uint32_t kSoundOnOpen = 1, kSoundOnClose = 2;

  // Set by system-level screens while they show; freezes ordinary windows.
  static int32_t SystemWindowShowing;

  // A window drawn open (its rectangle in the 1280 x 720 layout's units),
  // as a scripted run reports them: while recording is on, every open
  // window's draw adds its rectangle to a list that TakeOpenWindowRects
  // empties; off (the default) records nothing.
  struct OpenRect {
    float x0, y0, x1, y1;
    // The element that draws the window's frame or panel (a drawn part's
    // element in the run's report; null: not known).
    const void* frame = nullptr;
  };
  static void RecordOpenWindowRects(bool on);
  static std::vector<OpenRect> TakeOpenWindowRects();
  // Adds the rectangle of another kind of window drawn open (a tutorial's
  // page) while recording is on.
  static void ReportOpenWindowRect(const OpenRect& rect);
  // Told each time a window has opened and takes input (a tutorial's page
  // tells it too), for the scripted runs; null: nobody.
  using OpenedObserver = void (*)();
  static void SetOpenedObserver(OpenedObserver observer);
  static void NotifyOpened();

  // No frame tasks: driven from an owner's child list.
  kxUiWindowApp();
  kxUiWindowApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                int32_t drawPriority, uint32_t drawMask);
  ~kxUiWindowApp() override;

  void Ctrl() override;
  void Draw() override;
  // Builds frame (node of file), backdrop and message; the window is then
  // closed. The int is not used.
  virtual void CreateParts(int32_t unused, const char* file, const char* node);
  virtual void Create(const char* file, const char* node) { CreateParts(1, file, node); }
  virtual void CreateDefaultWith(int32_t unused) { CreateParts(unused, kFile, kFrameNode); }
  virtual void CreateDefault() { CreateParts(1, kFile, kFrameNode); }
  // Deletes the backdrop, the elements and the children.
  virtual void ReleaseParts();
  // A size request, never below the minimum size.
  virtual void SetSize(float w, float h);
  // The nine-piece layout of the current size.
  virtual void Layout();
  virtual void OnCreated() {}
  virtual void OnReleased() {}
  virtual void OnCtrl() {}
  virtual void OnDraw() {}
  virtual void OnMoved(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
  }
  virtual void OnResized(float w, float h) {
    (void)w;
    (void)h;
  }
  virtual void OnLayout() {}

  void SetPosition(float x, float y, float z);
  // The position becomes the translation of that node of the element.
  void PlaceAtNode(kxUiObject* element, const char* nodeName);
  // The message; with sizeToText the window is sized to it (long texts wrap
  // at maxMessageWidthRatio of the screen width, except in Japanese).
  void SetMessage(const char* text, int32_t sizeToText);
  void SetMessageById(const char* textId, int32_t sizeToText);
  void PlaceMessageAtTop();
  // The window's top-left corner by the anchor, of the current size when
  // useCurrentSize is set, else of the requested size.
  void GetOrigin(zokxVector2* out, int32_t useCurrentSize) const;
  static zokxVector2 GetMargins();
  float GetCenterScaleX() const;
  float GetFrameAlpha() const;
  void SetBackdropVisible(int32_t flag);
  int32_t IsBackdropVisible() const;

  kxUiClump* GetFrame() const { return frame; }
  kxUiSprite* GetBackdrop() const { return backdrop; }
  kxUiFontApp* GetMessage() const { return message; }
  const zokxVector2& GetRequestedSize() const { return requestedSize; }
  const zokxVector2& GetCurrentSize() const { return currentSize; }
  const zokxVector3& GetPosition() const { return position; }
  const zokxVector2& GetMessagePosition() const { return messagePos; }
  // The stretch of the last layout.
  float GetStretchX() const { return stretchX_; }
  float GetStretchY() const { return stretchY_; }
  // The phase the window is in now (not a requested one).
  int32_t GetCurrentPhase() const { return CurrentPhase(); }

  zokxVector3 position{0, 0, 0};
  zokxVector2 requestedSize{0, 0};
  zokxVector2 currentSize{0, 0};
  zokxVector2 minSize;
  int32_t anchor = 4;
  zokxVector2 messagePos{0, 0};
  int32_t autoPlaceMessage = 1;
  int32_t layoutDirty = 1;
  kxUiClump* frame = nullptr;
  kxUiSprite* backdrop = nullptr;
  kxUiFontApp* message = nullptr;
  kxUiObjectList elements;
  int32_t backdropFollowsWindow = 1;
  zokxVector2 contentPadding{48.0f, 32.0f};
  int32_t contentSized = 0;
  uint32_t soundFlags = 255;
  float maxMessageWidthRatio = 0.8f;
  int32_t systemWindow = 0;

 protected:
  void OnProgress(float value) override;
  void OnOpeningEntered() override;
  void OnOpenStep() override;
  void EnterOpened() override;
  void OnOpenedEntered() override;
  void OnClosingEntered() override;
  void OnCloseStep() override;
  void OnClosedEntered() override;

  bool IsFrozen() const { return systemWindow == 0 && SystemWindowShowing != 0; }
  // The current entry's phase (not the requested one); closed before the
  // first step.
  int32_t CurrentPhase() const { return table.current != nullptr ? table.current->phase : kClosed; }

 private:
  void SetMessageShown(int32_t shown);
  void Init();

  float frameWidth_ = -1.0f, frameHeight_ = -1.0f;
  float stretchX_ = 0.0f, stretchY_ = 0.0f;
};
