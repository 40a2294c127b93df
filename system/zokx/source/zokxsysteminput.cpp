// Input records and device assignment of the system object.
#include <atomic>
#include <cstring>

#include "memory/zokxmemory.h"
#include "os/os.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxinput.h"
#include "zokxsystem.h"

namespace {

const zokxInputDeviceLayer kBridgeLayer{
    &zorxInitializeInput, &zorxUpdateInput,     &zorxGetInputState,
    &zorxGetPadName,      &zorxSetPadVibration, &zorxSetPadRepeat,
};
std::atomic<const zokxInputDeviceLayer*> g_layer{&kBridgeLayer};

const zokxInputDeviceLayer& Layer() { return *g_layer.load(); }

// Device indices of the device layer.
constexpr int kKeyboardDevice = 8;
constexpr int kMouseDevice = 9;

struct ActionRow {
  uint32_t bit;
  int axis;
};
const ActionRow kActions[zokxInputConfig::kButtons] = {
    {kZokxButtonBack, -1},      {kZokxButtonStart, -1}, {kZokxButtonUp, -1}, {kZokxButtonDown, -1},
    {kZokxButtonLeft, -1},      {kZokxButtonRight, -1}, {kZokxButtonY, -1},  {kZokxButtonA, -1},
    {kZokxButtonX, -1},         {kZokxButtonB, -1},     {kZokxButtonLB, -1}, {kZokxButtonLT, 18},
    {kZokxButtonLeftStick, -1}, {kZokxButtonRB, -1},    {kZokxButtonRT, 19}, {kZokxButtonRightStick, -1},
    {0x00100000u, 0},           {0x00200000u, 1},       {0x00400000u, 2},    {0x00800000u, 3},
    {0x01000000u, 4},           {0x02000000u, 5},       {0x04000000u, 6},    {0x08000000u, 7},
};

const zokxInputState kEmptyState{};
const zokxMouseInput kEmptyMouse{};

void FromPad(const zorxPadState& p, int delivered, zokxInputState* out) {
  out->device = p.header.deviceIndex;
  out->deviceKind = p.header.kind;
  out->connected = delivered != 0 ? 1 : 0;
  out->deviceLayer = p.header.padFlag;
  out->triggered = p.pressed;
  out->released = p.released;
  out->held = p.held;
  out->notHeld = p.notHeld;
  out->repeat = p.repeat;
  out->deviceLayerBytes[0] = static_cast<uint8_t>(p.capability);
  out->deviceLayerBytes[1] = static_cast<uint8_t>(p.capability >> 8);
  out->deviceLayerBytes[2] = static_cast<uint8_t>(p.capability >> 16);
  out->padType = static_cast<uint8_t>(p.capability >> 24);
  std::memcpy(out->axes, p.analog, sizeof out->axes);
}

bool ListHolds(const int16_t (&codes)[8], uint16_t code) {
  if (code == 0) return false;
  for (int16_t c : codes)
    if (static_cast<uint16_t>(c) == code) return true;
  return false;
}

// The mask (and axes when given) of a virtual keyboard record's bindings
// over a list of key codes.
uint32_t MaskFromKeys(const zokxInputConfig& config, int record, const int16_t (&codes)[8], int16_t* axes) {
  uint32_t mask = 0;
  const uint16_t* sets[2] = {config.GetKeyBindings(record, 0), config.GetKeyBindings(record, 1)};
  for (int b = 0; b < zokxInputConfig::kButtons; ++b) {
    if (!ListHolds(codes, sets[0][b]) && !ListHolds(codes, sets[1][b])) continue;
    mask |= kActions[b].bit;
    if (axes != nullptr && kActions[b].axis >= 0) axes[kActions[b].axis] = kZokxAxisFull;
  }
  return mask;
}

}  // namespace

void zokxSetInputDeviceLayer(const zokxInputDeviceLayer* layer) { g_layer.store(layer ? layer : &kBridgeLayer); }
const zokxInputDeviceLayer& zokxGetInputDeviceLayer() { return Layer(); }

// ---- bindings and auto-repeat --------------------------------------------------------------

void zokxInputConfig::SetKeyBindings(const uint16_t* codes, int record, int set) {
  std::memcpy(codes_[record & 3][set & 1], codes, sizeof(uint16_t) * kButtons);
}

uint32_t zokxInputConfig::GetActionBit(int button) {
  return button >= 0 && button < kButtons ? kActions[button].bit : 0;
}

int zokxInputConfig::GetActionAxis(int button) { return button >= 0 && button < kButtons ? kActions[button].axis : -1; }

uint32_t zokxAutoRepeat::Update(uint32_t held, uint32_t pressed, uint64_t now) {
  if (delay == 0 || interval == 0) {
    lastMask_ = held;
    return 0;
  }
  // Every press fires at once, also one that is over within the frame.
  uint32_t fired = pressed;
  if (mode == 0) {
    if (held == 0) {
      phase_ = 0;
    } else if (held != lastMask_ || (pressed & held) != 0) {
      // A new mask, or a key of it pressed again: the delay starts over.
      fired = held;
      time_ = now;
      phase_ = 1;
    } else if (phase_ == 1 && now - time_ >= delay) {
      fired = held;
      time_ = now;
      phase_ = 2;
    } else if (phase_ == 2 && now - time_ >= interval) {
      fired = held;
      time_ = now;
    }
    lastMask_ = held;
    return fired;
  }
  for (int bit = 0; bit < 32; ++bit) {
    const uint32_t m = 1u << bit;
    if ((held & m) == 0) {
      bitPhase_[bit] = 0;
      continue;
    }
    if (bitPhase_[bit] == 0 || (pressed & m) != 0) {
      fired |= m;
      bitTime_[bit] = now;
      bitPhase_[bit] = 1;
    } else if (bitPhase_[bit] == 1 && now - bitTime_[bit] >= delay) {
      fired |= m;
      bitTime_[bit] = now;
      bitPhase_[bit] = 2;
    } else if (bitPhase_[bit] == 2 && now - bitTime_[bit] >= interval) {
      fired |= m;
      bitTime_[bit] = now;
    }
  }
  lastMask_ = held;
  return fired;
}

// ---- set-up ---------------------------------------------------------------------------------

void zokxSystem::ReleaseInputTables() {
  zokxDelete(pads_);
  zokxDelete(mice_);
  zokxDelete(rawKeyboards_);
  delete[] playerTable_;
  pads_ = nullptr;
  mice_ = nullptr;
  rawKeyboards_ = nullptr;
  playerTable_ = nullptr;
}

void zokxSystem::SetupInput(uint16_t playerCount, uint32_t inputFlags) {
  ReleaseInputTables();
  inputFlags_ = inputFlags;
  Layer().initialize(inputFlags);
  padCount_ = kZorxPadCount;
  keyboardCount_ = (inputFlags & kZorxInputKeyboard) != 0 ? 1 : 0;
  mouseCount_ = (inputFlags & kZorxInputMouse) != 0 ? 1 : 0;
  playerCount_ = static_cast<uint8_t>(playerCount);
  pads_ = static_cast<zokxInputState*>(zokxNewArray(sizeof(zokxInputState) * (padCount_ + 1u), __FILE__, __LINE__));
  mice_ = static_cast<zokxMouseInput*>(zokxNewArray(sizeof(zokxMouseInput) * (mouseCount_ + 1u), __FILE__, __LINE__));
  rawKeyboards_ =
      static_cast<zokxRawKeyboard*>(zokxNewArray(sizeof(zokxRawKeyboard) * (keyboardCount_ + 1u), __FILE__, __LINE__));
  if (pads_ != nullptr) std::memset(pads_, 0, sizeof(zokxInputState) * (padCount_ + 1u));
  if (mice_ != nullptr) std::memset(mice_, 0, sizeof(zokxMouseInput) * (mouseCount_ + 1u));
  if (rawKeyboards_ != nullptr) std::memset(rawKeyboards_, 0, sizeof(zokxRawKeyboard) * (keyboardCount_ + 1u));
  std::memset(keyboards_, 0, sizeof keyboards_);
  previousRaw_ = zokxRawKeyboard{};
  for (zokxAutoRepeat& r : repeat_) {
    r.delay = 200;
    r.interval = 30;
  }
  Layer().setRepeat(200, 30);
  // Every device once.
  MarkInputChanged();
  UpdateInput();
  playerTable_ = playerCount_ != 0 ? new std::atomic<int32_t>[playerCount_] : nullptr;
  for (int i = 0; i < playerCount_; ++i) playerTable_[i].store(-1);
  keyboardMode_ = 1;
}

// ---- per frame --------------------------------------------------------------------------------

void zokxSystem::UpdateInput() {
  const zokxInputDeviceLayer& layer = Layer();
  layer.update(inputFlags_);
  // Motor strengths the vertical-blank tick asked for since the last frame.
  for (uint32_t pending = motorPending_.exchange(0); pending != 0; pending &= pending - 1) {
    const int bit = __builtin_ctz(pending);
    layer.setVibration(bit / 2, bit % 2, motorStrength_[bit / 2][bit % 2].load());
  }
  if (inputEnabled_ != 0 && pads_ != nullptr) {
    // Pads.
    bool padTriggered = false;
    for (int i = 0; i < padCount_; ++i) {
      zorxPadState p{};
      const int delivered = layer.getState(i, &p);
      zokxInputState& r = pads_[i];
      if (inputChanged_ != 0) {
        FromPad(p, delivered, &r);
      } else {
        r.triggered |= p.pressed;
        r.released |= p.released;
        r.held |= p.held;
        r.notHeld |= p.notHeld;
      }
      if (r.triggered != 0) padTriggered = true;
    }
    if (padTriggered) keyboardLastUsed_ = 0;

    // Mice: the device layer accumulates a whole frame in one record.
    for (int i = 0; i < mouseCount_; ++i) {
      zorxMouseState m{};
      layer.getState(kMouseDevice + i, &m);
      zokxMouseInput& r = mice_[i];
      if (inputChanged_ != 0) r = zokxMouseInput{};
      r.triggered |= m.pressed;
      r.released |= m.released;
      r.held |= m.held;
      r.notHeld |= m.notHeld;
      r.doubleClicked |= m.doubleClicked;
      r.x = m.x;
      r.y = m.y;
      r.moveX += m.deltaX;
      r.moveY += m.deltaY;
      r.moveWheel += m.deltaWheel;
      r.moveFourth += m.deltaFourth;
    }

    // Raw keyboards.
    previousRaw_ = rawKeyboards_[0];
    keyboardPresent_ = 0;
    for (int i = 0; i < keyboardCount_; ++i) {
      zorxKeyboardState k{};
      const int delivered = layer.getState(kKeyboardDevice + i, &k);
      for (int c = 0; c < 8; ++c) {
        rawKeyboards_[i].codes[c] = static_cast<int16_t>(k.keys[c]);
        rawKeyboards_[i].struck[c] = static_cast<int16_t>(k.struck[c]);
      }
      rawKeyboards_[i].firstPressed = static_cast<int16_t>(k.firstPressed);
      keyboardPresent_ |= static_cast<uint32_t>(delivered);
    }

    // Virtual keyboards A and B in both modes, from the first raw keyboard.
    const uint64_t now = os::NowMilliseconds();
    for (int rec = 0; rec < 4; ++rec) {
      zokxInputState& r = keyboards_[rec];
      r = zokxInputState{};
      r.held = MaskFromKeys(inputConfig_, rec, rawKeyboards_[0].codes, r.axes);
      r.axes[20] = static_cast<int16_t>(r.axes[3] - r.axes[2]);
      r.axes[21] = static_cast<int16_t>(r.axes[0] - r.axes[1]);
      r.axes[22] = static_cast<int16_t>(r.axes[7] - r.axes[6]);
      r.axes[23] = static_cast<int16_t>(r.axes[4] - r.axes[5]);
      // A key that went down counts as a press in this frame even when it
      // is up again already (or went up and down again since the last one).
      r.triggered = (r.held & ~MaskFromKeys(inputConfig_, rec, previousRaw_.codes, nullptr)) |
                    MaskFromKeys(inputConfig_, rec, rawKeyboards_[0].struck, nullptr);
      r.device = rec + 8;
      r.connected = 1;
      r.repeat = repeat_[rec].Update(r.held, r.triggered, now);
      if (r.triggered != 0) keyboardLastUsed_ = 1;
    }
  }
  inputChanged_ = 0;
}

void zokxSystem::SetInputEnabled(int32_t enabled) {
  if (enabled == inputEnabled_) return;
  inputEnabled_ = enabled;
  if (enabled != 0) inputChanged_ = 1;
}

// ---- assignment ---------------------------------------------------------------------------------

void zokxSystem::AssignPlayerDevices(int32_t first) {
  if (playerTable_ == nullptr || padCount_ == 0) return;
  for (int i = 0; i < playerCount_; ++i) playerTable_[i].store(-1);
  int handed = 0;
  auto hand = [&](int32_t device) {
    const int player = (first + handed) % padCount_;
    ++handed;
    if (player >= 0 && player < playerCount_) playerTable_[player].store(device);
  };
  for (int i = 0; i < padCount_; ++i)
    if (pads_ != nullptr && pads_[i].connected != 0) hand(i);
  if (playerCount_ > padCount_) {
    hand(padCount_);
    hand(padCount_ + 1);
  }
  for (int i = 0; i < padCount_; ++i)
    if (pads_ == nullptr || pads_[i].connected == 0) hand(i);
}

void zokxSystem::SetPlayerDevice(int32_t player, int32_t device) {
  if (playerTable_ != nullptr && player >= 0 && player < playerCount_) playerTable_[player].store(device);
}

int32_t zokxSystem::GetPlayerDevice(int32_t player) const {
  if (playerTable_ == nullptr || player < 0 || player >= playerCount_) return -1;
  return playerTable_[player].load();
}

void zokxSystem::SwapPlayerDevices(int32_t a, int32_t b) {
  if (playerTable_ == nullptr || a < 0 || b < 0 || a >= playerCount_ || b >= playerCount_) return;
  const int32_t t = playerTable_[a].load();
  playerTable_[a].store(playerTable_[b].load());
  playerTable_[b].store(t);
}

void zokxSystem::ShiftPlayerDevices(int32_t from) {
  if (playerTable_ == nullptr || from < 0) return;
  for (int p = playerCount_ - 1; p >= from; --p) {
    const int32_t device = playerTable_[p].load();
    if (device == -1) continue;
    if (p + 1 < playerCount_) playerTable_[p + 1].store(device);
    playerTable_[p].store(-1);
  }
}

// ---- reading ------------------------------------------------------------------------------------

const zokxInputState* zokxSystem::GetDeviceInput(int32_t device) const {
  if (pads_ == nullptr) return &kEmptyState;
  if (device == -1) return &pads_[padCount_];
  if (device >= 0 && device < padCount_) return &pads_[device];
  const int mode = keyboardMode_ & 1;
  if (device == padCount_) return &keyboards_[mode];
  if (device == padCount_ + 1) return &keyboards_[2 + mode];
  return &keyboards_[0];
}

const zokxInputState* zokxSystem::GetPlayerInput(int32_t player) const {
  return GetDeviceInput(GetPlayerDevice(player));
}

const zokxInputState* zokxSystem::GetPlayerInputFor(int32_t player, int32_t owner) const {
  return owner == inputOwner_ ? GetPlayerInput(player) : GetDeviceInput(-1);
}

const zokxInputState* zokxSystem::GetDeviceInputFor(int32_t device, int32_t owner) const {
  return GetDeviceInput(owner == inputOwner_ ? device : -1);
}

const zokxInputState* zokxSystem::GetKeyboardInput(int32_t keyboard, int32_t mode) const {
  if (keyboard < 0 || keyboard > 1 || mode < 0 || mode > 1) return &keyboards_[0];
  return &keyboards_[keyboard * 2 + mode];
}

const zokxMouseInput* zokxSystem::GetInputRecord(int32_t n, int32_t owner) const {
  if (mice_ == nullptr) return &kEmptyMouse;
  if (owner != inputOwner_ || n < 0 || n >= mouseCount_) return &mice_[mouseCount_];
  return &mice_[n];
}

const char* zokxSystem::GetPlayerDeviceName(int32_t player) const {
  const int32_t device = GetPlayerDevice(player);
  if (device >= 0 && device < padCount_) return Layer().padName(device);
  if (device == padCount_) return "KEYBOARD A";
  if (device == padCount_ + 1) return "KEYBOARD B";
  return "";
}

uint8_t zokxSystem::GetPlayerPadType(int32_t player) const { return GetPlayerInput(player)->padType; }

const char* zokxSystem::GetButtonName(uint32_t mask) {
  static const struct {
    uint32_t bit;
    const char* name;
  } kOrder[] = {
      {kZokxButtonLB, "LB"},       {kZokxButtonLT, "LT"},     {kZokxButtonLeftStick, "左スティックボタン"},
      {kZokxButtonRB, "RB"},       {kZokxButtonRT, "RT"},     {kZokxButtonRightStick, "右スティックボタン"},
      {kZokxButtonStart, "START"}, {kZokxButtonBack, "BACK"}, {kZokxButtonDown, "↓"},
      {kZokxButtonUp, "↑"},        {kZokxButtonLeft, "←"},    {kZokxButtonRight, "→"},
      {kZokxButtonA, "A"},         {kZokxButtonY, "Y"},       {kZokxButtonX, "X"},
      {kZokxButtonB, "B"},
  };
  for (const auto& row : kOrder)
    if ((mask & row.bit) != 0) return row.name;
  return nullptr;
}

// The motors of the device assigned to a player (the vibration manager's
// output; runs on the vertical-blank thread too).
void zokxSystem::DrivePlayerMotor(int32_t player, int32_t motor, float strength, void* self) {
  zokxSystem* s = static_cast<zokxSystem*>(self);
  const int32_t device = s->GetPlayerDevice(player);
  if (device < 0 || device >= s->padCount_ || device >= 8 || motor < 0 || motor > 1) return;
  if (zorxIsMainThread()) {
    Layer().setVibration(device, motor, strength);
    return;
  }
  s->motorStrength_[device][motor].store(strength);
  s->motorPending_.fetch_or(1u << (device * 2 + motor));
}
