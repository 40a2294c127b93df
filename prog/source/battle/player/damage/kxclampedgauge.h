#pragma once
// Float gauges kept inside [min, max]: the plain clamped gauge with an
// optional fixed-step ramp, a gauge counted in stock units, and a gauge with
// a timed target (the fighter's heat gauge). Every write through the
// operations clamps: a value above max becomes max, otherwise one below min
// becomes min.

#include <cstdint>

class kxClampedGauge {
 public:
  kxClampedGauge() = default;  // value 0, range 0-100
  kxClampedGauge(float value, float min, float max) : value_(value), max_(max), min_(min) {}
  virtual ~kxClampedGauge() = default;

  // One ramp step: when enabled and steps are left, value += step.
  virtual void Tick();

  float AddClamped(float delta);
  float SetClamped(float v);
  void AddRatio(float r);
  float SetRatio(float r);
  // (value - min) / (max - min); callers keep max and min apart.
  float GetRatio() const { return (value_ - min_) / (max_ - min_); }
  float GetValue() const { return value_; }
  float GetMax() const { return max_; }
  float GetMin() const { return min_; }
  // The value is not re-clamped.
  void SetMax(float v) { max_ = v; }
  void SetMin(float v) { min_ = v; }
  // Starts a ramp of `count` ticks adding `step` each.
  void SetStep(float step, int32_t count) {
    step_ = step;
    stepCount_ = count;
  }
  void SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }

 protected:
  float Clamp(float v) const { return v > max_ ? max_ : (v < min_ ? min_ : v); }

  float value_ = 0.0f;
  float max_ = 100.0f;
  float min_ = 0.0f;
  float step_ = 0.0f;
  int32_t stepCount_ = 0;
  int32_t enabled_ = 1;
};

class kxStockGauge : public kxClampedGauge {
 public:
  kxStockGauge() = default;

  int32_t GetStockCount() const { return static_cast<int32_t>(value_ / unit_); }
  int32_t GetMaxStockCount() const { return static_cast<int32_t>(max_ / unit_); }
  void SetUnit(float u) { unit_ = u; }

 private:
  float unit_ = 1.0f;
};

class kxTimedGauge : public kxClampedGauge {
 public:
  kxTimedGauge() = default;

  // Mode 1: the target starts at a third of max; mode 2: at the value; the
  // target then falls by `rate` per timed tick. Any other mode stops it.
  void SetTimedMode(int32_t mode, float rate, const void* owner);
  void SetTarget(float v) { target_ = Clamp(v); }
  // target += game speed x rate; in mode 2 the value follows the target.
  virtual void TimedTick();

  int32_t GetMode() const { return mode_; }
  float GetTarget() const { return target_; }
  const void* GetOwner() const { return owner_; }

 private:
  const void* owner_ = nullptr;  // who started the timed mode, stored only
  int32_t mode_ = 0;
  float target_ = 0.0f;
  float rate_ = 0.0f;
};
