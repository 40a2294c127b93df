// A peer's datagrams: any bytes are parsed against their size, and the
// transport that receives them drops the malformed ones without reading past
// them. The input is a list of datagrams, each {u16 length, bytes}.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsocket.h"
#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  gs::PeerPacketHeader header;
  gs::PeerDrop reason;
  if (gs::ParsePeerPacket(data, size, header, reason)) {
    if (header.length > size - gs::kPeerHeaderSize) __builtin_trap();
  }

  auto socket =
      std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 1}, gs::NetAddress{0x7F000001u, 2});
  fuzzsocket::ScriptedSocket* feed = socket.get();
  size_t at = 0;
  while (at + 2 <= size) {
    const size_t length = data[at] | data[at + 1] << 8;
    at += 2;
    const size_t take = length < size - at ? length : size - at;
    feed->incoming.emplace_back(data + at, data + at + take);
    at += take;
  }
  gs::PeerTransport transport(gs::MakeUserId(2), std::move(socket));
  transport.Poll();
  uint8_t buffer[gs::kMaxPeerPayload];
  for (int32_t channel = 0; channel < gs::kPeerChannelCount; ++channel) {
    uint32_t waiting = 0;
    while (transport.IsPacketAvailable(&waiting, channel)) {
      if (waiting > gs::kMaxPeerPayload) __builtin_trap();
      transport.Read(buffer, sizeof buffer, nullptr, nullptr, channel);
    }
  }
  return 0;
}
