#pragma once
// The vertical scroll bar of the framework's lists: a stretchable bar, a
// stretchable knob whose length shows the visible share and whose place
// shows the scroll position, and two looping arrows that invite scrolling
// toward whichever end still has more to see. The arrows restart together
// so that they blink in step. The bar can follow two nodes of a layout
// element every frame.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;
class kxUiClump;
class kxUiStretchFrame;
class zokxTransformNode;

class kxUiScrollBar : public kxUiTaskBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/xcmn00.tgbin";
  static constexpr const char* kBarPart = "xcmn_scrollbar00_bar00";
  static constexpr const char* kKnobPart = "xcmn_scrollbar00_knob00";
  static constexpr const char* kArrowPart = "xcmn_scrollbar00_arrow00_loop";
  static constexpr int32_t kLayer = 5;
  // autoFit bits.
  static constexpr int32_t kFitPosition = 1, kFitLength = 2, kFitAlpha = 4;

  // Without tasks: the owner drives Ctrl and Draw.
  kxUiScrollBar() = default;
  kxUiScrollBar(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                int32_t drawPriority, uint32_t drawMask)
      : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiScrollBar() override;

  // Creates bar, knob, both arrows and the two stretch frames.
  void Setup();
  // Shows the elements unless everything fits and hideWhenAllVisible is
  // set; re-stretches the knob and re-applies the position.
  void SetRange(float total, float visible, bool hideWhenAllVisible);
  // The first visible item, clamped to 0 ... total - visible.
  void SetPosition(float p);
  void SetLength(float len);
  void SetBaseMatrix(const zokxMatrix44& m);
  void SetBasePosition(float x, float y, float z);
  void Translate(float x, float y, float z);
  void SetBasePositionAndLength(float x, float y, float z, float len);
  // Glues the bar between two nodes of `element`; fits once when both exist.
  void AttachToNodes(kxUiObject* element, const char* topName, const char* bottomName, int32_t fit,
                     int32_t depthFromTopNode);
  void SetAlpha(float a);
  // 0 bar, 1 knob, 2 start arrow, 3 end arrow.
  void SetElementVisible(int32_t index, int32_t flag);
  bool IsAllVisible() const { return visible >= total; }
  float GetKnobLength() const;
  // The time of whichever arrow runs (the start arrow first), else 0.
  int32_t GetArrowTime() const;

  void Ctrl() override;
  void Draw() override;
  virtual void Release();

  kxUiClump* bar = nullptr;
  kxUiClump* knob = nullptr;
  kxUiAnm* startArrow = nullptr;
  kxUiAnm* endArrow = nullptr;
  kxUiObjectList elements;
  kxUiStretchFrame* barFrame = nullptr;
  kxUiStretchFrame* knobFrame = nullptr;
  int32_t autoFit = 0;
  int32_t depthFromNode = 0;
  zokxTransformNode* topNode = nullptr;
  zokxTransformNode* bottomNode = nullptr;
  float length = 0.0f;
  float total = 1.0f;
  float visible = 1.0f;
  float position = 0.0f;
  int32_t enabled = 1;
  int32_t arrowsDirty = 0;
  int32_t arrowTime = 0;
  zokxMatrix44 baseMatrix;

 private:
  void LayoutKnob();
  void PlaceArrows();
  void ApplyBase();
  void Fit(int32_t bits);
};
