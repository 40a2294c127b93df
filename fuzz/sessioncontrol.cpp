// The session's control messages and lobby data from strangers: a list of
// {u16 length, message} is handed to a host's and a member's message
// handling, then the rest of the input, read as lobby data pairs {u8 key
// length, key, u8 value length, value}, reaches the attribute reader through
// the broker client's lobby data answer. Nothing is read past a message or
// a field, and the member table keeps its 8 entries and a limit of 1-8.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsocket.h"
#include "gameservice/gameservice.h"
#include "network/kxnetsessionwin32.h"

namespace gs = platform::gameservice;

namespace {

constexpr gs::NetAddress kControlFuzzBroker{0x7F000001u, 27960};

void CheckTable(const kxNetSessionWin32& s) {
  const kxNetSessionInfo& t = const_cast<kxNetSessionWin32&>(s).GetInfo();
  if (t.memberLimit < 0 || t.memberLimit > kxNetSessionInfo::kMaxMembers || t.memberCount < 0 ||
      t.memberCount > kxNetSessionInfo::kMaxMembers)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const uint64_t local = gs::MakeUserId(2);
  gs::PeerTransport peers(local);
  kxNetSessionWin32 member;
  member.BindPlatform(nullptr, &peers);
  size_t at = 0;
  int messages = 0;
  while (at + 2 <= size && messages < 64) {
    const size_t length = data[at] | data[at + 1] << 8;
    at += 2;
    if (length == 0) break;  // the lobby data follow
    const size_t take = length < size - at ? length : size - at;
    member.HandleMessage(data + at, static_cast<uint32_t>(take));
    CheckTable(member);
    at += take;
    ++messages;
  }
  member.Update();
  CheckTable(member);

  // The rest: pairs of a lobby's data, as the broker would answer them.
  gs::BrokerMessage answer;
  answer.type = gs::BrokerType::kLobbyData;
  answer.user = local;
  answer.result = 1;
  answer.snapshot.lobby = gs::MakeLobbyId(1);
  answer.snapshot.owner = gs::MakeUserId(3);
  answer.snapshot.limit = 2;
  answer.snapshot.members = {gs::MakeUserId(3)};
  while (at < size && answer.snapshot.data.size() < gs::kMaxLobbyPairs) {
    const size_t keyLength = data[at++] % (gs::kMaxLobbyKey + 1);
    if (keyLength == 0 || at + keyLength > size) break;
    std::string key(reinterpret_cast<const char*>(data + at), keyLength);
    at += keyLength;
    if (at >= size) break;
    const size_t valueLength = data[at++] % (gs::kMaxLobbyValue + 1);
    const size_t take = valueLength < size - at ? valueLength : size - at;
    std::string value(reinterpret_cast<const char*>(data + at), take);
    at += take;
    answer.snapshot.data.emplace_back(std::move(key), std::move(value));
  }
  auto socket = std::make_unique<fuzzsocket::ScriptedSocket>(gs::NetAddress{0x7F000001u, 5}, kControlFuzzBroker);
  std::vector<uint8_t> bytes(gs::kMaxBrokerDatagram);
  bytes.resize(gs::WriteBrokerMessage(answer, bytes.data(), bytes.size()));
  socket->incoming.push_back(bytes);
  gs::LobbyClient client(local, "fuzz", kControlFuzzBroker, nullptr, std::move(socket));
  client.SetAutostart(false);
  client.RequestLobbyData(gs::MakeLobbyId(1));
  client.Poll();
  gs::SetLobbyClient(&client);
  kxNetSessionAttribute attributes[kxNetSessionSearchResult::kAttributeCount];
  for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) attributes[i].key = i;
  std::vector<kxNetSessionPair> pairs;
  ReadLobbyAttributes(attributes, gs::MakeLobbyId(1), &pairs);
  if (pairs.size() > answer.snapshot.data.size()) __builtin_trap();
  kxNetSessionInfo info;
  std::string text;
  GetLobbyValue(gs::MakeLobbyId(1), 1001, &text);
  CopyLobbyText(info.text1, sizeof info.text1, text);
  if (info.text1[sizeof info.text1 - 1] != '\0') __builtin_trap();
  gs::SetLobbyClient(nullptr);
  gs::RunCallbacks();
  gs::Shutdown();
  return 0;
}
