// A datagram socket for the fuzz targets of the network formats: what it
// receives is the queue the target fills from its input, from the source
// address it is set to; what is sent goes nowhere (or is kept, for a target
// that reads its answers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

namespace fuzzsocket {

class ScriptedSocket final : public platform::gameservice::DatagramSocket {
 public:
  ScriptedSocket(platform::gameservice::NetAddress localAddress, platform::gameservice::NetAddress from)
      : local(localAddress), source(from) {}

  std::deque<std::vector<uint8_t>> incoming;
  platform::gameservice::NetAddress local;
  platform::gameservice::NetAddress source;
  bool keepSent = false;
  std::vector<std::vector<uint8_t>> sent;

  bool Bind(const platform::gameservice::NetAddress&, std::string&) override { return true; }
  platform::gameservice::NetAddress LocalAddress() const override { return local; }
  bool SendTo(const platform::gameservice::NetAddress&, const void* data, size_t size) override {
    if (keepSent) sent.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return true;
  }
  bool WaitReadable(uint32_t) override { return !incoming.empty(); }
  int64_t ReceiveFrom(void* data, size_t capacity, platform::gameservice::NetAddress* from) override {
    if (incoming.empty()) return -1;
    const std::vector<uint8_t> d = std::move(incoming.front());
    incoming.pop_front();
    // An empty datagram has no bytes (and its vector no storage) to copy.
    const size_t n = d.size() < capacity ? d.size() : capacity;
    if (n != 0) std::memcpy(data, d.data(), n);
    if (from != nullptr) *from = source;
    return static_cast<int64_t>(d.size());
  }
};

}  // namespace fuzzsocket
