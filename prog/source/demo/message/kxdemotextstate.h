#pragma once
// The cutscene's text track: one line of a message text in the common game
// font on the cutscene screen, with an optional drop shadow 2 units right
// of and below it, moved, scaled, tinted and shown or hidden on cue; setting
// the text also plays the message's voice. A key fires once the current
// frame is past its time and takes the next key at once. The tweens run
// once per run of the track from the main text's values and write both
// texts, the shadow 2 units right of and below the main text. The demo state's UI draw task lays the texts out and
// draws them.

#include <cstdint>

#include "demo/clump/kxdemoclumpstate.h"
#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "zokxtext.h"

class kxUiObject;

struct kxDemoTextKey {
  int32_t time = 0;
  int32_t duration = 0;
  zokxString trackName;
  zokxString textId;
  float position[2] = {};
  float scale[2] = {1.0f, 1.0f};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t pivot = 0;
  int32_t draw = 1;
  int32_t bold = 0;
  int32_t curve = 0;
  int32_t command = 0;
};

class kxDemoTextState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreate,
    kSetStringId,
    kMove,
    kScale,
    kColor,
    kSetDraw,
    kSetPos,
    kSetScale,
    kSetColor,
    kSetPivot,
    kSetBold,
    kRowCount,
  };
  // Where the shadow sits from the main text.
  static constexpr float kShadowOffset = 2.0f;
  static constexpr int32_t kElementLayer = 5;
  // The render layer of the layer set the texts draw into.
  static constexpr int32_t kTextLayer = 3;

  kxDemoTextState();
  ~kxDemoTextState() override;

  // Names the track and gives both texts the common game font (pivot 1,
  // the line centred vertically on its position); without the loaded font
  // nothing but the name changes.
  void Create(const char* trackName);
  // The message of the text id becomes the displayed string and its voice
  // plays (the voice playing stops first); an unknown id changes nothing.
  void SetStringId(const char* textId);
  // The shadow (when bold) and then the main text set to the displayed
  // string and laid out; they are drawn in the UI manager's pass of this
  // frame, on UI layer 5, where the other UI tracks' elements draw.
  void Draw();
  // The drawing itself (the UI pass's element calls it).
  void DrawTexts();
  void NextKey();
  void AddTextKey(const kxDemoTextKey& k) { keys.push_back(k); }

  static kxDemoTrackKind& GetKind();

  zokxString trackName;
  zokxText mainText;
  zokxText shadowText;
  zokxString displayed;
  int32_t bold = 0;
  kxDemoTween positionTween;
  kxDemoTween scaleTween;
  kxDemoColorTween colourTween;
  kxDemoTextKey key;
  int32_t keyIndex = 0;
  zokxVector<kxDemoTextKey> keys;
  int32_t convertedKeys = 0;

 protected:
  void PreUpdate() override { ++runDepth_; }
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame > key.time; }
  void SetPosition(float x, float y);
  void SetColour(const float* rgba);
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateSetStringId(kxStateTableTask* self);
  static void EnterMove(kxStateTableTask* self);
  static void EnterScale(kxStateTableTask* self);
  static void EnterColor(kxStateTableTask* self);
  static void UpdateWaitForEnd(kxStateTableTask* self);
  static void UpdateSetDraw(kxStateTableTask* self);
  static void UpdateSetPos(kxStateTableTask* self);
  static void UpdateSetScale(kxStateTableTask* self);
  static void UpdateSetColor(kxStateTableTask* self);
  static void UpdateSetPivot(kxStateTableTask* self);
  static void UpdateSetBold(kxStateTableTask* self);

  int32_t runDepth_ = 0;
  // The UI element that draws the texts, made at the first draw.
  kxUiObject* drawer_ = nullptr;
  int32_t tweenFrame_ = 0;
  bool tweenFrameSet_ = false;
};
