#pragma once
// The game's vertical scroll bar of lists and scrolling texts: a track
// stretched between two points and a knob whose length shows the visible
// share of the content and whose place shows the scroll position. Both are
// clumps of three nodes (an upper cap, a stretched centre piece, a lower
// cap) of the common UI file; the bar scales the centre piece and moves the
// caps itself. The bar can follow two nodes of an owner's element for its
// place, length and opacity.

#include <cstdint>

#include "std/zokxstring.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiClump;
class zokxTransformNode;

class kxUiScrollBarApp : public kxUiTaskBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kTrackPart = "cmn_scrollbar_01";
  static constexpr const char* kKnobPart = "cmn_scrollbar_02";
  static constexpr int32_t kLayer = 5;
  // followFlags bits.
  static constexpr int32_t kFollowPosition = 1, kFollowLength = 2, kFollowAlpha = 4;
  // The depth bars start with.
  static float defaultDepth;

  // Without tasks: the owner drives Ctrl and Draw.
  kxUiScrollBarApp() = default;
  kxUiScrollBarApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask)
      : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiScrollBarApp() override;

  // Creates the default track and knob where missing (in `layer`), then
  // measures the caps and centre pieces of both.
  void Setup(int32_t layer);
  void SetupDefault() { Setup(kLayer); }
  // Other parts: creates the part (layer 5) when missing and keeps its three
  // node names (upper cap, centre, lower cap).
  void SetTrackParts(const char* file, const char* node, const char* const names[3]);
  void SetKnobParts(const char* file, const char* node, const char* const names[3]);

  // Follows the two nodes of `element` with the flag bits (place, length,
  // opacity); followDepthFlag 1 also takes the depth from the upper node.
  // Follows once with every bit. Nothing without an element.
  void Attach(kxUiObject* element, const char* upperName, const char* lowerName, int32_t flags,
              int32_t followDepthFlag);
  void SetLength(float len);
  // total <= visible hides the knob (and the track with hideTrack) and
  // lays the knob out as if visible were total.
  void SetRange(float newTotal, float newVisible, int32_t hideTrack);
  // Never below 0.
  void SetPosition(float p);
  // The track's z; the knob lies 1 in front.
  void SetDepth(float z);
  void SetAlpha(float a);
  // The track's centre.
  void MoveTo(float x, float y);
  // The track from its top at (x, y), len long.
  void SetRect(float x, float y, float len);

  void Ctrl() override;
  void Draw() override;
  virtual void Release();

  kxUiClump* track = nullptr;
  kxUiClump* knob = nullptr;
  kxUiObjectList elements;
  float depth = defaultDepth;
  float length = 0.0f;
  float total = 0.0f;
  float visible = 0.0f;
  float position = 0.0f;
  int32_t enabled = 1;
  int32_t dirty = 1;
  int32_t followFlags = 0;
  int32_t followDepth = 1;
  zokxTransformNode* topNode = nullptr;
  zokxTransformNode* bottomNode = nullptr;
  float trackHalf = 0.0f;
  float trackCap = 0.0f, trackUnit = 0.0f, knobCap = 0.0f, knobUnit = 0.0f;
  zokxString knobNodeNames[3];
  zokxString trackNodeNames[3];

 private:
  void Follow(int32_t bits);
  void LayoutKnob();
  // cap and unit of a part from its nodes; a missing node leaves 0.
  static void Measure(kxUiClump* part, const zokxString names[3], float* cap, float* unit);
  static zokxTransformNode* Node(kxUiClump* part, const zokxString& name);
  kxUiClump* MakePart(const char* file, const char* node, int32_t layer);
};
