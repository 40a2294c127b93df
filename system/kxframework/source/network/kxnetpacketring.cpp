#include "network/kxnetpacketring.h"

#include <cstring>

void kxNetPacketRing::Clear() {
  std::memset(slots_, 0, sizeof slots_);
  std::memset(scratch_, 0, sizeof scratch_);
  front_ = -1;
  back_ = 0;
}

bool kxNetPacketRing::Push(const void* data, uint32_t length) {
  if (back_ == -1 || length > kSlotSize || (length > 0 && data == nullptr)) return false;
  if (length > 0) std::memcpy(slots_[back_], data, length);
  if (front_ == -1) front_ = back_;
  back_ = (back_ + 1) % kSlotCount;
  if (back_ == front_) back_ = -1;
  return true;
}

const uint8_t* kxNetPacketRing::Front() const { return front_ == -1 ? nullptr : slots_[front_]; }

void kxNetPacketRing::Pop() {
  if (front_ == -1) return;
  if (back_ == -1) back_ = front_;
  front_ = (front_ + 1) % kSlotCount;
  if (front_ == back_) front_ = -1;
}

int32_t kxNetPacketRing::GetCount() const {
  if (front_ == -1) return 0;
  if (back_ == -1) return kSlotCount;
  return (back_ - front_ + kSlotCount) % kSlotCount;
}
