#pragma once
// The framework's reader of pad buttons for menus and dialogs. An owner
// enables up to eight pad slots, calls Update once a frame and reads the
// merged masks. Edge detection and auto-repeat come from the engine's input
// records; this object remaps each slot's masks, merges keyboard A into pad
// 0's slot and keyboard B into pad 1's, ORs the enabled slots together and
// can fold the stick direction bits onto the direction-pad bits. It also
// remembers which pad pressed last and whether that came from a keyboard.

#include <cstdint>

#include "std/zokxstlallocator.h"

// A process-wide remap of a pad's button mask.
using kxPadRemapFn = uint32_t (*)(int32_t pad, uint32_t mask);

class kxPadInput : public zokxStlAllocator {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kAxes = 8;
  // The input owner whose records menus read.
  static constexpr int32_t kInputOwner = 2;

  struct Slot {
    int32_t pad = -1;
    uint32_t held = 0, up = 0, triggered = 0, released = 0, repeat = 0;
    int16_t axes[kAxes] = {};
    int32_t enabled = 0;
    int32_t fromPad = 0;  // 1: the latest input came from the pad, 0: from a keyboard
  };

  kxPadInput() = default;
  ~kxPadInput() override = default;

  virtual void Setup(int32_t index);
  virtual void Update();
  virtual uint32_t GetHeld() const { return held_; }
  virtual uint32_t GetUp() const { return up_; }
  virtual uint32_t GetTriggered() const { return triggered_; }
  virtual uint32_t GetRepeat() const { return repeat_; }
  virtual uint32_t GetReleased() const { return released_; }

  void SetSlot(int32_t index);
  void UseOnlySlot(int32_t index);
  void ResetSlots();
  void DisableSlot(int32_t index);
  void DisableAllSlots();
  int32_t IsSlotEnabled(int32_t index) const;
  int32_t CountEnabledSlots() const;
  int32_t GetEnabledSlotPad(int32_t n) const;
  uint32_t GetSlotHeld(int32_t index) const;
  uint32_t GetSlotUp(int32_t index) const;
  uint32_t GetSlotTriggered(int32_t index) const;
  uint32_t GetSlotRepeat(int32_t index) const;
  uint32_t GetSlotReleased(int32_t index) const;
  int32_t IsKeyboardInput(int32_t index) const;
  // True when the system has a keyboard and the player's slot has no pad
  // input (a player above 7 has no slot, so no pad).
  bool IsKeyboardPlayer(int32_t player) const { return IsKeyboardInput(player) != 0; }
  // The key-icon number (kxkeyicon.h) of a logical button for a player:
  // variant as kxButtonVariant; side 0 or 1 picks the keyboard binding
  // profile with the player; player -1 the last active pad; bindingSet 1
  // the second keyboard binding set, -1 the first falling back to the
  // second; remap nonzero applies the pad key configuration; device 0
  // decides by IsKeyboardPlayer, 1 pad, 2 keyboard; bindings, when given,
  // replace the stored binding array. 0 when there is no icon (callers then
  // show GetFallbackKeyIconNumber()).
  int32_t GetKeyIconNumber(int32_t button, int32_t variant, int32_t side, int32_t player, int32_t bindingSet,
                           int32_t remap, int32_t device, const int32_t* bindings);
  void SetLastPad(int32_t pad);
  void SetLastStartPad(int32_t pad);
  void ClearMasks();
  void AddMasks(uint32_t held, uint32_t up, uint32_t triggered, uint32_t released, uint32_t repeat);
  static uint32_t MergeDirectionPairs(uint32_t mask);
  // Presses for a screen that cannot act on them yet (it is entering, its
  // cursor is moving, or the screen before it is leaving): asked before an
  // Update, that Update keeps the frame's presses of the buttons in `keep`
  // in order instead of giving them (the others go as before), and each
  // Update after the holds end gives the oldest kept press as the frame's
  // triggered and repeat bits, behind which new presses wait. Holds asked
  // for one Update keep the union of their buttons. Counted in frames, not
  // time; at most kHeldPresses are kept (the oldest go first).
  static constexpr int32_t kHeldPresses = 16;
  void HoldPresses(uint32_t keep = ~0u);
  // The presses of the buttons in `keep` that the last Update gave, for a
  // screen that found it cannot act on them after all (a window it waited
  // on began to leave): they are taken off this frame's triggered and
  // repeat bits and given again, before any other kept press, by the next
  // Update that gives kept presses.
  void GiveBackPresses(uint32_t keep = ~0u);
  int32_t GetHeldPressCount() const { return heldCount_; }
  // The presses of player `slot`'s pad in `keep` that `from` keeps (each
  // kept press remembers the slots it came from), taken from it and kept
  // here behind this reader's own, in their order: a screen that reads
  // each player's pad with a reader of its own takes over the presses the
  // menus' reader kept for it while the screens changed. Presses another
  // player made stay in `from`.
  void TakeKeptPresses(kxPadInput& from, int32_t slot, uint32_t keep = ~0u);
  static void SetMenuRemap(kxPadRemapFn remap);
  static void SetBattleRemap(kxPadRemapFn remap);
  // Set by a system window of the online layer while it is open.
  static int32_t systemWindowInputLock;

  const int16_t* GetAxes() const { return axes_; }
  const Slot& GetSlot(int32_t index) const { return slots_[index & 7]; }

  // Flags the owners set directly.
  int32_t active = 1;
  int32_t axisSourceSlot = -1;
  int32_t lastPad = 0;
  int32_t lastStartPad = 0;
  int32_t lastBackPad = 0;
  int32_t lastFromKeyboard = 1;
  int32_t lastStartFromKeyboard = 1;
  int32_t lastBackFromKeyboard = 1;
  int32_t mergeDirections = 1;
  int32_t remapEnabled = 1;
  int32_t mergeKeyboardA = 1;
  int32_t useBattleConfig = 0;
  int32_t ignoreSystemWindowLock = 0;

 protected:
  // The holds asked since the last update applied to the presses just read
  // (Update calls it after reading the slots; a reader of scripted presses
  // calls it after adding them with AddMasks).
  void KeepOrGivePresses();

 private:
  void ReadSlot(Slot& slot);
  static void ClearData(Slot& slot);

  // A kept press: the buttons, and each slot's part of them (all zero
  // when the press came from no slot, as a scripted reader's do).
  struct KeptPress {
    uint32_t press = 0;
    uint32_t bySlot[kSlots] = {};
  };

  void ReadSlots();
  // The buttons of `press` as the slots read this frame gave them.
  KeptPress LivePress(uint32_t press) const;
  void KeepPress(const KeptPress& press);

  uint32_t held_ = 0, up_ = 0, triggered_ = 0, released_ = 0, repeat_ = 0;
  // Where the triggered bits of the last Update came from (a kept press
  // given or the slots), for a give-back.
  KeptPress given_;
  KeptPress heldPresses_[kHeldPresses] = {};
  int32_t heldFirst_ = 0, heldCount_ = 0;
  // 1: a hold was asked since the last Update, for the buttons of holdKeep_.
  int32_t holdAsked_ = 0;
  uint32_t holdKeep_ = 0;
  int16_t axes_[kAxes] = {};
  Slot slots_[kSlots];
};
