#pragma once
// A datagram socket that loses and reorders the datagrams it sends, from a
// seeded generator, over a system UDP socket.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

namespace testsupport {

// Loses and reorders the datagrams it sends, from a seeded generator.
class LossySocket final : public platform::gameservice::DatagramSocket {
 public:
  LossySocket(uint32_t seed, int lossPercent, int holdPercent)
      : inner_(platform::gameservice::CreateUdpSocket()), state_(seed), loss_(lossPercent), hold_(holdPercent) {}
  bool Bind(const platform::gameservice::NetAddress& address, std::string& error) override {
    return inner_->Bind(address, error);
  }
  platform::gameservice::NetAddress LocalAddress() const override { return inner_->LocalAddress(); }
  bool SendTo(const platform::gameservice::NetAddress& to, const void* data, size_t size) override {
    const int roll = static_cast<int>(Next() % 100);
    if (roll < loss_) {
      ++lost_;  // lost on the way
      return true;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (roll < loss_ + hold_) {
      held_.push_back({to, std::vector<uint8_t>(bytes, bytes + size)});
      return true;
    }
    inner_->SendTo(to, data, size);
    // Held datagrams overtake nothing: they follow a later one.
    while (!held_.empty() && Next() % 2 == 0) {
      inner_->SendTo(held_.front().to, held_.front().data.data(), held_.front().data.size());
      held_.pop_front();
    }
    return true;
  }
  int64_t ReceiveFrom(void* data, size_t capacity, platform::gameservice::NetAddress* from) override {
    return inner_->ReceiveFrom(data, capacity, from);
  }
  bool WaitReadable(uint32_t milliseconds) override { return inner_->WaitReadable(milliseconds); }
  // The datagrams lost so far.
  uint64_t Lost() const { return lost_; }

 private:
  struct Held {
    platform::gameservice::NetAddress to;
    std::vector<uint8_t> data;
  };
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::unique_ptr<platform::gameservice::DatagramSocket> inner_;
  std::deque<Held> held_;
  uint32_t state_;
  int loss_;
  int hold_;
  uint64_t lost_ = 0;
};

}  // namespace testsupport
