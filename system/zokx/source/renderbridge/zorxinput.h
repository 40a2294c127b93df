#pragma once
// Input device records of the render bridge.
//
// Once per frame the render engine's device states become fixed records:
// eight pads (device indices 0-7) in the engine's button layout with 16-bit
// analog values, the keyboard (8), the mouse (9) and two records of kind 8
// (10, 11) that nothing fills.

#include <cstdint>

// Device kinds.
enum : int32_t {
  kZorxDevicePad = 1,
  kZorxDeviceKeyboard = 2,
  kZorxDeviceMouse = 4,
  kZorxDeviceOther = 8,
};

// Device flags of zorxInitializeInput and zorxUpdateInput.
enum : uint32_t {
  kZorxInputPads = 0x1,
  kZorxInputKeyboard = 0x2,
  kZorxInputMouse = 0x4,
  kZorxInputOther = 0x10,
};

constexpr int kZorxPadCount = 8;
constexpr int kZorxDeviceCount = 12;
constexpr int kZorxAnalogCount = 28;

struct zorxInputHeader {
  int32_t deviceIndex;
  int32_t status;   // 0 connected, -1 not connected
  int32_t kind;     // kZorxDevice*
  int32_t padFlag;  // 1 for pads
};

struct zorxPadState {
  zorxInputHeader header;
  uint32_t pressed;
  uint32_t released;
  uint32_t held;
  uint32_t notHeld;  // table rows whose render-engine mask is not fully held
  uint32_t repeat;
  uint32_t capability;  // 0x1F, button-layout index in the top byte
  // 0-3 left stick up, down, left, right; 4-7 the right stick; 18, 19 the
  // triggers; 20-23 LX, LY, RX, RY; the rest zero.
  int16_t analog[kZorxAnalogCount];
};

struct zorxKeyboardState {
  zorxInputHeader header;
  uint32_t modifiers;  // 1/2 Alt, 4/8 Ctrl, 16/32 Shift, 64/128 Windows (left/right)
  uint16_t keys[8];    // held key codes, 0 = empty
  int16_t characters[8];
  // The first key that went down in this frame, 0 when none: a key held
  // since an earlier frame is in keys but never here.
  uint16_t firstPressed;
  uint16_t reserved;
  // Every key that went down in this frame (auto-repeats left out), even
  // one already up again; 0 = empty.
  uint16_t struck[8];
};

struct zorxMouseState {
  zorxInputHeader header;
  uint32_t pressed;
  uint32_t released;
  uint32_t held;
  uint32_t notHeld;
  uint32_t doubleClicked;
  int32_t deltaX;
  int32_t deltaY;
  int32_t deltaWheel;
  int32_t deltaFourth;
  int32_t x;
  int32_t y;
};

struct zorxOtherState {
  zorxInputHeader header;
  uint8_t zero[108];
};

static_assert(sizeof(zorxPadState) == 96);
static_assert(sizeof(zorxKeyboardState) == 72);
static_assert(sizeof(zorxMouseState) == 60);
static_assert(sizeof(zorxOtherState) == 124);

// One row of the pad button table: a row contributes its engine bit when
// every bit of the render-engine mask is set.
struct zorxPadButtonRow {
  uint32_t renderEngineMask;
  uint32_t engineBit;
};
extern const zorxPadButtonRow zorxPadButtonTable[24];

// Creates the records on first use, (re)creates the render engine's input
// system for the flags and resets every record. Returns 0.
int zorxInitializeInput(uint32_t flags);
// Reads the enabled kinds into their records. 0, or -1 when pad 0, the
// keyboard or the mouse of an enabled kind is not connected.
int zorxUpdateInput(uint32_t flags);
// Copies the record of a device (96, 72, 60 or 124 bytes by kind) into out.
// 1 when the device is connected; 0 otherwise, with the copy's fields after
// the header cleared (a pad keeps its layout index). An index outside 0-11
// returns 0 and leaves out untouched.
int zorxGetInputState(int deviceIndex, void* out);
// n for pads (kind 1), 8 + n keyboard (2), 9 + n mouse (4), 10 + n kind 8;
// -1 for any other kind.
int zorxGetDeviceIndex(int kind, int n);
// The render engine's name of a connected pad; "" for an index that is not a
// pad; null when the pad is not connected or has no name.
const char* zorxGetPadName(int deviceIndex);
// One motor of a connected pad; pads outside 0-7 are refused.
void zorxSetPadVibration(int padIndex, int motor, float strength);
// The mouse's double-click interval (500 ms until set). Returns 1.
int zorxSetDoubleClickTime(int unused, uint32_t milliseconds);
// The pads' key-repeat delay and interval; 0 turns repeat off.
void zorxSetPadRepeat(uint32_t firstDelay, uint32_t interval);
// value / 32767; indices 24-26 times 4.53, 27 times 6.54. 0 for an index
// outside 0-27.
float zorxGetAnalogValue(const zorxPadState* pad, int index);

// Deletes the render engine's input system and the records (process end and
// tests).
void zorxReleaseInput();
