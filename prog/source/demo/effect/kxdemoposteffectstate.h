#pragma once
// The cutscene's post-effect track: a full-screen fade plate (a UI sprite
// of layer 1) faded between two colours, or showing the screen captured at
// a cross-fade's start, and a textured background plane in the 3D scene
// that follows the coordinate "dummy_img_bg" of the background animation
// "pt_img_bg" (whose camera the camera track shows on screen 0).
//
// The demo state owns three instances: the first captures the screen for
// its cross-fades and draws its plate after the second's; the third draws
// the background and never its plate. A background pushes a snapshot of
// both screens' parameter groups, which its deletion (by key, by its end
// frame, by the next background or with the track) pops again.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"
#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"

class kxUiSprite;
class zokxAnm;
class zokxModelPrimitive;

struct kxDemoPostEffectKey {
  virtual ~kxDemoPostEffectKey() = default;
  int32_t startFrame = 0;
  // "START FADE2": the demo frame its fade ends; "CREATE_3D_OBJ": the
  // background's end frame; "FADE": a count of frames in the row.
  int32_t endFrame = 0;
  zokxColor colorFrom{0.0f, 0.0f, 0.0f, 0.0f};
  zokxColor colorTo{0.0f, 0.0f, 0.0f, 0.0f};
  // 1: cross-fade from the screen captured at the start frame.
  int32_t mode = 0;
  float z = 0.0f;
  int32_t row = 0;
  // The background's texture: the loaded document and its Texture chunk
  // (the key owns the texts).
  zokxString path;
  zokxString name;
  zokxVector2 zRange{0.0f, 0.0f};
};

class kxDemoPostEffectState : public kxDemoParamTrack<kxDemoPostEffectKey> {
 public:
  enum Row : int32_t {
    kInit = 0,
    kStartFade,
    kStartFade2,
    kFade,
    kFade2,
    kReset,
    kSetPosZ,
    kCreate3dObj,
    kDelete3dObj,
    kSetZRange,
    kRowCount,
  };
  static constexpr float kPlateWidth = 1280.0f;
  static constexpr float kPlateHeight = 720.0f;
  static constexpr int32_t kPlateLayer = 1;
  static constexpr uint32_t kBackgroundLayer = 12;
  static constexpr const char* kBackgroundAnmPath = "data/pt/pt_img_bg.tgbin";
  static constexpr const char* kBackgroundAnmName = "pt_img_bg";
  static constexpr const char* kBackgroundCoord = "dummy_img_bg";

  kxDemoPostEffectState();
  ~kxDemoPostEffectState() override;
  static kxDemoTrackKind& GetKind();

  // The direct fade, outside the key list: the caller then sets both
  // colours (here and in the current key) and requests "START FADE".
  void SetFadeFrames(int32_t frames) {
    fadeFrames = frames;
    key.endFrame = frames;
  }
  void SetFadeStart(int32_t frame) { key.startFrame = frame; }

  // The background from the Texture chunk `name` of the loaded document
  // `path`; nothing changes without the chunk.
  void Create3dObject(const char* path, const char* name);
  void Delete3dObject();
  // Captures the picture drawn so far into sample slot 0 when a cross-fade
  // waits for it (the first instance's task, after the UI pass).
  void CaptureStep();
  // The background plane's draw (the third instance's task).
  void Draw3dObject();
  // Every row's draw: requests the plate's draw while it is visible.
  static void DrawPlate(kxStateTableTask* self);

  kxUiSprite* GetPlate() const { return sprite; }
  zokxModelPrimitive* GetBackground() const { return bgPlane; }
  zokxAnm* GetBackgroundAnm() const { return bgAnm; }

  kxUiSprite* sprite = nullptr;
  zokxColor fadeColorFrom{0.0f, 0.0f, 0.0f, 0.0f};
  zokxColor fadeColorTo{0.0f, 0.0f, 0.0f, 0.0f};
  int32_t fadeFrames = 0;
  float plateZ = -104.0f;
  int32_t capturePending = 0;
  zokxModelPrimitive* bgPlane = nullptr;
  zokxAnm* bgAnm = nullptr;
  int32_t bgEndFrame = 0;
  int32_t savedEnvDepth = 0;

 protected:
  void OnKeyTaken() override { capturePending = key.mode; }
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  // The plate shows the capture (textured) or a plain colour.
  void ShowPlate(bool withCapture);
  void DeleteBackground();
  static void EnterStartFade(kxStateTableTask* self);
  static void UpdateStartFade(kxStateTableTask* self);
  static void EnterStartFade2(kxStateTableTask* self);
  static void UpdateStartFade2(kxStateTableTask* self);
  static void UpdateFade(kxStateTableTask* self);
  static void UpdateFade2(kxStateTableTask* self);
  static void EnterReset(kxStateTableTask* self);
  static void UpdateReset(kxStateTableTask* self);
  static void UpdateSetPosZ(kxStateTableTask* self);
  static void UpdateCreate3dObj(kxStateTableTask* self);
  static void UpdateDelete3dObj(kxStateTableTask* self);
  static void UpdateSetZRange(kxStateTableTask* self);
};
