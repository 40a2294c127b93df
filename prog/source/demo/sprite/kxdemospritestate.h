#pragma once
// The cutscene's sprite track: one picture of a UI file (a kxUiSprite on
// layer 5) placed, turned, scaled, tinted, faded and shown or hidden on cue,
// at once or by a timed change. A key acts once the current frame reaches
// its time and takes the next key at once; the timed rows start their
// change one frame after their time and wait for its end. The four tweens
// run once per run of the track and write the sprite.

#include <cstdint>

#include "demo/clump/kxdemoclumpstate.h"
#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxUiSprite;

struct kxDemoSpriteKey {
  int32_t time = 0;
  // FADE: the frame the fade ends at; the timed rows: their length.
  int32_t duration = 0;
  zokxString trackName;
  zokxString spriteFile;
  zokxString spriteNode;
  float position[2] = {};
  float rotation[3] = {};
  float scale[2] = {1.0f, 1.0f};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t pivot = 0;
  int32_t unused[2] = {};
  int32_t curve = 0;
  int32_t fadeKind = 0;
  // SET_DRAW: the sprite's visible flag.
  int32_t draw = 1;
  int32_t command = 0;
};

class kxDemoSpriteState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreate,
    kDelete,
    kSetPos,
    kSetRot,
    kSetScale,
    kSetColor,
    kSetDraw,
    kMove,
    kRotation,
    kScale,
    kColor,
    kSetPivot,
    kCreateStaffRoll,
    kStartStaffRoll,
    kSetLayer,
    kFade,
    kRowCount,
  };
  static constexpr int32_t kElementLayer = 5;

  kxDemoSpriteState();
  // Deletes a live sprite.
  ~kxDemoSpriteState() override;

  // Makes the sprite (nothing when one exists) with the texture `node` of
  // the loaded UI file `file`; a missing picture leaves the error colour.
  void Create(const char* trackName, const char* file, const char* node);
  void DeleteElement();
  void RequestDraw();
  // The next key made current, its row requested and the table run at
  // once; "INIT" past the last key.
  void NextKey();
  void AddSpriteKey(const kxDemoSpriteKey& k) { keys.push_back(k); }

  kxUiSprite* GetElement() const { return element; }
  static kxDemoTrackKind& GetKind();

  zokxString trackName;
  kxUiSprite* element = nullptr;
  kxDemoTween positionTween;
  kxDemoTween rotationTween;
  kxDemoTween scaleTween;
  kxDemoColorTween colourTween;
  int32_t keyIndex = 0;
  kxDemoSpriteKey key;
  zokxVector<kxDemoSpriteKey> keys;
  int32_t convertedKeys = 0;

 protected:
  void PreUpdate() override { ++runDepth_; }
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame >= key.time; }
  // Enter of a timed row: the change starts past the key's time; until
  // then the row is entered again on the next run.
  bool StartDue(int32_t row);
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateDelete(kxStateTableTask* self);
  static void UpdateSetPos(kxStateTableTask* self);
  static void UpdateSetRot(kxStateTableTask* self);
  static void UpdateSetScale(kxStateTableTask* self);
  static void UpdateSetColor(kxStateTableTask* self);
  static void UpdateSetDraw(kxStateTableTask* self);
  static void EnterMove(kxStateTableTask* self);
  static void EnterRotation(kxStateTableTask* self);
  static void EnterScale(kxStateTableTask* self);
  static void EnterColor(kxStateTableTask* self);
  static void UpdateWaitForEnd(kxStateTableTask* self);
  static void UpdateSetPivot(kxStateTableTask* self);
  static void UpdateCreateStaffRoll(kxStateTableTask* self);
  static void UpdateNoEffect(kxStateTableTask* self);
  static void UpdateFade(kxStateTableTask* self);

  int32_t runDepth_ = 0;
  int32_t tweenFrame_ = 0;
  bool tweenFrameSet_ = false;
};
