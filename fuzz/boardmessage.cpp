// The board messages in both directions: a datagram reaching the broker is
// answered from its board store, one reaching a client is taken only as the
// answer of a call the client made; nothing is read past its size. The input
// is a list of datagrams, each {u8 direction (even: to the broker, odd: to the
// client), u16 length, bytes}.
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

constexpr gs::NetAddress kBoardFuzzBroker{0x7F000001u, 27960};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  gs::BoardMessage message;
  gs::BoardDrop reason;
  if (gs::ParseBoardMessage(data, size, message, reason)) {
    if (message.name.size() > gs::kMaxBoardName || message.details.size() > gs::kMaxBoardDetails ||
        message.entries.size() > static_cast<size_t>(gs::kMaxBoardEntriesPerReply))
      __builtin_trap();
    // What parses is written back to the same bytes.
    std::vector<uint8_t> again(gs::kMaxBrokerDatagram);
    again.resize(gs::WriteBoardMessage(message, again.data(), again.size()));
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) __builtin_trap();
  }

  // The broker's store answers what reaches it.
  gs::BoardStore store;
  store.Open("");
  auto clientSocket = std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 3}, kBoardFuzzBroker);
  fuzzsocket::ScriptedSocket* toClient = clientSocket.get();
  size_t at = 0;
  std::vector<std::vector<uint8_t>> toBroker;
  while (at + 3 <= size) {
    const bool client = data[at] % 2 == 1;
    const size_t length = data[at + 1] | data[at + 2] << 8;
    at += 3;
    const size_t take = length < size - at ? length : size - at;
    if (client) {
      toClient->incoming.emplace_back(data + at, data + at + take);
    } else {
      toBroker.emplace_back(data + at, data + at + take);
    }
    at += take;
  }
  for (const std::vector<uint8_t>& d : toBroker) {
    gs::BoardMessage request, reply;
    if (!gs::ParseBoardMessage(d.data(), d.size(), request, reason)) continue;
    if (store.Handle(request, reply)) {
      std::vector<uint8_t> out(gs::kMaxBrokerDatagram);
      if (gs::WriteBoardMessage(reply, out.data(), out.size()) == 0) __builtin_trap();
    }
  }

  // The client takes answers only for its own calls: a find, a download and
  // an upload, whose call handles the input's answers are given.
  gs::LobbyClient lobby(gs::MakeUserId(2), "fuzz", kBoardFuzzBroker, nullptr, std::move(clientSocket));
  lobby.SetAutostart(false);
  gs::SetLobbyClient(&lobby);
  const uint64_t find = gs::FindOrCreateBoard("B", gs::kBoardSortDescending, gs::kBoardDisplayNumeric);
  const uint64_t download = gs::DownloadBoardEntries(1, gs::kBoardGlobal, 1, 10);
  const uint64_t upload = gs::UploadBoardScore(1, gs::kBoardForceUpdate, 5, nullptr, 0);
  for (std::vector<uint8_t>& d : toClient->incoming) {
    if (d.size() < gs::kBoardHeaderSize) continue;
    const uint16_t type = static_cast<uint16_t>(d[6] | d[7] << 8);
    const uint64_t call = type == static_cast<uint16_t>(gs::BoardType::kFound)      ? find
                          : type == static_cast<uint16_t>(gs::BoardType::kEntries)  ? download
                          : type == static_cast<uint16_t>(gs::BoardType::kUploaded) ? upload
                                                                                    : 0;
    for (int i = 0; call != 0 && i < 8; ++i) d[16 + i] = static_cast<uint8_t>(call >> (8 * i));
  }
  lobby.Poll();
  for (int32_t i = 0; i < 4; ++i) {
    gs::BoardEntry entry;
    int32_t details[21];
    if (gs::GetDownloadedBoardEntry(1, i, &entry, details, 21) && entry.details.size() > gs::kMaxBoardDetails)
      __builtin_trap();
  }
  gs::SetLobbyClient(nullptr);
  gs::RunCallbacks();
  return 0;
}
