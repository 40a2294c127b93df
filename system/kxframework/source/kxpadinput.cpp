#include "kxpadinput.h"

#include <cstring>

#include "zokxsystem.h"

int32_t kxPadInput::systemWindowInputLock = 0;

namespace {

kxPadRemapFn g_menuRemap = nullptr;
kxPadRemapFn g_battleRemap = nullptr;

constexpr uint32_t kStart = 0x8;
constexpr uint32_t kBack = 0x1;

bool ValidIndex(int32_t index) { return index >= 0 && index < kxPadInput::kSlots; }

bool SystemHasKeyboard() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetKeyboardPresent() != 0;
}

}  // namespace

void kxPadInput::ClearData(Slot& slot) {
  slot.held = slot.up = slot.triggered = slot.released = slot.repeat = 0;
  std::memset(slot.axes, 0, sizeof slot.axes);
}

void kxPadInput::Setup(int32_t index) {
  active = 1;
  if (!ValidIndex(index)) return;
  DisableAllSlots();
  SetSlot(index);
}

void kxPadInput::SetSlot(int32_t index) {
  if (!ValidIndex(index)) return;
  Slot& s = slots_[index];
  ClearData(s);
  s.enabled = 1;
  s.pad = index;
}

void kxPadInput::UseOnlySlot(int32_t index) {
  if (!ValidIndex(index)) return;
  DisableAllSlots();
  SetSlot(index);
}

void kxPadInput::ResetSlots() {
  for (int32_t i = 0; i < kSlots; ++i) SetSlot(i);
}

void kxPadInput::DisableSlot(int32_t index) {
  if (ValidIndex(index)) slots_[index].enabled = 0;
}

void kxPadInput::DisableAllSlots() {
  for (Slot& s : slots_) s.enabled = 0;
}

int32_t kxPadInput::IsSlotEnabled(int32_t index) const { return ValidIndex(index) ? slots_[index].enabled : 0; }

int32_t kxPadInput::CountEnabledSlots() const {
  int32_t n = 0;
  for (const Slot& s : slots_) n += s.enabled != 0 ? 1 : 0;
  return n;
}

int32_t kxPadInput::GetEnabledSlotPad(int32_t n) const {
  for (const Slot& s : slots_) {
    if (s.enabled == 0) continue;
    if (n-- == 0) return s.pad;
  }
  return -1;
}

uint32_t kxPadInput::GetSlotHeld(int32_t index) const { return ValidIndex(index) ? slots_[index].held : 0; }
uint32_t kxPadInput::GetSlotUp(int32_t index) const { return ValidIndex(index) ? slots_[index].up : 0; }
uint32_t kxPadInput::GetSlotTriggered(int32_t index) const { return ValidIndex(index) ? slots_[index].triggered : 0; }
uint32_t kxPadInput::GetSlotRepeat(int32_t index) const { return ValidIndex(index) ? slots_[index].repeat : 0; }
uint32_t kxPadInput::GetSlotReleased(int32_t index) const { return ValidIndex(index) ? slots_[index].released : 0; }

int32_t kxPadInput::IsKeyboardInput(int32_t index) const {
  if (!SystemHasKeyboard()) return 0;
  if (!ValidIndex(index)) return 1;
  return slots_[index].fromPad == 0 ? 1 : 0;
}

void kxPadInput::SetLastPad(int32_t pad) {
  lastPad = pad;
  lastFromKeyboard = ValidIndex(pad) && slots_[pad].fromPad == 0 ? 1 : 0;
}

void kxPadInput::SetLastStartPad(int32_t pad) {
  lastStartPad = pad;
  lastStartFromKeyboard = ValidIndex(pad) && slots_[pad].fromPad == 0 ? 1 : 0;
}

void kxPadInput::ClearMasks() { held_ = up_ = triggered_ = released_ = repeat_ = 0; }

void kxPadInput::AddMasks(uint32_t held, uint32_t up, uint32_t triggered, uint32_t released, uint32_t repeat) {
  held_ |= held;
  up_ |= up;
  triggered_ |= triggered;
  released_ |= released;
  repeat_ |= repeat;
}

uint32_t kxPadInput::MergeDirectionPairs(uint32_t mask) {
  static constexpr uint32_t kPairs[4][2] = {{0x10, 0x100000}, {0x40, 0x200000}, {0x80, 0x400000}, {0x20, 0x800000}};
  for (const auto& p : kPairs)
    if ((mask & (p[0] | p[1])) != 0) mask |= p[0] | p[1];
  return mask;
}

void kxPadInput::SetMenuRemap(kxPadRemapFn remap) { g_menuRemap = remap; }
void kxPadInput::SetBattleRemap(kxPadRemapFn remap) { g_battleRemap = remap; }

kxPadInput::KeptPress kxPadInput::LivePress(uint32_t press) const {
  KeptPress kept;
  kept.press = press;
  for (int32_t i = 0; i < kSlots; ++i) {
    const Slot& slot = slots_[i];
    if (slot.enabled == 0 || slot.pad == -1) continue;
    const uint32_t part = mergeDirections == 1 ? MergeDirectionPairs(slot.triggered) : slot.triggered;
    kept.bySlot[i] = part & press;
  }
  return kept;
}

void kxPadInput::KeepPress(const KeptPress& press) {
  if (press.press == 0) return;
  if (heldCount_ == kHeldPresses) {
    heldFirst_ = (heldFirst_ + 1) % kHeldPresses;
    --heldCount_;
  }
  heldPresses_[(heldFirst_ + heldCount_) % kHeldPresses] = press;
  ++heldCount_;
}

void kxPadInput::HoldPresses(uint32_t keep) {
  holdAsked_ = 1;
  holdKeep_ |= keep;
}

void kxPadInput::GiveBackPresses(uint32_t keep) {
  const uint32_t press = triggered_ & keep;
  if (press == 0) return;
  // First of the kept presses: it is older than any press still to come.
  // A full queue loses its newest.
  if (heldCount_ == kHeldPresses) --heldCount_;
  heldFirst_ = (heldFirst_ + kHeldPresses - 1) % kHeldPresses;
  KeptPress& back = heldPresses_[heldFirst_];
  back = given_;
  back.press = press;
  for (uint32_t& part : back.bySlot) part &= press;
  ++heldCount_;
  triggered_ &= ~press;
  repeat_ &= ~press;
}

void kxPadInput::Update() {
  ClearMasks();
  std::memset(axes_, 0, sizeof axes_);
  if (active == 0 || (systemWindowInputLock == 1 && ignoreSystemWindowLock == 0)) {
    holdAsked_ = 0;
    holdKeep_ = 0;
    given_ = KeptPress{};
    return;
  }
  ReadSlots();
  KeepOrGivePresses();
}

void kxPadInput::KeepOrGivePresses() {
  const int32_t holding = holdAsked_;
  const uint32_t keep = holdKeep_;
  holdAsked_ = 0;
  holdKeep_ = 0;
  if (holding != 0) {
    KeepPress(LivePress(triggered_ & keep));
    repeat_ &= ~triggered_;
    triggered_ = 0;
    given_ = KeptPress{};
    return;
  }
  if (heldCount_ > 0) {
    // The live press waits behind the kept ones; a held button's repeats
    // while they play out are not presses.
    KeepPress(LivePress(triggered_));
    given_ = heldPresses_[heldFirst_];
    heldFirst_ = (heldFirst_ + 1) % kHeldPresses;
    --heldCount_;
    triggered_ = given_.press;
    repeat_ = given_.press;
    return;
  }
  given_ = LivePress(triggered_);
}

void kxPadInput::TakeKeptPresses(kxPadInput& from, int32_t slot, uint32_t keep) {
  if (!ValidIndex(slot) || &from == this) return;
  KeptPress left[kHeldPresses];
  int32_t leftCount = 0;
  for (int32_t n = 0; n < from.heldCount_; ++n) {
    KeptPress kept = from.heldPresses_[(from.heldFirst_ + n) % kHeldPresses];
    const uint32_t part = kept.bySlot[slot] & keep;
    if (part != 0) {
      KeptPress mine;
      mine.press = part;
      mine.bySlot[slot] = part;
      KeepPress(mine);
      // What no slot gave stays as it was; the other slots' parts stay.
      uint32_t fromSlots = 0;
      for (const uint32_t p : kept.bySlot) fromSlots |= p;
      kept.bySlot[slot] &= ~part;
      uint32_t rest = kept.press & ~fromSlots;
      for (const uint32_t p : kept.bySlot) rest |= p;
      kept.press = rest;
    }
    if (kept.press != 0) left[leftCount++] = kept;
  }
  for (int32_t n = 0; n < leftCount; ++n) from.heldPresses_[n] = left[n];
  from.heldFirst_ = 0;
  from.heldCount_ = leftCount;
}

void kxPadInput::ReadSlots() {
  for (Slot& slot : slots_) {
    if (slot.enabled == 0 || slot.pad == -1) continue;
    ReadSlot(slot);
    AddMasks(slot.held, slot.up, slot.triggered, slot.released, slot.repeat);
    if (slot.held != 0) {
      lastPad = slot.pad;
      const int32_t k = SystemHasKeyboard() && slot.fromPad == 0 ? 1 : 0;
      lastFromKeyboard = k;
      if ((slot.held & kStart) != 0) {
        lastStartPad = slot.pad;
        lastStartFromKeyboard = k;
      } else if ((slot.held & kBack) != 0) {
        lastBackPad = slot.pad;
        lastBackFromKeyboard = k;
      }
    }
  }
  if (mergeDirections == 1) {
    for (uint32_t* m : {&held_, &up_, &triggered_, &released_, &repeat_})
      if (*m != 0) *m = MergeDirectionPairs(*m);
  }
  if (ValidIndex(axisSourceSlot)) std::memcpy(axes_, slots_[axisSourceSlot].axes, sizeof axes_);
}

void kxPadInput::ReadSlot(Slot& slot) {
  zokxSystem* sys = zokxSystem::Get();
  if (sys == nullptr) return;
  sys->SetKeyboardMode(1);
  if (slot.pad >= sys->GetPlayerCount()) return;
  const zokxInputState* record = sys->GetPlayerInputFor(slot.pad, kInputOwner);
  if (record == nullptr) return;
  ClearData(slot);
  slot.held = record->held;
  slot.up = record->notHeld;
  slot.triggered = record->triggered;
  slot.released = record->released;
  slot.repeat = record->repeat;

  const kxPadRemapFn remap = useBattleConfig == 1 ? g_battleRemap : g_menuRemap;
  if (remap != nullptr && remapEnabled == 1) {
    for (uint32_t* m : {&slot.held, &slot.up, &slot.triggered, &slot.released, &slot.repeat})
      if (*m != 0) *m = remap(slot.pad, *m);
  }
  std::memcpy(slot.axes, record->axes, sizeof slot.axes);

  if ((mergeKeyboardA == 1 && slot.pad == 0) || slot.pad == 1) {
    const zokxInputState* keyboard = sys->GetKeyboardInput(slot.pad, useBattleConfig == 1 ? 0 : 1);
    if (keyboard == nullptr) return;
    if (keyboard->held != 0) slot.fromPad = 0;
    if (slot.held != 0) slot.fromPad = 1;
    slot.held |= keyboard->held;
    slot.up |= keyboard->notHeld;
    slot.triggered |= keyboard->triggered;
    slot.released |= keyboard->released;
    slot.repeat |= keyboard->repeat;
  } else {
    slot.fromPad = 1;
  }
}
