#pragma once
// The cutscene's UI clump track: one model clump of a UI file shown as a UI
// element on layer 5, optionally following a node of another UI track's
// element, placed and scaled at once or by a timed move or scale, faded,
// shown or hidden and deleted on cue. Every command, once done, takes the
// next key at once, so the keys that share a frame all act in one run.
//
// Each run of the track first takes the element's own per-frame step (its
// node following, its animation); then the move and scale tweens, once per
// demo frame (elapsed + 1, then kxDemoEase of the elapsed part of the span
// from the value the element had when the tween started), write the
// element's offset or post scale. The UI animation track shares all of this with another kind
// of element.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxUiObject;

// A timed change of one value: from, to, the curve (a kxDemoEase kind) and
// its span in runs.
struct kxDemoTween {
  int32_t endFrame = 0;
  int32_t elapsed = 0;
  zokxVector3 from{0.0f, 0.0f, 0.0f};
  zokxVector3 to{0.0f, 0.0f, 0.0f};
  int32_t curve = 0;
  int32_t running = 0;

  void Start(const zokxVector3& fromValue, const zokxVector3& toValue, int32_t curveKind, int32_t span);
  // One step: elapsed + 1 and the value there in `out`; false (nothing
  // written) when the tween does not run. It stops once the span is done.
  bool Step(zokxVector3* out);
  // A run of its track: a step when the run has a new demo frame or the
  // tween has just started (the span is in demo frames at any frame rate).
  bool Advance(bool newFrame, zokxVector3* out) { return (newFrame || elapsed == 0) && Step(out); }
};

// The same for a colour (four values).
struct kxDemoColorTween {
  int32_t endFrame = 0;
  int32_t elapsed = 0;
  float from[4] = {};
  float to[4] = {};
  int32_t curve = 0;
  int32_t running = 0;

  void Start(const float* fromValue, const float* toValue, int32_t curveKind, int32_t span);
  bool Step(float* out);
  bool Advance(bool newFrame, float* out) { return (newFrame || elapsed == 0) && Step(out); }
};

// The level of a fade key at `frame`: mode 0 rises from 0 to 1, mode 1
// falls from 1 to 0, any other mode stays 0; clamped to [0, 1]. A fade
// whose end frame is its start frame has level 0 (no 0 / 0 is computed).
float kxDemoFadeLevel(int32_t frame, int32_t startFrame, int32_t endFrame, int32_t mode);

struct kxDemoClumpKey {
  int32_t startFrame = 0;
  // FADE: the frame the fade ends at; MOVE and SCALE: their length.
  int32_t endFrame = 0;
  zokxString name;
  zokxString file;
  zokxString node;
  zokxString parentName;
  zokxString parentNode;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  int32_t unused[3] = {};
  int32_t curve = 0;
  int32_t fadeMode = 0;
  // SET_DRAW: the element's visible flag.
  int32_t draw = 1;
  int32_t row = 0;
};

class kxDemoClumpState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreate,
    kDelete,
    kSetPos,
    kSetScale,
    kSetDraw,
    kMove,
    kScale,
    kFade,
    kRowCount,
  };
  // The UI layer of the track's elements.
  static constexpr int32_t kElementLayer = 5;

  kxDemoClumpState();
  // Deletes the keys and a live element.
  ~kxDemoClumpState() override;

  // Makes the element (nothing when one exists): a clump of (file, node);
  // with a parent name and a parent node, it follows that node of the
  // element of the first UI track of that name (list 1, then list 2) with
  // its whole matrix.
  void Create(const char* trackName, const char* file, const char* node, const char* parentName,
              const char* parentNode);
  // Deletes the element; the elements that follow one of its nodes stop
  // following it.
  void DeleteElement();
  void RequestDraw();
  // The element's offset or post scale, then its placement rebuilt.
  void SetPosition(const zokxVector3& position);
  void SetScale(const zokxVector3& scale);
  void StartMove(const zokxVector3& target, int32_t curve, int32_t span);
  void StartScale(const zokxVector3& target, int32_t curve, int32_t span);
  // The next key made current, its row requested and the table run at
  // once; "INIT" past the last key; a null key slot stops the chain.
  void NextKey();
  // Appends a copy of the key (null: an empty slot).
  void AddClumpKey(const kxDemoClumpKey* key);

  kxUiObject* GetElement() const { return element; }
  static kxDemoTrackKind& GetKind();

  zokxString name;
  kxUiObject* element = nullptr;
  kxDemoTween moveTween;
  kxDemoTween scaleTween;
  int32_t nextKeyIndex = 0;
  kxDemoClumpKey key;
  zokxVector<kxDemoClumpKey*> keys;
  // Script keys already turned into clump keys.
  int32_t convertedKeys = 0;

 protected:
  kxDemoClumpState(const State* table, int32_t stateCount);
  // The element of the kind, loaded from (file, node); null when it cannot
  // be made.
  virtual kxUiObject* MakeElement(const char* file, const char* node);
  // After the element follows a parent of UI list 1 (`firstList`) or 2.
  virtual void OnAttached(bool /*firstList*/) {}
  virtual zokxVector3 GetElementOffset() const;
  virtual zokxVector3 GetElementPostScale() const;
  virtual void RefreshElement();

  void PreUpdate() override { ++runDepth_; }
  // The outermost run steps the element and the tweens.
  void EndStep() override;
  // Whether this outermost run has another demo frame than the last one.
  bool TakeNewFrame() {
    const bool changed = currentFrame != tweenFrame_ || !tweenFrameSet_;
    tweenFrame_ = currentFrame;
    tweenFrameSet_ = true;
    return changed;
  }

  bool Due() const { return currentFrame >= key.startFrame; }

  static const State kStates[kRowCount];
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateDelete(kxStateTableTask* self);
  static void UpdateSetPos(kxStateTableTask* self);
  static void UpdateSetScale(kxStateTableTask* self);
  static void UpdateSetDraw(kxStateTableTask* self);
  static void EnterMove(kxStateTableTask* self);
  static void EnterScale(kxStateTableTask* self);
  static void UpdateWaitForEnd(kxStateTableTask* self);
  static void UpdateFade(kxStateTableTask* self);

 private:
  int32_t runDepth_ = 0;
  int32_t tweenFrame_ = 0;
  bool tweenFrameSet_ = false;
};

// The elements of the running cutscene's UI and sprite tracks that follow a
// node of `parent` stop following it (before `parent` goes).
void kxDemoReleaseFollowers(const kxUiObject* parent);

// The script key fields of the clump and UI animation kinds, and the
// conversion of a script key into a clump key.
void kxDemoClumpKeyFromScript(const kxDemoScriptKey& script, kxDemoClumpKey* out);
const kxDemoTrackKind::Field* kxDemoClumpKeyFields(int32_t* count);
const char* const* kxDemoClumpRowNames(int32_t* count);
