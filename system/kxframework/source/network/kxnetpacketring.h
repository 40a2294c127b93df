#pragma once
// A ring of 20 whole messages of up to 4,096 bytes, the receive side of a
// session stream socket. Fixed storage: nothing is allocated per message.

#include <cstdint>

class kxNetPacketRing {
 public:
  static constexpr int32_t kSlotCount = 20;
  static constexpr uint32_t kSlotSize = 4096;

  kxNetPacketRing() { Clear(); }
  // Empties the ring (front -1, back 0, every slot zero).
  void Clear();
  // False when full or when the message does not fit a slot.
  bool Push(const void* data, uint32_t length);
  // The oldest message, null when empty.
  const uint8_t* Front() const;
  void Pop();
  int32_t GetCount() const;
  bool IsFull() const { return back_ == -1; }
  // A slot-sized work area (the framing uses it for nothing else).
  uint8_t* Scratch() { return scratch_; }

 private:
  uint8_t slots_[kSlotCount][kSlotSize];
  uint8_t scratch_[kSlotSize];
  int32_t front_ = -1;
  int32_t back_ = 0;
};
