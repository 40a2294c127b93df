// A peer's datagrams: any bytes are parsed against their size, and the
// transport that receives them drops the malformed ones without reading past
// them. The input is a list of datagrams, each {u16 length, bytes}; bit 15
// of the length set: the datagram comes from another address than the one
// the broker gave for user 3 (with a key), whose datagrams the transport
// then never delivers; bit 14 set: the harness appends the datagram's valid
// tag of that key.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>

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

  constexpr gs::NetAddress kGiven{0x7F000001u, 2};
  constexpr gs::NetAddress kElsewhere{0x0A000009u, 2};
  const uint64_t given = gs::MakeUserId(3);
  auto socket = std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 1}, kGiven);
  fuzzsocket::ScriptedSocket* feed = socket.get();
  gs::PeerTransport transport(gs::MakeUserId(2), std::move(socket));
  uint8_t key[gs::kPeerKeySize];
  for (size_t i = 0; i < sizeof key; ++i) key[i] = static_cast<uint8_t>(0xA5 ^ i);
  transport.SetPeerAddress(given, kGiven, key);
  bool givenSpoke = false;  // a datagram of user 3's id came from its address
  size_t at = 0;
  while (at + 2 <= size) {
    const bool elsewhere = (data[at + 1] & 0x80) != 0;
    const bool sign = (data[at + 1] & 0x40) != 0;
    const size_t length = data[at] | (data[at + 1] & 0x3F) << 8;
    at += 2;
    const size_t take = length < size - at ? length : size - at;
    uint64_t sender = 0;
    for (int i = 7; take >= 16 && i >= 0; --i) sender = sender << 8 | data[at + 8 + i];
    if (sender == given && !elsewhere) givenSpoke = true;
    feed->source = elsewhere ? kElsewhere : kGiven;
    std::vector<uint8_t> d(data + at, data + at + take);
    if (sign) {
      uint8_t digest[EVP_MAX_MD_SIZE];
      unsigned int n = 0;
      HMAC(EVP_sha256(), key, static_cast<int>(sizeof key), d.data(), d.size(), digest, &n);
      d.insert(d.end(), digest, digest + gs::kPeerTagSize);
    }
    feed->incoming.push_back(std::move(d));
    transport.Poll();
    at += take;
  }
  uint8_t buffer[gs::kMaxPeerPayload];
  for (int32_t channel = 0; channel < gs::kPeerChannelCount; ++channel) {
    uint32_t waiting = 0;
    while (transport.IsPacketAvailable(&waiting, channel)) {
      if (waiting > gs::kMaxPeerPayload) __builtin_trap();
      uint64_t sender = 0;
      transport.Read(buffer, sizeof buffer, nullptr, &sender, channel);
      if (sender == given && !givenSpoke) __builtin_trap();
    }
  }
  return 0;
}
