// The lobby broker's messages in both directions: any datagram reaching the
// broker or a user's client is parsed against its size and dropped when
// malformed, never read past. The input is a list of datagrams, each
// {u8 control, u16 length, bytes}. Control bit 0 set: to the client, else
// to the broker; for the broker, bit 1 set: from a second address, bit 2
// set: the header's token as written (else the token the broker gave the
// message's user in a welcome, as that user's client would send it, so that
// the requests behind the token check are reached). The lobby answers to the
// client are taken as answers of its own calls.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsocket.h"
#include "gameservice/gameservice.h"
#include "gameservice/gameservice_wire.h"

namespace gs = platform::gameservice;

namespace {

constexpr gs::NetAddress kBrokerFuzzAddress{0x7F000001u, 27960};
constexpr gs::NetAddress kPlayerFuzzAddress{0x7F000001u, 4000};
constexpr gs::NetAddress kSecondFuzzAddress{0x0A000002u, 4000};

// The broker's magic and version, then a kind the broker sends: 2 a cookie,
// 3 an accept, 4 a sealed datagram, 5 a reset.
bool IsSealedChannelFrame(const std::vector<uint8_t>& d) {
  namespace wire = platform::gameservice::wire;
  return d.size() >= 7 && wire::Get32(d.data()) == gs::kBrokerMagic &&
         wire::Get16(d.data() + 4) == gs::kBrokerVersion && d[6] >= 2 && d[6] <= 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  gs::BrokerMessage message;
  gs::BrokerDrop reason;
  if (gs::ParseBrokerMessage(data, size, message, reason) && message.name.size() > gs::kMaxUserName) __builtin_trap();

  auto brokerSocket = std::make_unique<fuzzsocket::ScriptedSocket>(kBrokerFuzzAddress, kPlayerFuzzAddress);
  auto clientSocket = std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 3}, kBrokerFuzzAddress);
  fuzzsocket::ScriptedSocket* toBroker = brokerSocket.get();
  fuzzsocket::ScriptedSocket* toClient = clientSocket.get();
  toBroker->keepSent = true;
  gs::LobbyBroker broker(std::move(brokerSocket));
  std::map<uint64_t, uint64_t> tokens;  // by user, from the broker's welcomes
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t control = data[at];
    const size_t length = data[at + 1] | data[at + 2] << 8;
    at += 3;
    const size_t take = length < size - at ? length : size - at;
    std::vector<uint8_t> d(data + at, data + at + take);
    at += take;
    if ((control & 1) != 0) {
      toClient->incoming.push_back(std::move(d));
      continue;
    }
    if ((control & 4) == 0 && d.size() >= gs::kBrokerHeaderSize) {
      uint64_t user = 0;
      for (int i = 7; i >= 0; --i) user = user << 8 | d[8 + i];
      auto token = tokens.find(user);
      if (token != tokens.end())
        for (int i = 0; i < 8; ++i) d[16 + i] = static_cast<uint8_t>(token->second >> (8 * i));
    }
    toBroker->source = (control & 2) != 0 ? kSecondFuzzAddress : kPlayerFuzzAddress;
    toBroker->incoming.push_back(std::move(d));
    broker.Poll();
    for (const std::vector<uint8_t>& answer : toBroker->sent) {
      gs::BrokerMessage m;
      gs::BrokerDrop reason;
      if (!gs::ParseBrokerMessage(answer.data(), answer.size(), m, reason)) {
        // The broker writes only what its own parser reads, board answers,
        // and the frames of its sealed channel (a cookie, an accept, a
        // sealed datagram, or the reset of a session it does not know).
        if (!gs::IsBoardDatagram(answer.data(), answer.size()) && !IsSealedChannelFrame(answer)) __builtin_trap();
        continue;
      }
      if (m.type == gs::BrokerType::kWelcome) tokens[m.user] = m.token;
    }
    toBroker->sent.clear();
  }
  gs::LobbyClient lobby(gs::MakeUserId(2), "fuzz", kBrokerFuzzAddress, nullptr, std::move(clientSocket));
  lobby.SetAutostart(false);
  // The client reads only the answers of calls it made: a join of lobby 1
  // and a list; the answers of the input carry these calls.
  const uint64_t join = lobby.JoinLobby(gs::MakeLobbyId(1));
  const uint64_t list = lobby.RequestLobbyList();
  // The call handle is the first field after the header.
  for (std::vector<uint8_t>& d : toClient->incoming) {
    if (d.size() < gs::kBrokerHeaderSize + 8) continue;
    const uint16_t type = static_cast<uint16_t>(d[6] | d[7] << 8);
    const uint64_t call = type == static_cast<uint16_t>(gs::BrokerType::kLobbyEntered) ? join
                          : type == static_cast<uint16_t>(gs::BrokerType::kLobbyList)  ? list
                                                                                       : 0;
    for (int i = 0; call != 0 && i < 8; ++i) d[gs::kBrokerHeaderSize + i] = static_cast<uint8_t>(call >> (8 * i));
  }
  lobby.Poll();
  // Whatever the client keeps of a lobby is inside the format's limits.
  gs::LobbySnapshot kept;
  if (lobby.GetLobbySnapshot(gs::MakeLobbyId(1), &kept) &&
      (kept.members.size() > gs::kMaxLobbyMembers || kept.data.size() > gs::kMaxLobbyPairs))
    __builtin_trap();
  // Whatever the client learnt became notices; drop them.
  gs::RunCallbacks();
  gs::Shutdown();
  return 0;
}
