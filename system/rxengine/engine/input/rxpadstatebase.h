#pragma once
// The state of one pad in the logical 32-bit button layout: turns stick and
// trigger values into button bits and produces key repeat.

#include <cstdint>

// Button bits produced from the analogue values.
enum rxPadAnalogBits : std::uint32_t {
  kRxPadLeftTrigger = 0x00004000,
  kRxPadRightTrigger = 0x00008000,
  kRxPadLeftStickUp = 0x00010000,
  kRxPadLeftStickRight = 0x00020000,
  kRxPadLeftStickDown = 0x00040000,
  kRxPadLeftStickLeft = 0x00080000,
  kRxPadRightStickUp = 0x00100000,
  kRxPadRightStickRight = 0x00200000,
  kRxPadRightStickDown = 0x00400000,
  kRxPadRightStickLeft = 0x00800000,
};

constexpr float kRxPadDeadZone = 0.12f;
constexpr float kRxPadTriggerThreshold = 0.15f;
constexpr float kRxPadDirectionThreshold = 0.4f;

class rxPadStateBase {
 public:
  rxPadStateBase();
  virtual ~rxPadStateBase();
  virtual void SetVibration(int motor, float strength);
  virtual void StopVibration();
  virtual const char* GetName() const;
  virtual std::int32_t GetKind() const;
  virtual bool GetProductIds(std::uint8_t out[16]) const;
  virtual void Update() = 0;

  // Connected flag and the four button words to 0.
  void Clear();
  // Stick axes below the dead zone become 0 (triggers untouched).
  void ApplyDeadZone();
  // Adds trigger bits (when asked) and stick direction bits to the held word.
  void AddDirectionBits(bool withTriggers);
  // Sets repeat bits from the held, pressed and released words, timed by
  // the clock, or by the given time of the state (milliseconds).
  void UpdateRepeat();
  void UpdateRepeat(std::uint32_t now);

  // Process-wide key repeat: initial delay and interval in milliseconds;
  // while either is 0 there is no repeat.
  static void SetRepeat(std::uint32_t delay, std::uint32_t interval);
  static std::uint32_t GetRepeatDelay();
  static std::uint32_t GetRepeatInterval();

  std::uint32_t connected = 0;
  std::uint32_t held = 0, pressed = 0, released = 0, repeat = 0;
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  // Logical bit -> device bit, and device bit -> logical bit.
  std::uint8_t logicalToDevice[32];
  std::uint8_t deviceToLogical[32];
  std::uint32_t repeatTimers[32] = {};
  std::uint32_t lastRepeatUpdate;
};
