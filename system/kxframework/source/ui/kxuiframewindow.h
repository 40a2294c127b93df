#pragma once
// The framework's framed window: a nine-piece frame sized to any content,
// an opening animation played forwards to open and backwards to close, a
// looping animation while open, a message text and an optional full-screen
// dimmer behind it. The open and close phases run on the transition, each
// handed to the animations instead of a fade. Derived windows fill the
// content hooks.
//
// Parts (any file and stem, falling back to "xcmn_window00" of the common
// widget file): the clump named by the stem with the nodes stem + "_lup",
// "_up", "_rup", "_left", "_center", "_right", "_ldown", "_down", "_rdown";
// the animations stem + "_inout" and stem + "_loop", each with the anchor
// node "dummy_<stem>_inout" or "dummy_<stem>_loop" that the clump and the
// text follow.

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxUiAnm;
class kxUiClump;
class kxUiFont;
class kxUiSprite;

class kxUiFrameWindow : public kxUiTaskBase, public kxUiTransition {
 public:
  static constexpr const char* kDefaultFile = "data/ui/cmn/xcmn00.tgbin";
  static constexpr const char* kDefaultStem = "xcmn_window00";
  static constexpr const char* kFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr const char* kFontPart = "tggame_cmn";
  static constexpr int32_t kLayer = 5;
  // The UI sound hook of opening and closing.
  static constexpr uint32_t kSoundOpenClose = 7;

  kxUiFrameWindow();
  kxUiFrameWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                  int32_t drawPriority, uint32_t drawMask);
  // Deletes the elements and the content; the window is closed.
  ~kxUiFrameWindow() override;

  void Ctrl() override;
  void Draw() override;
  // The parts of the stem in `file` (each falling back to the default),
  // the text, the centre of the screen, the dimmer and the content; the
  // window starts closed.
  virtual void Setup(const char* file, const char* stem);
  virtual void Setup() { Setup(kDefaultFile, kDefaultStem); }
  virtual void Release();
  virtual void SetPosition(float x, float y, float z);
  // Sizes below the corners' total are raised to it.
  virtual void SetSize(float w, float h);
  virtual void CreateContent() {}
  virtual void ReleaseContent() {}
  virtual void CtrlContent() {}
  virtual void DrawContent() {}

  void SetPositionXY(float x, float y) { SetPosition(x, y, position.z); }
  void SetContentSize(float w, float h);
  zokxVector2 GetBorderSize() const;
  zokxVector2 GetCorner() const { return zokxVector2(cornerWidth, cornerHeight); }
  zokxVector2 GetTopLeft() const { return zokxVector2(position.x - size.x / 2, position.y - size.y / 2); }
  // The message; with fit the window grows to the text, which wraps at
  // the widest text allowed.
  void SetText(const char* newText, bool fit);
  void SetTextById(const char* textId, bool fit);
  void SetTextScale(float x, float y) { textScale = zokxVector2(x, y); }
  zokxVector2 GetTextSize() const;
  void SetDimmer(int32_t on);
  const zokxColor& GetDimColor() const { return dimColor; }
  // The loop animation while open, else the opening animation.
  kxUiAnm* GetCurrentAnimation() const;
  zokxString GetAnchorName() const;
  virtual void GetClassName(char* buffer, uint32_t size) const;
  // The piece sizes of Setup alone.
  void MeasureParts(const char* file, const char* stem);
  static void SetPieceMatrix(zokxTransformNode* node, const zokxVector2& offset, const zokxVector2& scale);

  zokxVector3 position{0, 0, 0};
  zokxVector2 size{320, 160};
  zokxVector2 textScale{1, 1};
  kxUiClump* windowClump = nullptr;
  kxUiAnm* inoutAnm = nullptr;
  kxUiAnm* loopAnm = nullptr;
  kxUiFont* text = nullptr;
  kxUiSprite* dimmer = nullptr;
  kxUiObjectList elements;
  int32_t playSounds = 0;
  float cornerWidth = 0, centerWidth = 0, farCornerWidth = 0;
  float cornerHeight = 0, centerHeight = 0, farCornerHeight = 0;
  zokxString clumpName, inoutName, loopName;
  int32_t alwaysDraw = 0;
  float maxTextWidth;
  float textWrapWidth = 0.0f;
  zokxColor dimColor{0, 0, 0, 0.6f};
  int32_t inoutFrames = 0;

 protected:
  bool IsClosed() const;
  void OnProgress(float) override {}
  void EnterOpening() override;
  void StepOpening() override;
  void EnterOpened() override;
  void EnterClosing() override;
  void StepClosing() override;
  void EnterClosed() override {}

 private:
  kxUiAnm* MakeAnimation(const char* file, const char* stem, const char* suffix, zokxString* used);
  void Follow(kxUiAnm* animation, const zokxString& anchor);
};
