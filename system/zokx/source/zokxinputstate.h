#pragma once
// The engine's input records: one input-state record per pad and per
// virtual keyboard, mouse records and raw keyboard records; the key bindings
// of the virtual keyboards and their auto-repeat; and the device layer that
// delivers the device states (the render bridge's input records).

#include <cstdint>

// Button bits of pads and virtual keyboards.
enum : uint32_t {
  kZokxButtonBack = 0x0001,
  kZokxButtonLeftStick = 0x0002,
  kZokxButtonRightStick = 0x0004,
  kZokxButtonStart = 0x0008,
  kZokxButtonUp = 0x0010,
  kZokxButtonRight = 0x0020,
  kZokxButtonDown = 0x0040,
  kZokxButtonLeft = 0x0080,
  kZokxButtonLT = 0x0100,
  kZokxButtonRT = 0x0200,
  kZokxButtonLB = 0x0400,
  kZokxButtonRB = 0x0800,
  kZokxButtonY = 0x1000,
  kZokxButtonB = 0x2000,
  kZokxButtonA = 0x4000,
  kZokxButtonX = 0x8000,
};

constexpr int kZokxAxisCount = 28;
constexpr int16_t kZokxAxisFull = 32767;

// The input-state record of pads and virtual keyboards.
struct zokxInputState {
  int32_t device;
  int32_t deviceKind;
  int32_t connected;    // 1 when the device delivered a state
  int32_t deviceLayer;  // the device layer's pad flag
  uint32_t triggered;   // went down this frame
  uint32_t released;    // went up this frame
  uint32_t held;
  uint32_t notHeld;
  uint32_t repeat;  // auto-repeat fired this frame
  uint8_t deviceLayerBytes[3];
  uint8_t padType;
  int16_t axes[kZokxAxisCount];
};
static_assert(sizeof(zokxInputState) == 96, "input-state record");

struct zokxMouseInput {
  uint32_t triggered, released, held, notHeld, doubleClicked;
  int32_t moveX, moveY, moveWheel, moveFourth;  // accumulated movements
  int32_t x, y;                                 // position in the window
};

// Codes of the keys that are down (0 = empty), the first key that went
// down in the frame (0 = none) and every key that went down in the frame,
// already up again or not (0 = empty).
struct zokxRawKeyboard {
  int16_t codes[8];
  int16_t firstPressed;
  int16_t struck[8];
};

// Key bindings of the four virtual keyboard records (keyboard A mode 0,
// A mode 1, B mode 0, B mode 1): two sets of 24 key codes each, one code per
// logical button; 0 is unbound.
class zokxInputConfig {
 public:
  static constexpr int kButtons = 24;
  const uint16_t* GetKeyBindings(int record, int set) const { return codes_[record & 3][set & 1]; }
  void SetKeyBindings(const uint16_t* codes, int record, int set);
  // The mask bit of a logical button (0 outside 0-23).
  static uint32_t GetActionBit(int button);
  // The axis a logical button drives (-1 when none or outside 0-23).
  static int GetActionAxis(int button);

 private:
  uint16_t codes_[4][2][kButtons] = {};
};

// Auto-repeat of one virtual keyboard record (milliseconds).
class zokxAutoRepeat {
 public:
  uint32_t delay = 200;
  uint32_t interval = 30;
  int32_t mode = 0;  // 0 the whole held mask, 1 each bit on its own
  // The repeat mask for this frame's held mask and presses at time now: a
  // press fires at once (also one already released again), a held mask or
  // bit again after the delay and then every interval.
  uint32_t Update(uint32_t held, uint32_t pressed, uint64_t now);

 private:
  uint32_t lastMask_ = 0;
  uint64_t time_ = 0;
  int32_t phase_ = 0;
  uint64_t bitTime_[32] = {};
  uint8_t bitPhase_[32] = {};
};

// The device layer: the render bridge's input records by default. Tests
// install a scripted one. getState fills the bridge's record of the device's
// kind (pad, keyboard or mouse) and returns non-zero when it delivered a state.
struct zokxInputDeviceLayer {
  int (*initialize)(uint32_t flags);
  int (*update)(uint32_t flags);
  int (*getState)(int device, void* out);
  const char* (*padName)(int device);
  void (*setVibration)(int pad, int motor, float strength);
  void (*setRepeat)(uint32_t delay, uint32_t interval);
};
// Null restores the bridge's; the object must outlive its use.
void zokxSetInputDeviceLayer(const zokxInputDeviceLayer* layer);
const zokxInputDeviceLayer& zokxGetInputDeviceLayer();
