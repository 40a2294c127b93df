#pragma once
// The framework's full-screen fade: a plain coloured plate in front of
// everything (UI layer 5, render layer 3) whose opacity rises while it
// covers the screen and falls while it uncovers it.

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class kxUiSprite;

class kxUiFade : public zokxStlAllocator {
 public:
  static constexpr float kDefaultDepth = -200.0f;

  // No plate yet; the default duration (30 frames at 60 frames a second)
  // at the system object's frame rate; active.
  kxUiFade();
  // Deletes the plate.
  ~kxUiFade() override;
  kxUiFade(const kxUiFade&) = delete;
  kxUiFade& operator=(const kxUiFade&) = delete;

  // Creates the hidden plate: 1280 x 720 at (0, 0, -200), colour (0, 0, 0, 0);
  // the step of a one-second fade.
  void Init();
  // Once a frame: moves the opacity by the step toward its end and gives it
  // to the plate; holds while the hold flag is set and the top block mask
  // has bit 0. A cover ends at opacity 1 with the plate shown, an uncover at
  // 0 with the plate hidden.
  void Update();
  // Requests the plate's draw while the fade is active.
  void RequestDraw();

  // Cover (opacity 0 -> 1) or uncover (1 -> 0) over the default or a given
  // duration (1/3000 s units); the plate shows.
  void FadeOutDefault();
  void FadeInDefault();
  void FadeOut(uint32_t duration);
  void FadeIn(uint32_t duration);
  void SetStep(uint32_t duration);
  // Idle, transparent, inactive; the plate hidden.
  void Reset();
  bool IsDone() const;
  bool IsCovered() const { return IsDone() && opacity >= 1.0f; }
  bool IsClear() const { return IsDone() && opacity <= 0.0f; }
  bool IsFading() const;
  void SetColor(const zokxColor& colour);
  void ResetColor();
  void SetDepth(float z);
  void ResetDepth() { SetDepth(kDefaultDepth); }
  void SetScale(float x, float y);
  zokxVector2 GetScale() const;
  void SetRenderLayer(int32_t id);
  void SetRenderLayerTop() { SetRenderLayer(12); }
  void SetHoldWhileBlocked(int32_t flag) { holdWhileBlocked = flag; }
  void ReleasePlate();

  // Default durations in 1/3000 s units of 30, 15 and 60 frames at 60 frames
  // a second, converted to the frame rate (60 without a system object).
  static uint32_t GetDefaultDuration30();
  static uint32_t GetDefaultDuration15();
  static uint32_t GetDefaultDuration60();
  // The opacity change a frame for a duration.
  static float StepFor(uint32_t duration);

  int32_t reserved[2] = {0, 0};
  kxUiSprite* plate = nullptr;
  int32_t direction = 0;  // 0 idle, 1 covering, 2 uncovering
  float opacity = 0.0f;
  float step = 0.0f;
  zokxColor colour{0, 0, 0, 0};
  uint32_t defaultDuration;
  int32_t active = 1;
  int32_t holdWhileBlocked = 0;

 private:
  void Start(int32_t newDirection, uint32_t duration);
};
