// The session stream's framing: packets of any bytes from the stream's peer
// frame into whole messages or are dropped, never read past. The input is a
// list of packets, each {u16 length, bytes}.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsocket.h"
#include "gameservice/gameservice.h"
#include "network/kxnetsessiontcpsocket.h"
#include "network/kxnetsocket.h"

namespace gs = platform::gameservice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const uint64_t local = gs::MakeUserId(2);
  const uint64_t peer = gs::MakeUserId(3);
  auto socket =
      std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 1}, gs::NetAddress{0x7F000001u, 2});
  fuzzsocket::ScriptedSocket* feed = socket.get();
  size_t at = 0;
  uint8_t datagram[gs::kPeerHeaderSize + gs::kMaxPeerPayload];
  while (at + 2 <= size) {
    size_t length = data[at] | data[at + 1] << 8;
    at += 2;
    if (length > size - at) length = size - at;
    if (length > gs::kMaxPeerPayload) length = gs::kMaxPeerPayload;
    gs::PeerPacketHeader h;
    h.kind = static_cast<uint8_t>(gs::PeerPacketKind::kUnreliable);
    h.channel = kNetChannelSessionStream;
    h.sender = peer;
    h.receiver = local;
    h.length = static_cast<uint32_t>(length);
    const size_t n = gs::WritePeerPacket(h, data + at, datagram, sizeof datagram);
    feed->incoming.emplace_back(datagram, datagram + n);
    at += length;
  }
  gs::PeerTransport transport(local, std::move(socket));
  gs::SetPeerTransport(&transport);
  {
    kxNetSessionTCPSocket stream;
    stream.InitSingle(peer);
    uint8_t message[kxNetSessionTCPSocketBase::kMaxMessage];
    for (int update = 0; update < 64; ++update) {
      stream.Update();
      // Drain every other update so that the full ring is reached too.
      if (update % 2 == 0) continue;
      while (stream.GetPendingCount(0) > 0) {
        const int32_t n = stream.Read(0, message, sizeof message);
        if (n < 8 || n > 4096) __builtin_trap();
        stream.Pop(0);
      }
    }
  }
  gs::SetPeerTransport(nullptr);
  return 0;
}
