#pragma once
// Controller vibration: one entry per pad with a remaining duration (in
// 1/3000-second units) and two motor strengths. Start and Stop come from the
// main thread, Tick from the render bridge's vertical-blank thread (50 units
// per 60 Hz tick); the manager's lock serialises them.
//
// An entry's pad index is a player number: the motors driven are those of
// the device assigned to that player (an unassigned player's are left alone).
// Every entry starts enabled and Stop leaves it so: a stopped pad vibrates
// again on the next Start. SetEnabled(false) silences a pad (an option).

#include <cstdint>

#include <atomic>

#include "std/zokxthread.h"

struct zokxVibrationRequest {
  int32_t duration;  // 1/3000 s
  float motor1;
  float motor0;
};

// One motor of the device assigned to a player.
using zokxVibrationMotorFn = void (*)(int32_t player, int32_t motor, float strength, void* user);

// Length of one 60 Hz tick in engine time units (3000 / 60).
extern int32_t g_zokxVibrationTickUnits;

class zokxVibration {
 public:
  struct Entry {
    uint8_t pad;
    uint8_t active;
    uint8_t enabled;
    int32_t remaining;
    float motor1;
    float motor0;
  };

  // Creates the manager (when none exists) with one entry per pad and makes
  // it the global one; the motor function drives the players' devices.
  static zokxVibration* Create(uint8_t padCount, zokxVibrationMotorFn motor, void* user);
  static zokxVibration* Get();
  // Stops every motor, releases the entries and the manager.
  static void Destroy();

  void Start(int32_t pad, const zokxVibrationRequest& request);
  void Stop(int32_t pad);
  void Tick(int32_t units);
  void SetEnabled(int32_t pad, bool enabled);
  void SetSuspended(bool suspended);

  uint8_t EntryCount() const { return count_; }
  zokxVibrationMotorFn GetMotorFunction() const { return motor_; }
  // A copy of an entry taken under the lock (zeros outside the range).
  Entry GetEntry(int32_t pad);

 private:
  template <class T>
  friend void zokxDestroy(T*);
  zokxVibration(uint8_t padCount, zokxVibrationMotorFn motor, void* user);
  ~zokxVibration();
  void SetMotors(const Entry& e, float motor0, float motor1);
  void Apply(Entry& e);

  zokxCriticalSection lock_;
  Entry* entries_ = nullptr;
  uint8_t count_ = 0;
  std::atomic<uint8_t> suspended_{0};
  zokxVibrationMotorFn motor_;
  void* user_;
};
