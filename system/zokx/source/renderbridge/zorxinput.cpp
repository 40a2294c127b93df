#include "renderbridge/zorxinput.h"

#include <cstring>

#include "base/rxwindowparams.h"
#include "input/rxinputsystem.h"
#include "input/rxkeyboard.h"
#include "input/rxmouse.h"
#include "input/rxpadmanager.h"

const zorxPadButtonRow zorxPadButtonTable[24] = {
    {0x1, 0x10},           {0x2, 0x20},           {0x4, 0x40},         {0x8, 0x80},           {0x10000, 0x100000},
    {0x20000, 0x800000},   {0x40000, 0x200000},   {0x80000, 0x400000}, {0x100000, 0x1000000}, {0x200000, 0x8000000},
    {0x400000, 0x2000000}, {0x800000, 0x4000000}, {0x10, 0x4000},      {0x20, 0x2000},        {0x40, 0x8000},
    {0x80, 0x1000},        {0x100, 0x400},        {0x200, 0x800},      {0x4000, 0x100},       {0x8000, 0x200},
    {0x1000, 0x2},         {0x2000, 0x4},         {0x400, 0x1},        {0x800, 0x8},
};

namespace {

struct zorxInput {
  uint32_t flags = 0;
  zorxPadState pads[kZorxPadCount];
  zorxKeyboardState keyboard;
  zorxMouseState mouse;
  int16_t previousX = 0, previousY = 0, previousWheel = 0, previousFourth = 0;
  zorxOtherState others[2];
  rxInputSystemHolder* system = nullptr;
};

zorxInput* g_input = nullptr;

// The render engine orders its device flags pads, mouse, keyboard, other.
uint32_t RenderEngineFlags(uint32_t flags) {
  uint32_t out = 0;
  if (flags & kZorxInputPads) out |= kRxInputPads;
  if (flags & kZorxInputKeyboard) out |= kRxInputKeyboard;
  if (flags & kZorxInputMouse) out |= kRxInputMouse;
  if (flags & kZorxInputOther) out |= kRxInputTextInput;
  return out;
}

void ResetHeader(zorxInputHeader& h, int32_t index, int32_t kind) {
  h.deviceIndex = index;
  h.status = -1;
  h.kind = kind;
  h.padFlag = kind == kZorxDevicePad ? 1 : 0;
}

void ResetRecords(zorxInput& in) {
  for (int i = 0; i < kZorxPadCount; ++i) {
    in.pads[i] = zorxPadState{};
    ResetHeader(in.pads[i].header, i, kZorxDevicePad);
  }
  in.keyboard = zorxKeyboardState{};
  ResetHeader(in.keyboard.header, 0, kZorxDeviceKeyboard);
  in.mouse = zorxMouseState{};
  ResetHeader(in.mouse.header, 0, kZorxDeviceMouse);
  in.previousX = in.previousY = in.previousWheel = in.previousFourth = 0;
  for (int i = 0; i < 2; ++i) {
    in.others[i] = zorxOtherState{};
    ResetHeader(in.others[i].header, i, kZorxDeviceOther);
  }
}

// The engine bits of the table rows whose mask is fully set in bits (or,
// for the not-held set, not fully set).
uint32_t MapButtons(uint32_t bits, bool notHeld) {
  uint32_t out = 0;
  for (const zorxPadButtonRow& row : zorxPadButtonTable)
    if (((bits & row.renderEngineMask) == row.renderEngineMask) != notHeld) out |= row.engineBit;
  return out;
}

// A float of -1..1 (or 0..1) as a 16-bit value, truncated toward zero.
int16_t ToAnalog(float v) {
  const float scaled = v * 32767.0f;
  if (!(scaled > -32768.0f)) return scaled < 0 ? -32767 : 0;  // below range or NaN
  if (scaled > 32767.0f) return 32767;
  return static_cast<int16_t>(scaled);
}

int16_t Positive(int16_t v) { return v > 0 ? v : 0; }
int16_t Negative(int16_t v) { return v < 0 ? static_cast<int16_t>(-v) : 0; }

rxInputSystem* System() { return g_input && g_input->system ? g_input->system->Get() : nullptr; }

void UpdatePads(zorxInput& in) {
  rxPadManager* pads = System() ? System()->GetPads() : nullptr;
  for (int i = 0; i < kZorxPadCount; ++i) {
    zorxPadState& p = in.pads[i];
    const rxPadState* s = pads ? pads->GetState(i) : nullptr;
    if (!s || !s->connected) {
      p.header.status = -1;
      continue;
    }
    p.header.status = 0;
    p.pressed = MapButtons(s->pressed, false);
    p.released = MapButtons(s->released, false);
    p.held = MapButtons(s->held, false);
    p.notHeld = MapButtons(s->held, true);
    p.repeat = MapButtons(s->repeat, false);
    p.capability = 0x1Fu | (static_cast<uint32_t>(s->buttonMapRow) << 24);
    const int16_t lx = ToAnalog(s->leftX), ly = ToAnalog(s->leftY);
    const int16_t rx = ToAnalog(s->rightX), ry = ToAnalog(s->rightY);
    std::memset(p.analog, 0, sizeof p.analog);
    p.analog[0] = Positive(ly);
    p.analog[1] = Negative(ly);
    p.analog[2] = Negative(lx);
    p.analog[3] = Positive(lx);
    p.analog[4] = Positive(ry);
    p.analog[5] = Negative(ry);
    p.analog[6] = Negative(rx);
    p.analog[7] = Positive(rx);
    p.analog[18] = ToAnalog(s->leftTrigger);
    p.analog[19] = ToAnalog(s->rightTrigger);
    p.analog[20] = lx;
    p.analog[21] = ly;
    p.analog[22] = rx;
    p.analog[23] = ry;
  }
}

void UpdateKeyboard(zorxInput& in) {
  rxKeyboard* keyboard = System() ? System()->GetKeyboard() : nullptr;
  const rxKeyboardState* s = keyboard ? keyboard->GetState(0) : nullptr;
  zorxKeyboardState& k = in.keyboard;
  if (!s || !s->connected) {
    k.header.status = -1;
    return;
  }
  k.header.status = 0;
  k.modifiers = s->modifiers;
  for (int i = 0; i < 8; ++i) {
    k.keys[i] = s->held[i];
    k.characters[i] = static_cast<int8_t>(s->characters[i]);
    k.struck[i] = s->struck[i];
  }
  // The frame's list keeps the order the keys went down in; a key the
  // keyboard repeats while it is held did not go down again.
  k.firstPressed = s->struck[0];
}

void UpdateMouse(zorxInput& in) {
  rxMouse* mouse = System() ? System()->GetMouse() : nullptr;
  const rxMouseState* s = mouse ? mouse->GetState(0) : nullptr;
  zorxMouseState& m = in.mouse;
  if (!s || !s->connected) {
    m.header.status = -1;
    return;
  }
  m.header.status = 0;
  m.pressed = s->pressed & 0x1Fu;
  m.released = s->released & 0x1Fu;
  m.held = s->held & 0x1Fu;
  m.notHeld = ~m.held & 0x1Fu;
  m.doubleClicked = s->doubleClicked & 0x1Fu;
  // The render engine's mouse has no fourth axis: it stays 0.
  const int16_t fourth = 0;
  m.deltaX = int32_t{s->x} - in.previousX;
  m.deltaY = int32_t{s->y} - in.previousY;
  m.deltaWheel = int32_t{s->wheel} - in.previousWheel;
  m.deltaFourth = int32_t{fourth} - in.previousFourth;
  in.previousX = s->x;
  in.previousY = s->y;
  in.previousWheel = s->wheel;
  in.previousFourth = fourth;
  m.x = s->x;
  m.y = s->y;
}

}  // namespace

int zorxInitializeInput(uint32_t flags) {
  if (!g_input) g_input = new zorxInput;
  delete g_input->system;
  g_input->system = nullptr;
  rxEngineParams params;
  params.input.deviceFlags = RenderEngineFlags(flags);
  g_input->system = new rxInputSystemHolder(params);
  g_input->flags = flags;
  ResetRecords(*g_input);
  return 0;
}

int zorxUpdateInput(uint32_t flags) {
  if (!g_input) return -1;
  zorxInput& in = *g_input;
  if (rxInputSystem* s = System()) s->Update(RenderEngineFlags(flags));
  int result = 0;
  if (flags & kZorxInputPads) {
    UpdatePads(in);
    if (in.pads[0].header.status != 0) result = -1;
  }
  if (flags & kZorxInputKeyboard) {
    UpdateKeyboard(in);
    if (in.keyboard.header.status != 0) result = -1;
  }
  if (flags & kZorxInputMouse) {
    UpdateMouse(in);
    if (in.mouse.header.status != 0) result = -1;
  }
  return result;
}

int zorxGetInputState(int deviceIndex, void* out) {
  if (deviceIndex < 0 || deviceIndex >= kZorxDeviceCount || !out) return 0;
  zorxInput* in = g_input;
  if (deviceIndex < kZorxPadCount) {
    auto* p = static_cast<zorxPadState*>(out);
    if (in) *p = in->pads[deviceIndex];
    if (in && p->header.status == 0) return 1;
    if (!in) ResetHeader(p->header, deviceIndex, kZorxDevicePad);
    p->pressed = p->released = p->held = p->notHeld = p->repeat = 0;
    p->capability &= 0xFF000000u;
    std::memset(p->analog, 0, sizeof p->analog);
    return 0;
  }
  if (deviceIndex == 8) {
    auto* k = static_cast<zorxKeyboardState*>(out);
    if (in)
      *k = in->keyboard;
    else
      ResetHeader(k->header, 0, kZorxDeviceKeyboard);
    if (in && k->header.status == 0) return 1;
    const zorxInputHeader h = k->header;
    *k = zorxKeyboardState{};
    k->header = h;
    return 0;
  }
  if (deviceIndex == 9) {
    auto* m = static_cast<zorxMouseState*>(out);
    if (in)
      *m = in->mouse;
    else
      ResetHeader(m->header, 0, kZorxDeviceMouse);
    if (in && m->header.status == 0) return 1;
    const zorxInputHeader h = m->header;
    *m = zorxMouseState{};
    m->header = h;
    return 0;
  }
  auto* o = static_cast<zorxOtherState*>(out);
  if (in)
    *o = in->others[deviceIndex - 10];
  else {
    *o = zorxOtherState{};
    ResetHeader(o->header, deviceIndex - 10, kZorxDeviceOther);
  }
  return 0;  // never filled, never connected
}

int zorxGetDeviceIndex(int kind, int n) {
  switch (kind) {
    case kZorxDevicePad: return n;
    case kZorxDeviceKeyboard: return 8 + n;
    case kZorxDeviceMouse: return 9 + n;
    case kZorxDeviceOther: return 10 + n;
    default: return -1;
  }
}

namespace {
rxPadState* ConnectedPad(int index) {
  if (index < 0 || index >= kZorxPadCount) return nullptr;
  rxPadManager* pads = System() ? System()->GetPads() : nullptr;
  rxPadState* s = pads ? pads->GetState(index) : nullptr;
  return s && s->connected ? s : nullptr;
}
}  // namespace

const char* zorxGetPadName(int deviceIndex) {
  if (deviceIndex < 0 || deviceIndex >= kZorxPadCount) return "";
  const rxPadState* s = ConnectedPad(deviceIndex);
  if (!s) return nullptr;
  const char* name = s->GetName();
  return name && *name ? name : nullptr;
}

void zorxSetPadVibration(int padIndex, int motor, float strength) {
  if (rxPadState* s = ConnectedPad(padIndex)) s->SetVibration(motor, strength);
}

int zorxSetDoubleClickTime(int, uint32_t milliseconds) {
  rxMouseStateBase::SetDoubleClickTime(milliseconds);
  return 1;
}

void zorxSetPadRepeat(uint32_t firstDelay, uint32_t interval) { rxPadStateBase::SetRepeat(firstDelay, interval); }

float zorxGetAnalogValue(const zorxPadState* pad, int index) {
  if (!pad || index < 0 || index >= kZorxAnalogCount) return 0.0f;
  float v = static_cast<float>(pad->analog[index]) / 32767.0f;
  if (index >= 24 && index <= 26) v *= 4.53f;
  if (index == 27) v *= 6.54f;
  return v;
}

void zorxReleaseInput() {
  if (!g_input) return;
  delete g_input->system;
  delete g_input;
  g_input = nullptr;
}
