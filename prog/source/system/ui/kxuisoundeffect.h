#pragma once
// One sound-effect lettering on screen (an onomatopoeia thrown into the
// picture by a hit, a clash or a win): one lettering animation placed at
// the screen projection of a world position, shrunk with the distance from
// the camera, kept inside the screen, jittered away from other letterings,
// rotated and optionally held before its end. The lettering manager owns
// the instances and runs their Ctrl and Draw.

#include <cstdint>

#include "math/zokxvector.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;

// One lettering of the catalogue (the manager's entry).
struct kxUiSoundEffectEntry {
  uint32_t id = 0;
  const char* name = nullptr;
  const char* file = nullptr;
  const char* node = nullptr;
  int32_t soundId = -1;
  float maxScale = 1.0f;  // -1: no limit
  float speed = 1.0f;     // 0 or less: normal speed in unscaled frame time
  uint32_t scaleByDistance = 0;
  uint32_t followTarget = 0;
  uint32_t keepOnScreen = 0;
  uint32_t hidesOthers = 1;
};

// A spawn request.
struct kxUiSoundEffectParam {
  // Screen coordinates (1280 x 720) with `screen` set, else a world
  // position.
  float position[3] = {0.0f, 0.0f, 0.0f};
  float offset[3] = {0.0f, 0.0f, 0.0f};
  float scale = 1.0f;
  float rotation = 0.0f;  // degrees
  uint32_t autoRemove = 1;
  uint32_t hideOthers = 1;
  uint32_t screen = 0;
  uint32_t playSound = 1;
  uint32_t holdAtEnd = 0;
};

class kxUiSoundEffect : public kxUiTaskBase {
 public:
  // The element's draw layer.
  static constexpr int32_t kLayer = 9;
  // The safe area the clamp keeps a lettering inside.
  static constexpr float kSafeLeft = 64.0f, kSafeRight = 1216.0f, kSafeTop = 36.0f, kSafeBottom = 684.0f;
  // The one definition that counts as finished at a fixed time.
  static constexpr uint32_t kFixedEndId = 3512;
  static constexpr int32_t kFixedEndTime = 8600;

  kxUiSoundEffect() = default;
  ~kxUiSoundEffect() override;

  // Caches the entry and (for a new id) makes its element; restarts it at
  // time 0 at the entry's speed (real-time stepping for a speed of 0 or
  // less). 0 without file, node or element.
  int32_t Load(const kxUiSoundEffectEntry& entry);
  // Load, then placement, scale, rotation, sound and hold from the request
  // and the overlap jitter. 0 when loading failed.
  int32_t Setup(const kxUiSoundEffectEntry& entry, const kxUiSoundEffectParam& param);
  void Ctrl() override;
  void Draw() override;
  // Unlinks and deletes the element.
  void Release();
  // True without an element; for definition 3512 once its time reaches
  // 8600; otherwise once the element reached its end.
  bool IsFinished() const;
  bool IsShownAndFinished() const { return IsFinished() && drawn_ != 0; }
  void Stop();
  // Places the lettering at a screen position (1280 x 720), clamped like
  // its own placement; its owner moves it along with what it marks.
  void MoveTo(float x, float y) { PlaceAt(x, y, position_.z); }
  // At 60 frames per second the stepping restarts with one pending step.
  void Restart();
  // A duel step passed: at 60 frames per second the element advances one
  // step more.
  void NotifyDuelStep();
  // The element's width and height times the scale (0 without an element).
  void GetSize(float* width, float* height) const;
  int32_t GetHoldTime() const;
  // The time the lettering of `id` holds at: 8600 for 3512, one frame
  // before the end for 9 and 59, five frames before for 10005, else 60 %
  // of the end time.
  static int32_t HoldTimeOf(uint32_t id, int32_t endTime);
  // The scale factor for a lettering `world` away from `camera` in the
  // ground plane: 1 up to 900, 0.25 from 1800 on.
  static float DistanceFactor(const zokxVector3& camera, const zokxVector3& world);

  kxUiAnm* GetElement() const { return element_; }
  const kxUiSoundEffectEntry& GetEntry() const { return entry_; }
  const zokxVector3& GetPosition() const { return position_; }
  // The world position a lettering spawned at a world point marks.
  const zokxVector3& GetWorldPosition() const { return world_; }
  float GetScale() const { return scale_; }
  int32_t GetRotation() const { return rotation_; }
  bool IsHidden() const { return hidden_ != 0; }
  // 1 holds the animation where it is (the placement screen freezes it
  // while the preview waits for its frame).
  void SetFrozen(int32_t on) { frozen_ = on; }
  bool IsFrozen() const { return frozen_ != 0; }
  void SetHidden(int32_t hidden) { hidden_ = hidden; }
  bool HidesOthers() const { return entry_.hidesOthers != 0; }
  bool IsAutoRemove() const { return autoRemove_ != 0; }
  bool IsRemoved() const { return removed_ != 0; }
  void MarkRemoved() { removed_ = 1; }
  int32_t GetSoundOverride() const { return soundOverride_; }

 private:
  void PlaceAt(float x, float y, float z);
  void ApplyScale();
  void ApplyRotation(float degrees);
  void Jitter();
  int32_t ProjectedPosition(zokxVector3* out) const;
  int32_t SoundToPlay() const;

  kxUiAnm* element_ = nullptr;
  kxUiSoundEffectEntry entry_;
  uint32_t id_ = 0;
  zokxVector3 position_{0.0f, 0.0f, 0.0f};
  float scale_ = 1.0f;
  int32_t rotation_ = 0;
  int32_t soundOverride_ = -1;
  int32_t drawn_ = 0;
  int32_t hidden_ = 0;
  int32_t frozen_ = 0;
  int32_t hold_ = 0;
  int32_t placed_ = 0;
  int32_t clamp_ = 0;
  int32_t follow_ = 0;
  zokxVector3 world_{0.0f, 0.0f, 0.0f};
  zokxVector3 screenOffset_{0.0f, 0.0f, 0.0f};
  int32_t steps_ = 0;
  int32_t pendingSteps_ = 0;
  int32_t restart_ = 0;
  int32_t playSound_ = 1;
  int32_t autoRemove_ = 1;
  int32_t removed_ = 0;
};
