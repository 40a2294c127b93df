// The lobby broker's messages in both directions: any datagram reaching the
// broker or a user's client is parsed against its size and dropped when
// malformed, never read past. The input is a list of datagrams, each
// {u8 direction (even: to the broker, odd: to the client), u16 length, bytes};
// the lobby answers to the client are taken as answers of its own calls.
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

namespace {

constexpr gs::NetAddress kBrokerFuzzAddress{0x7F000001u, 27960};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  gs::BrokerMessage message;
  gs::BrokerDrop reason;
  if (gs::ParseBrokerMessage(data, size, message, reason) && message.name.size() > gs::kMaxUserName) __builtin_trap();

  auto brokerSocket =
      std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 3}, gs::NetAddress{0x7F000001u, 4000});
  auto clientSocket = std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 3}, kBrokerFuzzAddress);
  fuzzsocket::ScriptedSocket* toBroker = brokerSocket.get();
  fuzzsocket::ScriptedSocket* toClient = clientSocket.get();
  size_t at = 0;
  while (at + 3 <= size) {
    const bool client = data[at] % 2 == 1;
    const size_t length = data[at + 1] | data[at + 2] << 8;
    at += 3;
    const size_t take = length < size - at ? length : size - at;
    (client ? toClient : toBroker)->incoming.emplace_back(data + at, data + at + take);
    at += take;
  }
  gs::LobbyBroker broker(std::move(brokerSocket));
  broker.Poll();
  gs::LobbyClient lobby(gs::MakeUserId(2), "fuzz", kBrokerFuzzAddress, nullptr, std::move(clientSocket));
  lobby.SetAutostart(false);
  // The client reads only the answers of calls it made: a join of lobby 1
  // and a list; the answers of the input carry these calls.
  const uint64_t join = lobby.JoinLobby(gs::MakeLobbyId(1));
  const uint64_t list = lobby.RequestLobbyList();
  for (std::vector<uint8_t>& d : toClient->incoming) {
    if (d.size() < 24) continue;
    const uint16_t type = static_cast<uint16_t>(d[6] | d[7] << 8);
    const uint64_t call = type == static_cast<uint16_t>(gs::BrokerType::kLobbyEntered) ? join
                          : type == static_cast<uint16_t>(gs::BrokerType::kLobbyList)  ? list
                                                                                       : 0;
    for (int i = 0; call != 0 && i < 8; ++i) d[16 + i] = static_cast<uint8_t>(call >> (8 * i));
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
