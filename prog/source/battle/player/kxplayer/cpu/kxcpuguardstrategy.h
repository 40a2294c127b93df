#pragma once
// How a computer-controlled fighter guards: a guard strategy updates a small
// decision record (guard now, try a just guard, counter a throw) that the
// fighter's guard and throw code reads through the CPU queries. The
// controller owns the record and the four strategies, makes one of them
// current by name, updates it once per frame and forwards the fighter's
// action events to it:
//
//   "NONE"     never guards
//   "ALL"      always guards
//   "DEFAULT"  rolls the pattern's rates once after every change of action
//   "SECOND"   guards for 15 frames after coming out of a damage reaction

#include <cstdint>

#include "std/zokxstring.h"

class kxCpuPlayer;

class kxCpuGuardDecision {
 public:
  explicit kxCpuGuardDecision(kxCpuPlayer* owner) : owner_(owner) {}
  virtual ~kxCpuGuardDecision();

  // All three flags 0.
  void Reset() { guard_ = justGuard_ = throwCounter_ = 0; }
  int32_t IsGuard() const { return guard_; }
  int32_t IsJustGuard() const { return justGuard_; }
  int32_t GetThrowCounter() const { return throwCounter_; }
  void SetGuard(int32_t value) { guard_ = value; }
  void SetJustGuard(int32_t value) { justGuard_ = value; }
  void SetThrowCounter(int32_t value) { throwCounter_ = value; }
  kxCpuPlayer* GetOwner() const { return owner_; }

 private:
  int32_t guard_ = 0;
  int32_t justGuard_ = 0;
  int32_t throwCounter_ = 0;
  kxCpuPlayer* owner_;
};

class kxCpuGuardStrategy {
 public:
  kxCpuGuardStrategy() : name("NONE") {}
  virtual ~kxCpuGuardStrategy();
  // The strategy becomes the current one.
  virtual void Reset(kxCpuGuardDecision* decision) = 0;
  // Once per frame; `step` is the frame's time step in scaled frames.
  virtual void Update(kxCpuGuardDecision* decision, float step) = 0;
  // The strategy stops being the current one.
  virtual void Leave(kxCpuGuardDecision* decision) { (void)decision; }
  // "OnDamage", "RecoverDamage" and "ActionChanged"; a name the strategy
  // does not know is ignored.
  virtual void OnEvent(kxCpuGuardDecision* decision, const zokxString& event) { (void)decision, (void)event; }
  // A named value of the strategy; 0 (out untouched) for a name it does not
  // know.
  virtual int Query(const char* key, float* out) {
    (void)key, (void)out;
    return 0;
  }

  zokxString name;
};

// The base of the four concrete strategies.
class kxCpuGuardStrategyBase : public kxCpuGuardStrategy {
 public:
  ~kxCpuGuardStrategyBase() override;
};

class kxCpuGuardStrategyNone : public kxCpuGuardStrategyBase {
 public:
  kxCpuGuardStrategyNone();
  void Reset(kxCpuGuardDecision* decision) override { decision->Reset(); }
  void Update(kxCpuGuardDecision* decision, float step) override;
};

class kxCpuGuardStrategyAll : public kxCpuGuardStrategyBase {
 public:
  kxCpuGuardStrategyAll();
  void Reset(kxCpuGuardDecision* decision) override;
  void Update(kxCpuGuardDecision* decision, float step) override;
};

class kxCpuGuardStrategyDefault : public kxCpuGuardStrategyBase {
 public:
  kxCpuGuardStrategyDefault();
  void Reset(kxCpuGuardDecision* decision) override;
  // Once per action: clears the decision, then (unless the controller's
  // stiffness wait runs) draws throw counter, just guard and guard against
  // the pattern's ThrowCounter, JustGuardRate and GuardRate, in that order,
  // and keeps the result until the next "ActionChanged".
  void Update(kxCpuGuardDecision* decision, float step) override;
  void OnEvent(kxCpuGuardDecision* decision, const zokxString& event) override;

 private:
  int32_t decided_ = 0;
};

class kxCpuGuardStrategySecond : public kxCpuGuardStrategyBase {
 public:
  static constexpr float kGuardTime = 15.0f;

  kxCpuGuardStrategySecond();
  void Reset(kxCpuGuardDecision* decision) override;
  void Update(kxCpuGuardDecision* decision, float step) override;
  // "RecoverDamage": guard from now on for kGuardTime scaled frames.
  void OnEvent(kxCpuGuardDecision* decision, const zokxString& event) override;
  // "LeftTime": the guard time left.
  int Query(const char* key, float* out) override;

 private:
  float timer_ = 0.0f;
};
