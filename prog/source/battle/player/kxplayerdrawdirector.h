#pragma once
// The fighter's body looks: timed colour and shader layers laid over the
// fighter's body while it suffers a damage kind (poison, ice, electric,
// fire, snails), while the opponent's animation asks for an elemental look,
// and while the fighter is in crisis. The damage-look component starts and
// fades the hit looks, the opponent's motion events the motion-event look.
// Update advances the layers once per logic frame; Draw turns the active
// ones into a colour record (draw-environment entry 14) and a shader record
// (entry 2) that the fighter's body draw pushes around the body.
//
// Layer kinds handed to the shader: 0 poison, 1 ice, 2 electric, 3 fire.
// Layer states: off, on, fading out, pulsing.
//
// Every director listens to four framework events whatever side sent them:
// "BeginShaderOffDirection" / "EndShaderOffDirection" switch the layers'
// shader off and on, "EnableMotionEventShader" / "DisableMotionEventShader"
// the motion-event look.

#include <cstdint>

#include "std/zokxpimpl.h"

class kxPlayer;
struct kxEventRecord;
struct kxPlayerDrawDirectorData;

// A look's timer: counts frames up to its duration and evaluates a curve of
// count / duration. Looping timers start over after duration + 1 frames;
// clamping timers stop at the duration and finish.
class kxDrawLookTimer {
 public:
  enum State : int32_t { kIdle = 0, kRunning = 1, kFinished = 2 };
  kxDrawLookTimer() = default;
  virtual ~kxDrawLookTimer() = default;
  virtual void Tick() = 0;
  virtual void OnFinish() {}
  virtual float Evaluate() const { return 0.0f; }
  // Running from count 0 over `frames60` frames at 60 frames per second
  // (fewer at a lower frame rate); the value is evaluated at once.
  void Start(int32_t frames60);

  int32_t state = kIdle;
  int32_t count = 0;
  int32_t duration = 0;
  float value = 0.0f;

 protected:
  void TickLooping();
  void TickClamping();
};

// 1.0 throughout.
class kxConstantLookTimer : public kxDrawLookTimer {
 public:
  void Tick() override { TickLooping(); }
  float Evaluate() const override { return 1.0f; }
};

// 0.3 at the start, 1.0 halfway, 0.3 at the end of each cycle.
class kxPulseLookTimer : public kxDrawLookTimer {
 public:
  void Tick() override { TickLooping(); }
  float Evaluate() const override;
};

// 1.0 down to 0 with a quadratic ease in and out; finishes at the end.
class kxFadeLookTimer : public kxDrawLookTimer {
 public:
  void Tick() override { TickClamping(); }
  void OnFinish() override { state = kFinished; }
  float Evaluate() const override;
};

// The colour record of draw-environment entry 14: the look's colour, then
// (1, 1, 1, 1) and (0, 0, 0, 1).
struct kxDrawColorParam {
  virtual ~kxDrawColorParam() = default;
  float colors[3][4] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
};

// The shader record of draw-environment entry 2: {look kind, blend,
// intensity, 1, 1}. The draw environment copies 32 bytes of the block an
// entry 2 points at, so the record is padded to that size.
struct kxDrawShaderParam {
  float values[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
  float padding[3] = {0.0f, 0.0f, 0.0f};
};

class kxPlayerDrawDirector {
 public:
  enum State : int32_t { kOff = 0, kOn = 1, kFading = 2, kPulsing = 3 };
  // What a layer shows now: its kind, state and its timer's value (0
  // without a timer).
  struct Layer {
    float kind = 0.0f;
    int32_t state = kOff;
    float value = 0.0f;
  };

  // Registers the director's listener with the framework's event manager.
  explicit kxPlayerDrawDirector(kxPlayer* owner);
  // Removes the listener; the holder deletes the layers' timers.
  ~kxPlayerDrawDirector();
  kxPlayerDrawDirector(const kxPlayerDrawDirector&) = delete;
  kxPlayerDrawDirector& operator=(const kxPlayerDrawDirector&) = delete;

  // Begin operations restart their layer at full value whatever its state.
  void BeginHitLook(int32_t kind);
  void BeginSubHitLook(int32_t kind);
  void BeginMotionEventLook(int32_t kind);
  void BeginSnailsLook();
  // Fades the hit look and the snails look / the second hit look / the
  // motion-event look. Only a layer that is on or pulsing fades.
  void EndHitLook();
  void EndSubHitLook();
  void EndMotionEventLook();

  // One logic frame: every running timer advances by one count.
  void Update();
  // Pushes the records of the active looks on the calling thread's draw
  // environment; `pushedShader` becomes 1 when the shader record was pushed
  // (the caller then restores entry 2 after the body).
  void Draw(int32_t* pushedShader);

  Layer GetHitLook() const;
  Layer GetSubHitLook() const;
  Layer GetSnailsLook() const;
  Layer GetMotionEventLook() const;
  kxPlayer* GetOwner() const;

  // The event listener (owner: the director's data).
  static void OnEvent(void* owner, const kxEventRecord* event);

 private:
  zokxPimpl<kxPlayerDrawDirectorData> data_;
};
