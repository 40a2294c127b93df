#pragma once
// Two peer transports on loopback ports: `local` is the process's transport
// while the fixture lives (the online layer's calls go through it), `remote`
// is the other user, driven by the test itself; `stranger` a third user.

#include <cstring>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"

namespace testsupport {

struct PeerPairFixture {
  static constexpr uint64_t kLocal = platform::gameservice::MakeUserId(701);
  static constexpr uint64_t kRemote = platform::gameservice::MakeUserId(702);
  static constexpr uint64_t kStranger = platform::gameservice::MakeUserId(703);

  PeerPairFixture() : local(kLocal), remote(kRemote), stranger(kStranger) {
    namespace gs = platform::gameservice;
    const gs::NetAddress loopback{0x7F000001u, 0};
    std::string error;
    local.Open(loopback, error);
    remote.Open(loopback, error);
    stranger.Open(loopback, error);
    local.SetPeerAddress(kRemote, remote.LocalAddress());
    remote.SetPeerAddress(kLocal, local.LocalAddress());
    stranger.SetPeerAddress(kLocal, local.LocalAddress());
    gs::SetPeerTransport(&local);
  }
  ~PeerPairFixture() { platform::gameservice::SetPeerTransport(nullptr); }
  PeerPairFixture(const PeerPairFixture&) = delete;
  PeerPairFixture& operator=(const PeerPairFixture&) = delete;

  // Everything waiting for the remote user on a channel.
  std::vector<std::vector<uint8_t>> RemoteReceived(int32_t channel) {
    std::vector<std::vector<uint8_t>> out;
    uint32_t size = 0;
    while (remote.IsPacketAvailable(&size, channel)) {
      std::vector<uint8_t> data(size);
      remote.Read(data.data(), size, nullptr, nullptr, channel);
      out.push_back(std::move(data));
    }
    return out;
  }

  platform::gameservice::PeerTransport local;
  platform::gameservice::PeerTransport remote;
  platform::gameservice::PeerTransport stranger;
};

// A stream message of n bytes: its size as the little-endian first word,
// then the byte `fill`.
inline std::vector<uint8_t> StreamMessage(uint32_t n, uint8_t fill, uint32_t sizeField) {
  std::vector<uint8_t> m(n, fill);
  for (int i = 0; i < 4 && i < static_cast<int>(n); ++i) m[i] = static_cast<uint8_t>(sizeField >> (8 * i));
  return m;
}
inline std::vector<uint8_t> StreamMessage(uint32_t n, uint8_t fill) { return StreamMessage(n, fill, n); }

}  // namespace testsupport
