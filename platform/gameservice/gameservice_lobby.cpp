// The lobby broker and its client: who plays, at which address, under which
// name, and the invitations between friends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "gameservice/gameservice.h"
#include "gameservice/gameservice_seal.h"
#include "gameservice/gameservice_wire.h"
#include "os/os.h"

namespace platform::gameservice {
namespace {

bool IsUser(uint64_t id) { return IsValidId(id) && IdAccountType(id) == kAccountUser; }
bool IsLobby(uint64_t id) { return IsValidId(id) && IdAccountType(id) == kAccountLobby; }

using BrokerReader = wire::Reader;

struct BrokerWriter {
  std::vector<uint8_t> out;
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) {
    out.resize(out.size() + 2);
    wire::Put16(out.data() + out.size() - 2, v);
  }
  void U32(uint32_t v) {
    out.resize(out.size() + 4);
    wire::Put32(out.data() + out.size() - 4, v);
  }
  void U64(uint64_t v) {
    out.resize(out.size() + 8);
    wire::Put64(out.data() + out.size() - 8, v);
  }
  void Text(const std::string& v) { out.insert(out.end(), v.begin(), v.end()); }
};

bool FitsLobbyPair(const std::string& key, const std::string& value) {
  return !key.empty() && key.size() <= kMaxLobbyKey && value.size() <= kMaxLobbyValue;
}

bool WriteSnapshot(BrokerWriter& w, const LobbySnapshot& l) {
  if (l.members.size() > kMaxLobbyMembers || l.data.size() > kMaxLobbyPairs) return false;
  w.U64(l.lobby);
  w.U64(l.owner);
  w.U16(l.limit);
  w.U8(l.type);
  w.U8(l.joinable);
  w.U16(static_cast<uint16_t>(l.members.size()));
  for (uint64_t m : l.members) w.U64(m);
  w.U8(static_cast<uint8_t>(l.data.size()));
  for (const auto& [key, value] : l.data) {
    if (!FitsLobbyPair(key, value)) return false;
    w.U8(static_cast<uint8_t>(key.size()));
    w.Text(key);
    w.U8(static_cast<uint8_t>(value.size()));
    w.Text(value);
  }
  return true;
}

bool ReadSnapshot(BrokerReader& r, LobbySnapshot& l, BrokerDrop& reason) {
  l.lobby = r.U64();
  l.owner = r.U64();
  l.limit = r.U16();
  l.type = r.U8();
  l.joinable = r.U8();
  const uint16_t members = r.U16();
  if (!r.ok) return (reason = BrokerDrop::kTruncated), false;
  if (!IsLobby(l.lobby)) return (reason = BrokerDrop::kInvalidLobby), false;
  if (l.limit > kMaxLobbyMembers || l.type > kLobbyInvisible || l.joinable > 1 || members > kMaxLobbyMembers ||
      members > l.limit)
    return (reason = BrokerDrop::kBadField), false;
  if (l.owner != 0 && !IsUser(l.owner)) return (reason = BrokerDrop::kInvalidUser), false;
  for (uint16_t i = 0; i < members; ++i) {
    const uint64_t m = r.U64();
    if (!r.ok) return (reason = BrokerDrop::kTruncated), false;
    if (!IsUser(m)) return (reason = BrokerDrop::kInvalidUser), false;
    l.members.push_back(m);
  }
  const uint8_t pairs = r.U8();
  if (!r.ok) return (reason = BrokerDrop::kTruncated), false;
  if (pairs > kMaxLobbyPairs) return (reason = BrokerDrop::kBadField), false;
  for (uint8_t i = 0; i < pairs; ++i) {
    const uint8_t keyLength = r.U8();
    if (r.ok && (keyLength == 0 || keyLength > kMaxLobbyKey)) return (reason = BrokerDrop::kBadLength), false;
    std::string key = r.Text(keyLength);
    const uint8_t valueLength = r.U8();
    if (r.ok && valueLength > kMaxLobbyValue) return (reason = BrokerDrop::kBadLength), false;
    std::string value = r.Text(valueLength);
    if (!r.ok) return (reason = BrokerDrop::kTruncated), false;
    l.data.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

bool IsToBroker(BrokerType type) {
  switch (type) {
    case BrokerType::kHello:
    case BrokerType::kLookup:
    case BrokerType::kInvite:
    case BrokerType::kCreateLobby:
    case BrokerType::kJoinLobby:
    case BrokerType::kLeaveLobby:
    case BrokerType::kSetLobbyData:
    case BrokerType::kSetLobbySetting:
    case BrokerType::kRequestLobbyList:
    case BrokerType::kRequestLobbyData:
    case BrokerType::kSetPresence:
    case BrokerType::kBye:
    case BrokerType::kStartMatch:
    case BrokerType::kChallengeAnswer: return true;
    default: return false;
  }
}

}  // namespace

const std::string* LobbySnapshot::Find(const std::string& key) const {
  for (const auto& pair : data)
    if (pair.first == key) return &pair.second;
  return nullptr;
}

bool LobbyPassesFilter(const LobbySnapshot& lobby, const LobbyFilter& filter) {
  const std::string* text = lobby.Find(filter.key);
  if (text == nullptr) return false;
  // A password is only ever matched whole: an ordering would give it away
  // a digit at a time.
  if (filter.key == kLobbyPasswordKey) {
    const std::string given = std::to_string(filter.value);
    return filter.comparison == kLobbyEqual && !text->empty() && text->size() == given.size() &&
           seal::Same(reinterpret_cast<const uint8_t*>(text->data()), reinterpret_cast<const uint8_t*>(given.data()),
                      given.size());
  }
  const long long v = std::strtoll(text->c_str(), nullptr, 10);
  const long long f = filter.value;
  switch (filter.comparison) {
    case kLobbyAtMost: return v <= f;
    case kLobbyLess: return v < f;
    case kLobbyEqual: return v == f;
    case kLobbyGreater: return v > f;
    case kLobbyAtLeast: return v >= f;
    case kLobbyNotEqual: return v != f;
    default: return false;
  }
}

bool ParseBrokerMessage(const uint8_t* bytes, size_t size, BrokerMessage& out, BrokerDrop& reason) {
  if (bytes == nullptr || size < kBrokerHeaderSize) {
    reason = BrokerDrop::kTruncated;
    return false;
  }
  if (wire::Get32(bytes) != kBrokerMagic) {
    reason = BrokerDrop::kBadMagic;
    return false;
  }
  if (wire::Get16(bytes + 4) != kBrokerVersion) {
    reason = BrokerDrop::kBadVersion;
    return false;
  }
  const uint16_t type = wire::Get16(bytes + 6);
  if (type < static_cast<uint16_t>(BrokerType::kHello) || type > static_cast<uint16_t>(BrokerType::kChallengeAnswer)) {
    reason = BrokerDrop::kUnknownType;
    return false;
  }
  out = BrokerMessage{};
  out.type = static_cast<BrokerType>(type);
  out.user = wire::Get64(bytes + 8);
  out.token = wire::Get64(bytes + 16);
  BrokerReader r{bytes + kBrokerHeaderSize, bytes + size};
  auto truncated = [&]() {
    reason = BrokerDrop::kTruncated;
    return false;
  };
  // A name or text of the given length, refused above its limit.
  auto text = [&](size_t limit, std::string& into) {
    const uint8_t length = r.U8();
    if (!r.ok) return false;
    if (length > limit || static_cast<size_t>(r.end - r.at) < length) {
      reason = BrokerDrop::kBadLength;
      return false;
    }
    into = r.Text(length);
    return true;
  };
  bool needTarget = false;
  bool needLobby = false;
  switch (out.type) {
    case BrokerType::kHello:
      out.address.port = r.U16();
      if (!r.ok) return truncated();
      if (!text(kMaxUserName, out.name)) return r.ok ? false : truncated();
      break;
    case BrokerType::kWelcome:
      out.address.host = r.U32();
      out.address.port = r.U16();
      out.token = r.U64();
      out.found = r.U8() != 0 ? 1 : 0;
      break;
    case BrokerType::kLookup:
      out.target = r.U64();
      needTarget = true;
      break;
    case BrokerType::kUserInfo:
      out.target = r.U64();
      out.found = r.U8() != 0 ? 1 : 0;
      out.address.host = r.U32();
      out.address.port = r.U16();
      if (!r.ok) return truncated();
      if (!text(kMaxUserName, out.name)) return r.ok ? false : truncated();
      if (static_cast<size_t>(r.end - r.at) == kPeerKeySize) out.peerKey = r.Text(kPeerKeySize);
      needTarget = true;
      break;
    case BrokerType::kInvite:
    case BrokerType::kInvited:
      out.target = r.U64();
      out.lobby = r.U64();
      needTarget = true;
      break;
    case BrokerType::kCreateLobby:
      out.call = r.U64();
      out.lobbyType = r.U8();
      out.limit = r.U16();
      if (r.ok && out.lobbyType > kLobbyInvisible) return (reason = BrokerDrop::kBadField), false;
      break;
    case BrokerType::kLobbyCreated:
      out.call = r.U64();
      out.result = static_cast<int32_t>(r.U32());
      out.lobby = r.U64();
      needLobby = out.result == kResultOk;
      break;
    case BrokerType::kJoinLobby:
      out.call = r.U64();
      out.lobby = r.U64();
      if (!r.ok) return truncated();
      if (!text(kMaxLobbyValue, out.password)) return r.ok ? false : truncated();
      needLobby = true;
      break;
    case BrokerType::kLobbyEntered:
      out.call = r.U64();
      out.result = static_cast<int32_t>(r.U32());
      if (!r.ok) return truncated();
      if (!ReadSnapshot(r, out.snapshot, reason)) return false;
      out.lobby = out.snapshot.lobby;
      break;
    case BrokerType::kLeaveLobby:
    case BrokerType::kRequestLobbyData:
      out.lobby = r.U64();
      needLobby = true;
      break;
    case BrokerType::kSetLobbyData:
      out.lobby = r.U64();
      if (!r.ok) return truncated();
      if (!text(kMaxLobbyKey, out.key)) return r.ok ? false : truncated();
      if (out.key.empty()) return (reason = BrokerDrop::kBadLength), false;
      if (!text(kMaxLobbyValue, out.text)) return r.ok ? false : truncated();
      needLobby = true;
      break;
    case BrokerType::kSetPresence:
      if (!text(kMaxPresenceKey, out.key)) return r.ok ? false : truncated();
      if (out.key.empty()) return (reason = BrokerDrop::kBadLength), false;
      if (!text(kMaxPresenceValue, out.text)) return r.ok ? false : truncated();
      break;
    case BrokerType::kSetLobbySetting:
      out.lobby = r.U64();
      out.setting = r.U8();
      out.value = r.U64();
      if (r.ok && (out.setting < kLobbySettingLimit || out.setting > kLobbySettingOwner))
        return (reason = BrokerDrop::kBadField), false;
      needLobby = true;
      break;
    case BrokerType::kLobbyState:
      if (!ReadSnapshot(r, out.snapshot, reason)) return false;
      out.lobby = out.snapshot.lobby;
      break;
    case BrokerType::kMemberChange:
      out.lobby = r.U64();
      out.target = r.U64();
      out.value = r.U64();
      out.result = static_cast<int32_t>(r.U32());
      needLobby = needTarget = true;
      break;
    case BrokerType::kRequestLobbyList: {
      out.call = r.U64();
      out.limit = r.U16();
      out.distance = r.U8();
      const uint8_t filters = r.U8();
      if (!r.ok) return truncated();
      if (out.distance > kLobbyDistanceWorldwide || filters > kMaxLobbyFilters)
        return (reason = BrokerDrop::kBadField), false;
      for (uint8_t i = 0; i < filters; ++i) {
        LobbyFilter f;
        if (!text(kMaxLobbyKey, f.key)) return r.ok ? false : truncated();
        f.value = static_cast<int32_t>(r.U32());
        f.comparison = static_cast<int8_t>(r.U8());
        if (!r.ok) return truncated();
        if (f.key.empty() || f.comparison < kLobbyAtMost || f.comparison > kLobbyNotEqual)
          return (reason = BrokerDrop::kBadField), false;
        out.filters.push_back(std::move(f));
      }
      break;
    }
    case BrokerType::kLobbyList: {
      out.call = r.U64();
      const uint8_t count = r.U8();
      if (!r.ok) return truncated();
      if (count > kDefaultLobbyResults) return (reason = BrokerDrop::kBadField), false;
      for (uint8_t i = 0; i < count; ++i) {
        LobbySnapshot l;
        if (!ReadSnapshot(r, l, reason)) return false;
        out.lobbies.push_back(std::move(l));
      }
      break;
    }
    case BrokerType::kLobbyData:
      out.result = r.U8();
      if (!r.ok) return truncated();
      if (!ReadSnapshot(r, out.snapshot, reason)) return false;
      out.lobby = out.snapshot.lobby;
      break;
    case BrokerType::kBye: break;
    case BrokerType::kStartMatch:
      out.call = r.U64();
      out.lobby = r.U64();
      needLobby = true;
      break;
    case BrokerType::kMatch:
      out.call = r.U64();
      out.lobby = r.U64();
      out.value = r.U64();
      out.target = r.U64();
      // The match's peer key follows a made match's answer.
      if (r.ok && static_cast<size_t>(r.end - r.at) == kPeerKeySize) out.peerKey = r.Text(kPeerKeySize);
      needLobby = true;
      if (r.ok && out.value != 0) needTarget = true;
      break;
    case BrokerType::kChallenge:
    case BrokerType::kChallengeAnswer: out.value = r.U64(); break;
  }
  if (!r.ok) return truncated();
  if (r.at != r.end) {
    reason = BrokerDrop::kBadLength;
    return false;
  }
  if (!IsUser(out.user) || (needTarget && !IsUser(out.target))) {
    reason = BrokerDrop::kInvalidUser;
    return false;
  }
  if (needLobby && !IsLobby(out.lobby)) {
    reason = BrokerDrop::kInvalidLobby;
    return false;
  }
  return true;
}

size_t WriteBrokerMessage(const BrokerMessage& m, uint8_t* out, size_t capacity) {
  if (out == nullptr || m.name.size() > kMaxUserName || m.password.size() > kMaxLobbyValue) return 0;
  BrokerWriter w;
  w.U32(kBrokerMagic);
  w.U16(kBrokerVersion);
  w.U16(static_cast<uint16_t>(m.type));
  w.U64(m.user);
  w.U64(m.type == BrokerType::kWelcome ? 0 : m.token);
  auto name = [&]() {
    w.U8(static_cast<uint8_t>(m.name.size()));
    w.Text(m.name);
  };
  switch (m.type) {
    case BrokerType::kHello:
      w.U16(m.address.port);
      name();
      break;
    case BrokerType::kWelcome:
      w.U32(m.address.host);
      w.U16(m.address.port);
      w.U64(m.token);
      w.U8(m.found);
      break;
    case BrokerType::kLookup: w.U64(m.target); break;
    case BrokerType::kUserInfo:
      w.U64(m.target);
      w.U8(m.found);
      w.U32(m.address.host);
      w.U16(m.address.port);
      name();
      if (m.peerKey.size() == kPeerKeySize) w.Text(m.peerKey);
      break;
    case BrokerType::kInvite:
    case BrokerType::kInvited:
      w.U64(m.target);
      w.U64(m.lobby);
      break;
    case BrokerType::kCreateLobby:
      w.U64(m.call);
      w.U8(static_cast<uint8_t>(m.lobbyType));
      w.U16(static_cast<uint16_t>(m.limit));
      break;
    case BrokerType::kLobbyCreated:
      w.U64(m.call);
      w.U32(static_cast<uint32_t>(m.result));
      w.U64(m.lobby);
      break;
    case BrokerType::kJoinLobby:
      w.U64(m.call);
      w.U64(m.lobby);
      w.U8(static_cast<uint8_t>(m.password.size()));
      w.Text(m.password);
      break;
    case BrokerType::kLobbyEntered:
      w.U64(m.call);
      w.U32(static_cast<uint32_t>(m.result));
      if (!WriteSnapshot(w, m.snapshot)) return 0;
      break;
    case BrokerType::kLeaveLobby:
    case BrokerType::kRequestLobbyData: w.U64(m.lobby); break;
    case BrokerType::kSetLobbyData:
      if (!FitsLobbyPair(m.key, m.text)) return 0;
      w.U64(m.lobby);
      w.U8(static_cast<uint8_t>(m.key.size()));
      w.Text(m.key);
      w.U8(static_cast<uint8_t>(m.text.size()));
      w.Text(m.text);
      break;
    case BrokerType::kSetPresence:
      if (m.key.empty() || m.key.size() > kMaxPresenceKey || m.text.size() > kMaxPresenceValue) return 0;
      w.U8(static_cast<uint8_t>(m.key.size()));
      w.Text(m.key);
      w.U8(static_cast<uint8_t>(m.text.size()));
      w.Text(m.text);
      break;
    case BrokerType::kSetLobbySetting:
      w.U64(m.lobby);
      w.U8(m.setting);
      w.U64(m.value);
      break;
    case BrokerType::kBye: break;
    case BrokerType::kStartMatch:
      w.U64(m.call);
      w.U64(m.lobby);
      break;
    case BrokerType::kMatch:
      w.U64(m.call);
      w.U64(m.lobby);
      w.U64(m.value);
      w.U64(m.target);
      if (m.peerKey.size() == kPeerKeySize) w.Text(m.peerKey);
      break;
    case BrokerType::kLobbyState:
      if (!WriteSnapshot(w, m.snapshot)) return 0;
      break;
    case BrokerType::kChallenge:
    case BrokerType::kChallengeAnswer: w.U64(m.value); break;
    case BrokerType::kMemberChange:
      w.U64(m.lobby);
      w.U64(m.target);
      w.U64(m.value);
      w.U32(static_cast<uint32_t>(m.result));
      break;
    case BrokerType::kRequestLobbyList:
      if (m.filters.size() > kMaxLobbyFilters) return 0;
      w.U64(m.call);
      w.U16(static_cast<uint16_t>(m.limit));
      w.U8(static_cast<uint8_t>(m.distance));
      w.U8(static_cast<uint8_t>(m.filters.size()));
      for (const LobbyFilter& f : m.filters) {
        if (f.key.empty() || f.key.size() > kMaxLobbyKey) return 0;
        w.U8(static_cast<uint8_t>(f.key.size()));
        w.Text(f.key);
        w.U32(static_cast<uint32_t>(f.value));
        w.U8(static_cast<uint8_t>(f.comparison));
      }
      break;
    case BrokerType::kLobbyList:
      if (m.lobbies.size() > static_cast<size_t>(kDefaultLobbyResults)) return 0;
      w.U64(m.call);
      w.U8(static_cast<uint8_t>(m.lobbies.size()));
      for (const LobbySnapshot& l : m.lobbies)
        if (!WriteSnapshot(w, l)) return 0;
      break;
    case BrokerType::kLobbyData:
      w.U8(static_cast<uint8_t>(m.result != 0 ? 1 : 0));
      if (!WriteSnapshot(w, m.snapshot)) return 0;
      break;
    default: return 0;
  }
  if (w.out.size() > capacity || w.out.size() > kMaxBrokerDatagram) return 0;
  std::memcpy(out, w.out.data(), w.out.size());
  return w.out.size();
}

// ---------------------------------------------------------------------------

namespace {

// The sealed channel's datagrams (see the header).
constexpr uint8_t kOpenKind = 1, kCookieKind = 2, kAcceptKind = 3, kSealedKind = 4, kResetKind = 5;
constexpr size_t kOuterSize = 7;
constexpr size_t kCookieSize = 16;
constexpr size_t kOpenSize = kOuterSize + 32 + kCookieSize;
constexpr size_t kResetTokenSize = 16;
constexpr size_t kAcceptSize = kOuterSize + 32 + 32 + 8 + kResetTokenSize + seal::kTagSize;
constexpr size_t kSealedHeader = kOuterSize + 16;
constexpr size_t kResetSize = kOuterSize + 8 + kResetTokenSize;
constexpr const char* kSessionInfo = "qel broker session";
constexpr const char* kResetInfo = "qel broker reset";

void PutOuter(uint8_t* p, uint8_t kind) {
  wire::Put32(p, kBrokerMagic);
  wire::Put16(p + 4, kBrokerVersion);
  p[6] = kind;
}

// The outer kind of a datagram of the broker's socket; 0 for none.
uint8_t OuterKind(const uint8_t* p, size_t size, BrokerDrop& reason) {
  if (size < kOuterSize) {
    reason = BrokerDrop::kTruncated;
    return 0;
  }
  if (wire::Get32(p) != kBrokerMagic) {
    reason = BrokerDrop::kBadMagic;
    return 0;
  }
  if (wire::Get16(p + 4) != kBrokerVersion) {
    reason = BrokerDrop::kBadVersion;
    return 0;
  }
  const uint8_t kind = p[6];
  const size_t need = kind == kOpenKind || kind == kCookieKind ? kOpenSize
                      : kind == kAcceptKind                    ? kAcceptSize
                      : kind == kSealedKind                    ? kSealedHeader + seal::kTagSize
                      : kind == kResetKind                     ? kResetSize
                                                               : 0;
  if (need == 0) {
    reason = BrokerDrop::kUnknownType;
    return 0;
  }
  if (size < need || (kind != kSealedKind && size != need)) {
    reason = size < need ? BrokerDrop::kTruncated : BrokerDrop::kBadLength;
    return 0;
  }
  return kind;
}

// Both directions' keys of a session from its two X25519 results.
bool SessionKeys(const uint8_t* dhLong, const uint8_t* dhEphemeral, const uint8_t* clientKey,
                 const uint8_t* brokerEphemeral, const uint8_t* brokerKey, uint8_t* toBroker, uint8_t* toClient) {
  uint8_t input[64], salt[96], out[64];
  std::memcpy(input, dhLong, 32);
  std::memcpy(input + 32, dhEphemeral, 32);
  std::memcpy(salt, clientKey, 32);
  std::memcpy(salt + 32, brokerEphemeral, 32);
  std::memcpy(salt + 64, brokerKey, 32);
  const bool ok = seal::Derive(salt, sizeof salt, input, sizeof input, kSessionInfo, out, sizeof out);
  std::memcpy(toBroker, out, 32);
  std::memcpy(toClient, out + 32, 32);
  seal::Wipe(input, sizeof input);
  seal::Wipe(out, sizeof out);
  return ok;
}

// One sealed datagram: header, the text sealed under the key.
std::vector<uint8_t> SealDatagram(uint64_t session, uint64_t counter, const uint8_t* key, const uint8_t* text,
                                  size_t size) {
  std::vector<uint8_t> out(kSealedHeader + size + seal::kTagSize);
  PutOuter(out.data(), kSealedKind);
  wire::Put64(out.data() + 7, session);
  wire::Put64(out.data() + 15, counter);
  if (!seal::Seal(key, counter, out.data(), kSealedHeader, text, size, out.data() + kSealedHeader)) return {};
  return out;
}

// The brokers this process serves, by address: their clients here take the
// key from them.
struct Served {
  NetAddress at;
  uint8_t key[kBrokerKeySize];
  const void* owner;
};
std::mutex g_servedLock;
std::vector<Served> g_served;

void ServeKey(const void* owner, const NetAddress& at, const uint8_t* key) {
  std::lock_guard<std::mutex> guard(g_servedLock);
  g_served.erase(std::remove_if(g_served.begin(), g_served.end(), [&](const Served& s) { return s.owner == owner; }),
                 g_served.end());
  if (at.port == 0) return;
  Served s{at, {}, owner};
  std::memcpy(s.key, key, kBrokerKeySize);
  g_served.push_back(s);
}

bool ServedKey(const NetAddress& at, uint8_t* key) {
  std::lock_guard<std::mutex> guard(g_servedLock);
  for (const Served& s : g_served) {
    if (s.at.port != at.port || (s.at.host != 0 && s.at.host != at.host)) continue;
    std::memcpy(key, s.key, kBrokerKeySize);
    return true;
  }
  return false;
}

}  // namespace

std::string OwnBrokerKeyFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data != nullptr && data[0] != '\0') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share";
  }
  folder += "/qel";
  std::string made;
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    ::mkdir(folder.substr(0, at).c_str(), 0700);
  }
  return folder + "/lobby.key";
}

const char* BrokerDropName(BrokerDrop reason) {
  switch (reason) {
    case BrokerDrop::kTruncated: return "truncated";
    case BrokerDrop::kBadMagic: return "bad magic";
    case BrokerDrop::kBadVersion: return "bad version";
    case BrokerDrop::kUnknownType: return "unknown type";
    case BrokerDrop::kBadLength: return "bad length";
    case BrokerDrop::kInvalidUser: return "invalid user";
    case BrokerDrop::kWrongDirection: return "wrong direction";
    case BrokerDrop::kInvalidLobby: return "invalid lobby";
    case BrokerDrop::kBadField: return "bad field";
    case BrokerDrop::kBadToken: return "bad token";
    case BrokerDrop::kOverLimit: return "over limit";
    case BrokerDrop::kBadCookie: return "bad cookie";
    case BrokerDrop::kBadSeal: return "bad seal";
    case BrokerDrop::kReplayed: return "replayed";
    case BrokerDrop::kWrongAddress: return "wrong address";
    case BrokerDrop::kNoKey: return "no key";
    case BrokerDrop::kCount: break;
  }
  return "?";
}

namespace {

// Writes the counts that grew since the last report, one line each.
void ReportGrowth(const char* who, const char* kind, const std::vector<uint64_t>& now, std::vector<uint64_t>& last,
                  const char* (*name)(int)) {
  if (last.size() != now.size()) last.assign(now.size(), 0);
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] <= last[i]) continue;
    std::fprintf(stderr, "%s: refused %llu %s%s\n", who, static_cast<unsigned long long>(now[i] - last[i]), kind,
                 name(static_cast<int>(i)));
    last[i] = now[i];
  }
}
const char* BrokerName(int i) { return BrokerDropName(static_cast<BrokerDrop>(i)); }
const char* BoardName_(int i) { return BoardDropName(static_cast<BoardDrop>(i)); }

}  // namespace

struct LobbyBroker::Impl {
  struct User {
    NetAddress brokerSide;  // where its session's datagrams come from
    NetAddress peer;        // its peer socket as seen from here
    std::string name;
    uint64_t token = 0;  // given with its first welcome
    uint64_t session = 0;
    uint64_t lastHeard = 0;
    // It spoke again after its first hello: a player that keeps its
    // session, not an id made and left.
    bool kept = false;
    // Its last create call and the lobby it made: the call sent again after
    // a lost answer hears the same answer.
    uint64_t createCall = 0;
    uint64_t createdLobby = 0;
    std::map<std::string, std::string> presence;
    // Its last answered scores and reports, each with its request as the
    // wire has it: one sent again after a lost answer hears the same
    // answer, and is not recorded twice.
    std::deque<std::pair<std::vector<uint8_t>, BoardMessage>> boardAnswers;
  };
  // One host's share of the broker: the ids it holds, its first hellos in
  // the current second, its sessions without a hello.
  struct HostShare {
    size_t users = 0;
    uint64_t second = 0;
    uint32_t hellos = 0;
    size_t unverified = 0;
    // When it made its last new ids (at most kMaxUsersPerAddress of them):
    // a host makes no more of them than the table forgets in the time.
    std::deque<uint64_t> made;
  };
  struct Session {
    uint64_t id = 0;
    uint8_t toBroker[32] = {};
    uint8_t toClient[32] = {};
    uint64_t sent = 0;
    seal::ReplayWindow received;
    NetAddress at;
    uint64_t user = 0;  // 0 until its hello
    std::array<uint8_t, 32> clientKey{};
    std::vector<uint8_t> accept;  // sent again for a repeated open
    uint64_t madeAt = 0;
    // A sealed datagram came from its address: only the holder of the
    // client key's secret makes one.
    bool proven = false;
    // Another address its datagrams came from, and the challenge it must
    // answer before the session moves there; the bytes it sent and was
    // sent meanwhile.
    NetAddress pending;
    uint64_t challenge = 0;
    uint64_t pendingIn = 0;
    uint64_t pendingOut = 0;
  };
  std::unique_ptr<DatagramSocket> socket;
  std::mutex lock;
  seal::KeyPair identity;
  bool haveIdentity = false;
  // The key of the reset tokens, derived from the long-term secret: a
  // broker restarted with its key file still proves its resets.
  uint8_t resetKey[32] = {};
  uint8_t cookieSecrets[2][32] = {};
  bool haveCookies = false;  // both secrets came from the random source
  uint64_t cookieEpoch = 0;
  std::map<uint64_t, Session> sessions;
  // The sessions opened for each client key, one per source address: an
  // open of somebody's key from elsewhere never blocks its owner, and the
  // first of them that proves the key ends the others.
  std::map<std::array<uint8_t, 32>, std::vector<uint64_t>> sessionsByKey;
  std::map<uint64_t, User> users;
  std::map<uint32_t, HostShare> hosts;
  // The ids of each /24 block of hosts.
  std::map<uint32_t, size_t> blocks;
  static uint32_t BlockOf(uint32_t host) { return host >> 8; }
  size_t BlockUsers(uint32_t host) const {
    auto it = blocks.find(BlockOf(host));
    return it != blocks.end() ? it->second : 0;
  }
  // Whether a host and its block have room for one more id.
  bool HasShare(uint32_t host) {
    return hosts[host].users < kMaxUsersPerAddress && BlockUsers(host) < kMaxUsersPerBlock;
  }
  void Share(uint32_t host) {
    ++hosts[host].users;
    ++blocks[BlockOf(host)];
  }
  std::map<uint64_t, LobbySnapshot> lobbies;
  // The peer key of two members of a lobby (lobby, lower id, higher id),
  // made when the broker paired them and forgotten when either leaves.
  std::map<std::tuple<uint64_t, uint64_t, uint64_t>, std::string> pairKeys;
  // The matches the broker made: a battle of a lobby of two members, by id.
  struct Match {
    uint64_t lobby = 0;
    uint64_t members[2] = {};  // the lower id first
    bool asked[2] = {};        // each member's first ask of the battle came
    std::string key;           // the two members' peer key for this match
  };
  static constexpr size_t kMatchesKept = 4096;
  std::map<uint64_t, Match> matches;
  std::deque<uint64_t> matchOrder;
  std::map<uint64_t, uint64_t> lobbyMatch;  // a lobby's last match
  // Each member's last start call of a lobby and its answer (a resend
  // hears the same).
  std::map<std::pair<uint64_t, uint64_t>, std::pair<uint64_t, uint64_t>> startCalls;
  // The users a member invited to a lobby: they enter without its password.
  std::map<uint64_t, std::vector<uint64_t>> invited;
  // The wrong lobby passwords of an id and of a host, and until when their
  // next one waits.
  struct Guesses {
    uint32_t wrong = 0;
    uint64_t until = 0;
    uint64_t last = 0;
  };
  std::map<uint64_t, Guesses> userGuesses;
  std::map<uint32_t, Guesses> hostGuesses;
  uint64_t now = 0;  // the time of the datagrams being handled
  uint32_t nextLobby = 0;
  std::atomic<uint64_t> drops[static_cast<int>(BrokerDrop::kCount)] = {};
  BoardStore boards;
  std::atomic<uint64_t> boardDrops[static_cast<int>(BoardDrop::kCount)] = {};
  // The first report of a ranked match, held until the other player's.
  struct HeldReport {
    BoardMessage report;
    uint64_t at = 0;
  };
  using MatchKey = std::tuple<uint64_t, uint64_t, uint64_t>;  // match, lower id, higher id
  // A match whose two reports met: the scores they agreed on (of the lower
  // id first), and the boards each player's score went to.
  struct MatchOutcome {
    bool agreed = false;
    int32_t scores[2] = {};
    std::set<std::pair<uint64_t, uint64_t>> recorded;  // user, board
  };
  static constexpr size_t kHeldReportsPerUser = 8;
  static constexpr size_t kSettledKept = 4096;
  static constexpr size_t kKeptBoardAnswers = 8;
  std::map<MatchKey, HeldReport> reports;
  // The matches settled lately (recorded, refused or not reported in time).
  std::map<MatchKey, MatchOutcome> settled;
  std::deque<MatchKey> settledOrder;
  uint64_t reportedAt = 0;
  std::vector<uint64_t> reportedDrops, reportedBoardDrops;
  os::Thread* thread = nullptr;
  std::atomic<bool> stop{false};
  // A TCP socket on the broker's port that accepts and closes at once: the
  // network layer's forced check connects to it.
  int checkListener = -1;
  bool ownSocket = false;  // a socket handed in (tests) gets no check socket

  void OpenCheckListener(const NetAddress& at) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(at.port);
    sa.sin_addr.s_addr = htonl(at.host);
    const int on = 1;
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 16) != 0) {
      std::fprintf(stderr, "gameservice: broker check socket: %s; connection checks to the broker fail\n",
                   std::strerror(errno));
      if (fd >= 0) ::close(fd);
      return;
    }
    checkListener = fd;
  }
  void AcceptChecks() {
    if (checkListener < 0) return;
    for (int i = 0; i < 64; ++i) {
      const int fd = ::accept4(checkListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) break;
      ::close(fd);
    }
  }

  void SendSealed(Session& session, const uint8_t* text, size_t size) {
    const std::vector<uint8_t> out = SealDatagram(session.id, ++session.sent, session.toClient, text, size);
    if (!out.empty()) socket->SendTo(session.at, out.data(), out.size());
  }
  void Reply(Session& session, const BrokerMessage& m) {
    std::vector<uint8_t> out(kMaxBrokerDatagram);
    const size_t n = WriteBrokerMessage(m, out.data(), out.size());
    if (n != 0) SendSealed(session, out.data(), n);
  }
  Session* SessionOf(uint64_t user) {
    auto it = users.find(user);
    if (it == users.end()) return nullptr;
    auto s = sessions.find(it->second.session);
    return s != sessions.end() ? &s->second : nullptr;
  }
  void ReplyTo(uint64_t user, const BrokerMessage& m) {
    if (Session* s = SessionOf(user)) Reply(*s, m);
  }
  static std::vector<uint8_t> BoardBytes(const BoardMessage& m) {
    std::vector<uint8_t> out(kMaxBrokerDatagram);
    out.resize(WriteBoardMessage(m, out.data(), out.size()));
    return out;
  }
  // A score or report's answer, kept for the request sent again.
  void RememberBoardAnswer(const BoardMessage& request, const BoardMessage& answer) {
    auto u = users.find(request.user);
    if (u == users.end()) return;
    auto& kept = u->second.boardAnswers;
    kept.emplace_back(BoardBytes(request), answer);
    while (kept.size() > kKeptBoardAnswers) kept.pop_front();
  }
  void ReplyBoard(uint64_t user, const BoardMessage& m) {
    Session* s = SessionOf(user);
    if (s == nullptr) return;
    std::vector<uint8_t> out(kMaxBrokerDatagram);
    const size_t n = WriteBoardMessage(m, out.data(), out.size());
    if (n != 0) SendSealed(*s, out.data(), n);
  }
  void EraseSession(uint64_t id) {
    auto it = sessions.find(id);
    if (it == sessions.end()) return;
    if (it->second.user == 0) {
      auto host = hosts.find(it->second.at.host);
      if (host != hosts.end() && host->second.unverified > 0) --host->second.unverified;
    }
    auto byKey = sessionsByKey.find(it->second.clientKey);
    if (byKey != sessionsByKey.end()) {
      auto& ids = byKey->second;
      ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
      if (ids.empty()) sessionsByKey.erase(byKey);
    }
    seal::Wipe(it->second.toBroker, 32);
    seal::Wipe(it->second.toClient, 32);
    sessions.erase(it);
  }
  // The lobby as one user may see it: its password only for its owner.
  static LobbySnapshot ShownTo(const LobbySnapshot& l, uint64_t viewer) {
    LobbySnapshot shown = l;
    if (viewer == l.owner) return shown;
    for (auto& pair : shown.data)
      if (pair.first == kLobbyPasswordKey) pair.second.clear();
    return shown;
  }
  // Every member (but one) gets the lobby as it is now.
  void SendState(const LobbySnapshot& l, uint64_t except) {
    BrokerMessage state;
    state.type = BrokerType::kLobbyState;
    for (uint64_t member : l.members) {
      if (member == except) continue;
      state.user = member;
      state.snapshot = ShownTo(l, member);
      ReplyTo(member, state);
    }
  }
  bool WasInvited(uint64_t lobby, uint64_t user) const {
    auto it = invited.find(lobby);
    return it != invited.end() && std::find(it->second.begin(), it->second.end(), user) != it->second.end();
  }
  // Tells `to` that `member` entered or left `lobby` (`bits`), by `maker`.
  void ReplyChange(uint64_t to, uint64_t lobby, uint64_t member, uint64_t maker, uint32_t bits) {
    BrokerMessage change;
    change.type = BrokerType::kMemberChange;
    change.user = to;
    change.lobby = lobby;
    change.target = member;
    change.value = maker;
    change.result = static_cast<int32_t>(bits);
    ReplyTo(to, change);
  }
  void SendChange(const LobbySnapshot& l, uint64_t member, uint64_t maker, uint32_t bits) {
    for (uint64_t m : l.members) ReplyChange(m, l.lobby, member, maker, bits);
  }
  // Takes a member out of a lobby: the next member owns it when the owner
  // goes, an empty lobby ends.
  void RemoveMember(std::map<uint64_t, LobbySnapshot>::iterator it, uint64_t member, uint32_t bits) {
    LobbySnapshot& l = it->second;
    auto at = std::find(l.members.begin(), l.members.end(), member);
    if (at == l.members.end()) return;
    l.members.erase(at);
    ForgetPairKeys(l.lobby, member);
    if (l.members.empty()) {
      invited.erase(l.lobby);
      lobbyMatch.erase(l.lobby);
      lobbies.erase(it);
      return;
    }
    if (l.owner == member) l.owner = l.members.front();
    SendChange(l, member, member, bits);
    SendState(l, 0);
  }
  // Tells a user where another one is, with their lobby's peer key.
  void Introduce(uint64_t to, uint64_t about, const std::string& key) {
    auto it = users.find(about);
    if (it == users.end()) return;
    BrokerMessage info;
    info.type = BrokerType::kUserInfo;
    info.user = to;
    info.target = about;
    info.found = 1;
    info.address = it->second.peer;
    info.name = it->second.name;
    info.peerKey = key;
    ReplyTo(to, info);
  }
  // A fresh key for two members of a lobby ("" without random bytes: the
  // caller then pairs nobody, for unsigned datagrams would be anybody's).
  std::string PairKey(uint64_t lobby, uint64_t a, uint64_t b) {
    std::string key(kPeerKeySize, '\0');
    if (!SystemRandomBytes(key.data(), key.size())) return {};
    pairKeys[{lobby, std::min(a, b), std::max(a, b)}] = key;
    return key;
  }
  template <class Key>
  bool Waits(const std::map<Key, Guesses>& table, Key key) const {
    auto it = table.find(key);
    return it != table.end() && now < it->second.until;
  }
  void Guessed(Guesses& g) const {
    ++g.wrong;
    g.last = now;
    if (g.wrong < kPasswordTries) return;
    const uint32_t doublings = std::min<uint32_t>(g.wrong - kPasswordTries, 16);
    g.until = now + std::min(kPasswordWaitMilliseconds << doublings, kPasswordWaitMostMilliseconds);
  }
  // The guesses whose wait ended long ago are forgotten.
  void ForgetGuesses() {
    auto stale = [&](const Guesses& g) { return now >= g.until && now - g.last >= kPasswordWaitMostMilliseconds; };
    for (auto it = userGuesses.begin(); it != userGuesses.end();)
      it = stale(it->second) ? userGuesses.erase(it) : std::next(it);
    for (auto it = hostGuesses.begin(); it != hostGuesses.end();)
      it = stale(it->second) ? hostGuesses.erase(it) : std::next(it);
  }
  // Whether a lobby's password admits the one given (in constant time for
  // passwords of one length).
  static bool SamePassword(const std::string& held, const std::string& given) {
    return held.size() == given.size() && seal::Same(reinterpret_cast<const uint8_t*>(held.data()),
                                                     reinterpret_cast<const uint8_t*>(given.data()), held.size());
  }
  void ForgetPairKeys(uint64_t lobby, uint64_t member) {
    for (auto it = pairKeys.lower_bound({lobby, 0, 0}); it != pairKeys.end() && std::get<0>(it->first) == lobby;) {
      if (member == 0 || std::get<1>(it->first) == member || std::get<2>(it->first) == member) {
        seal::Wipe(it->second.data(), it->second.size());
        it = pairKeys.erase(it);
      } else {
        ++it;
      }
    }
  }
  static uint16_t ClampLimit(uint64_t limit) {
    return static_cast<uint16_t>(limit < 1 ? 1 : limit > kMaxLobbyMembers ? kMaxLobbyMembers : limit);
  }
  void HandleLobby(const BrokerMessage& m) {
    const uint64_t from = m.user;
    switch (m.type) {
      case BrokerType::kCreateLobby: {
        BrokerMessage created;
        created.type = BrokerType::kLobbyCreated;
        created.user = from;
        created.call = m.call;
        created.result = 2;
        User& maker = users[from];
        if (m.call != 0 && m.call == maker.createCall) {
          created.lobby = maker.createdLobby;
          if (created.lobby != 0) created.result = kResultOk;
          ReplyTo(from, created);
          return;
        }
        maker.createCall = m.call;
        maker.createdLobby = 0;
        if (lobbies.size() < kMaxLobbies && m.limit >= 1) {
          LobbySnapshot l;
          do {
            nextLobby = nextLobby % 0xFFFFFFFEu + 1;
            l.lobby = MakeLobbyId(nextLobby);
          } while (lobbies.count(l.lobby) != 0);
          l.owner = from;
          l.limit = ClampLimit(static_cast<uint64_t>(m.limit));
          l.type = static_cast<uint8_t>(m.lobbyType);
          l.members.push_back(from);
          created.result = kResultOk;
          created.lobby = l.lobby;
          maker.createdLobby = l.lobby;
          lobbies.emplace(l.lobby, l);
          ReplyTo(from, created);
          SendState(l, 0);
          return;
        }
        ReplyTo(from, created);
        return;
      }
      case BrokerType::kJoinLobby: {
        BrokerMessage entered;
        entered.type = BrokerType::kLobbyEntered;
        entered.user = from;
        entered.call = m.call;
        entered.snapshot.lobby = m.lobby;
        auto it = lobbies.find(m.lobby);
        if (it == lobbies.end()) {
          entered.result = static_cast<int32_t>(kLobbyEnterMissing);
        } else {
          LobbySnapshot& l = it->second;
          const bool member = std::find(l.members.begin(), l.members.end(), from) != l.members.end();
          const std::string* password = l.Find(kLobbyPasswordKey);
          // A password is weighed only outside its id's and its host's wait.
          const bool weighs = !member && password != nullptr && !WasInvited(l.lobby, from);
          const uint32_t host = users[from].brokerSide.host;
          const bool waits = weighs && (Waits(userGuesses, from) || Waits(hostGuesses, host));
          const bool right = weighs && !waits && SamePassword(*password, m.password);
          if (weighs && !waits && !right) {
            Guessed(userGuesses[from]);
            Guessed(hostGuesses[host]);
          }
          if (waits) Count(BrokerDrop::kOverLimit);
          const bool admitted = !weighs || right;
          // A newcomer's keys with each member, made before it enters:
          // without random bytes it stays out.
          std::vector<std::pair<uint64_t, std::string>> keys;
          bool keyed = true;
          if (!member && l.joinable != 0 && admitted && l.members.size() < l.limit) {
            for (uint64_t other : l.members) {
              keys.emplace_back(other, PairKey(l.lobby, from, other));
              keyed = keyed && !keys.back().second.empty();
            }
            if (!keyed) ForgetPairKeys(l.lobby, from);
          }
          if (!member && (l.joinable == 0 || !admitted)) {
            entered.result = static_cast<int32_t>(kLobbyEnterNotAllowed);
          } else if (!member && l.members.size() >= l.limit) {
            entered.result = static_cast<int32_t>(kLobbyEnterFull);
          } else if (!keyed) {
            entered.result = static_cast<int32_t>(kLobbyEnterError);
          } else {
            if (!member) {
              l.members.push_back(from);
            } else {
              for (uint64_t other : l.members)
                if (other != from)
                  keys.emplace_back(other, pairKeys[{l.lobby, std::min(from, other), std::max(from, other)}]);
            }
            // The members learn each other's peer addresses (and names)
            // before they hear of the entry.
            for (const auto& [other, key] : keys) {
              Introduce(from, other, key);
              Introduce(other, from, key);
            }
            entered.result = static_cast<int32_t>(kLobbyEnterSuccess);
            entered.snapshot = ShownTo(l, from);
            ReplyTo(from, entered);
            if (!member) {
              for (uint64_t other : l.members)
                if (other != from) ReplyChange(other, l.lobby, from, from, kMemberEntered);
              SendState(l, from);
            }
            return;
          }
        }
        ReplyTo(from, entered);
        return;
      }
      case BrokerType::kLeaveLobby: {
        auto it = lobbies.find(m.lobby);
        if (it != lobbies.end()) RemoveMember(it, from, kMemberLeft);
        // The leaver hears that it is out (it asks again until it does).
        ReplyChange(from, m.lobby, from, from, kMemberLeft);
        return;
      }
      case BrokerType::kSetLobbyData: {
        auto it = lobbies.find(m.lobby);
        if (it == lobbies.end() || it->second.owner != from) return;
        LobbySnapshot& l = it->second;
        // The owner hears the lobby back (it sends the write again until
        // it does); the others when it changed.
        BrokerMessage shown;
        shown.type = BrokerType::kLobbyState;
        shown.user = from;
        bool found = false;
        for (auto pair = l.data.begin(); pair != l.data.end(); ++pair) {
          if (pair->first == m.key) {
            if (pair->second == m.text) {
              shown.snapshot = ShownTo(l, from);
              ReplyTo(from, shown);
              return;
            }
            if (m.key == kLobbyPasswordKey && m.text.empty()) {
              l.data.erase(pair);
            } else {
              pair->second = m.text;
            }
            found = true;
            break;
          }
        }
        if (!found && (l.data.size() >= kMaxLobbyPairs || (m.key == kLobbyPasswordKey && m.text.empty()))) {
          shown.snapshot = ShownTo(l, from);
          ReplyTo(from, shown);
          return;
        }
        if (!found) l.data.emplace_back(m.key, m.text);
        SendState(l, 0);
        return;
      }
      case BrokerType::kSetLobbySetting: {
        auto it = lobbies.find(m.lobby);
        if (it == lobbies.end() || it->second.owner != from) return;
        LobbySnapshot& l = it->second;
        switch (m.setting) {
          case kLobbySettingLimit: l.limit = ClampLimit(m.value); break;
          case kLobbySettingType:
            if (m.value > static_cast<uint64_t>(kLobbyInvisible)) return;
            l.type = static_cast<uint8_t>(m.value);
            break;
          case kLobbySettingJoinable: l.joinable = m.value != 0 ? 1 : 0; break;
          case kLobbySettingOwner:
            if (std::find(l.members.begin(), l.members.end(), m.value) == l.members.end()) return;
            l.owner = m.value;
            break;
          default: return;
        }
        // The owner too: it sends the setting again until it hears it back.
        SendState(l, 0);
        return;
      }
      case BrokerType::kRequestLobbyList: {
        BrokerMessage list;
        list.type = BrokerType::kLobbyList;
        list.user = from;
        list.call = m.call;
        const size_t most = m.limit < 1 || m.limit > kDefaultLobbyResults ? kDefaultLobbyResults : m.limit;
        // Lobbies are listed while the answer fits one datagram.
        size_t bytes = kBrokerHeaderSize + 9;
        for (const auto& [id, l] : lobbies) {
          if (list.lobbies.size() >= most) break;
          if ((l.type != kLobbyPublic && l.type != kLobbyInvisible) || l.joinable == 0) continue;
          bool pass = true;
          for (const LobbyFilter& f : m.filters) pass = pass && LobbyPassesFilter(l, f);
          if (!pass) continue;
          size_t size = 25 + 8 * l.members.size();
          for (const auto& pair : l.data) size += 2 + pair.first.size() + pair.second.size();
          if (bytes + size > kMaxBrokerDatagram) break;
          bytes += size;
          list.lobbies.push_back(ShownTo(l, from));
        }
        ReplyTo(from, list);
        return;
      }
      case BrokerType::kStartMatch: {
        BrokerMessage answer;
        answer.type = BrokerType::kMatch;
        answer.user = from;
        answer.call = m.call;
        answer.lobby = m.lobby;
        auto it = lobbies.find(m.lobby);
        const auto called = startCalls.find({from, m.lobby});
        if (called != startCalls.end() && called->second.first == m.call && m.call != 0 &&
            matches.count(called->second.second) != 0) {
          answer.value = called->second.second;
        } else if (it != lobbies.end() && it->second.members.size() == 2 &&
                   std::find(it->second.members.begin(), it->second.members.end(), from) != it->second.members.end()) {
          const auto& members = it->second.members;
          const uint64_t low = std::min(members[0], members[1]), high = std::max(members[0], members[1]);
          const int side = from == low ? 0 : 1;
          auto current = lobbyMatch.find(m.lobby);
          Match* match = nullptr;
          if (current != lobbyMatch.end()) {
            auto known = matches.find(current->second);
            if (known != matches.end() && known->second.members[0] == low && known->second.members[1] == high &&
                !known->second.asked[side]) {
              match = &known->second;
              answer.value = known->first;
            }
          }
          if (match == nullptr) {
            // This member's first ask of a new battle: a new match, under a
            // fresh peer key of its own (nothing signed for the last battle
            // is heard in this one).
            uint64_t id = 0;
            while (id == 0 || matches.count(id) != 0)
              if (!SystemRandomBytes(&id, sizeof id)) return ReplyTo(from, answer);
            const std::string key = PairKey(m.lobby, low, high);
            if (key.empty()) return ReplyTo(from, answer);
            Introduce(low, high, key);
            Introduce(high, low, key);
            Match made;
            made.lobby = m.lobby;
            made.members[0] = low;
            made.members[1] = high;
            made.key = key;
            match = &matches.emplace(id, made).first->second;
            matchOrder.push_back(id);
            while (matchOrder.size() > kMatchesKept) {
              matches.erase(matchOrder.front());
              matchOrder.pop_front();
            }
            lobbyMatch[m.lobby] = id;
            answer.value = id;
          }
          match->asked[side] = true;
          if (startCalls.size() >= kMatchesKept) startCalls.erase(startCalls.begin());
          startCalls[{from, m.lobby}] = {m.call, answer.value};
        }
        if (answer.value != 0) {
          const Match& made = matches[answer.value];
          answer.target = made.members[0] == from ? made.members[1] : made.members[0];
          // The answer, which the asker hears for sure (it asks again until
          // it does), carries the match's key too: the introduction that
          // also brings it may be lost on the way.
          answer.peerKey = made.key;
        }
        ReplyTo(from, answer);
        return;
      }
      case BrokerType::kRequestLobbyData: {
        BrokerMessage data;
        data.type = BrokerType::kLobbyData;
        data.user = from;
        auto it = lobbies.find(m.lobby);
        if (it != lobbies.end()) {
          data.result = 1;
          data.snapshot = ShownTo(it->second, from);
        } else {
          data.snapshot.lobby = m.lobby;
        }
        ReplyTo(from, data);
        return;
      }
      default: return;
    }
  }
  void Forget(uint64_t user) {
    for (auto it = lobbies.begin(); it != lobbies.end();) {
      auto next = std::next(it);
      RemoveMember(it, user, kMemberDisconnected);
      it = next;
    }
  }
  // A board request of a session's user.
  void HandleBoard(const uint8_t* bytes, size_t size, Session& session, uint64_t now) {
    BoardMessage m;
    BoardDrop reason = BoardDrop::kCount;
    if (!ParseBoardMessage(bytes, size, m, reason)) {
      boardDrops[static_cast<int>(reason)].fetch_add(1);
      return;
    }
    auto sender = users.find(m.user);
    if (session.user == 0 || m.user != session.user || sender == users.end()) {
      boardDrops[static_cast<int>(BoardDrop::kNotSender)].fetch_add(1);
      return;
    }
    sender->second.lastHeard = now;
    sender->second.kept = true;
    if (m.type == BoardType::kReport || m.type == BoardType::kUpload) {
      const std::vector<uint8_t> request = BoardBytes(m);
      const auto& kept = sender->second.boardAnswers;
      auto again = std::find_if(kept.rbegin(), kept.rend(), [&](const auto& a) { return a.first == request; });
      if (again != kept.rend()) return ReplyBoard(m.user, again->second);
    }
    if (m.type == BoardType::kReport) return HandleReport(m, now);
    if (m.type == BoardType::kUpload && boards.TakesReportsOnly(m.board))
      boardDrops[static_cast<int>(BoardDrop::kUnreported)].fetch_add(1);
    else if (m.type == BoardType::kUpload && !boards.TakesScore(m.board, m.score))
      boardDrops[static_cast<int>(BoardDrop::kOutOfRange)].fetch_add(1);
    if (m.type == BoardType::kFind && !boards.KnowsName(m.name))
      boardDrops[static_cast<int>(BoardDrop::kUnknownBoard)].fetch_add(1);
    BoardMessage reply;
    if (!boards.Handle(m, reply)) return;
    if (m.type == BoardType::kUpload) RememberBoardAnswer(m, reply);
    ReplyBoard(m.user, reply);
  }
  // The answer to a report: what was recorded, or a failure.
  void AnswerReport(const BoardMessage& report, const BoardMessage* recorded) {
    BoardMessage reply;
    if (recorded != nullptr) {
      reply = *recorded;
    } else {
      reply.type = BoardType::kUploaded;
      reply.user = report.user;
      reply.call = report.call;
      reply.board = report.board;
      reply.score = report.score;
    }
    RememberBoardAnswer(report, reply);
    ReplyBoard(report.user, reply);
  }
  MatchOutcome& Settle(const MatchKey& key) {
    auto [it, made] = settled.try_emplace(key);
    if (made) settledOrder.push_back(key);
    while (settledOrder.size() > kSettledKept) {
      if (settledOrder.front() == key) break;
      settled.erase(settledOrder.front());
      settledOrder.pop_front();
    }
    return it->second;
  }
  // A ranked match's result is recorded only for a match the broker made
  // between the reporter and its opponent, and only when both of them
  // reported it alike: the first report waits for the other's. Once they
  // agreed, each player's reports of the match for its other boards (its
  // region's) are recorded as they come, once per board.
  void HandleReport(const BoardMessage& m, uint64_t now) {
    auto refuse = [&](BoardDrop why) {
      boardDrops[static_cast<int>(why)].fetch_add(1);
      AnswerReport(m, nullptr);
    };
    if (!boards.TakesReportsOnly(m.board)) return refuse(BoardDrop::kBadField);
    auto made = matches.find(m.match);
    const bool lower = m.user < m.opponent;
    const uint64_t low = lower ? m.user : m.opponent, high = lower ? m.opponent : m.user;
    if (made == matches.end() || made->second.members[0] != low || made->second.members[1] != high)
      return refuse(BoardDrop::kNoMatch);
    if (!boards.TakesScore(m.board, m.score) || !boards.TakesScore(m.board, m.opponentScore))
      return refuse(BoardDrop::kOutOfRange);
    const MatchKey key{m.match, low, high};
    const int32_t scores[2] = {lower ? m.score : m.opponentScore, lower ? m.opponentScore : m.score};
    if (auto done = settled.find(key); done != settled.end()) {
      MatchOutcome& outcome = done->second;
      if (!outcome.agreed || outcome.recorded.count({m.user, m.board}) != 0) return refuse(BoardDrop::kUnmatched);
      if (outcome.scores[0] != scores[0] || outcome.scores[1] != scores[1]) return refuse(BoardDrop::kDisagree);
      const BoardMessage* one[1] = {&m};
      BoardMessage reply;
      if (!boards.RecordReports(one, 1, &reply)) return refuse(BoardDrop::kBadField);
      outcome.recorded.insert({m.user, m.board});
      AnswerReport(m, &reply);
      return;
    }
    auto held = reports.find(key);
    if (held == reports.end()) {
      const size_t own = static_cast<size_t>(
          std::count_if(reports.begin(), reports.end(), [&](const auto& r) { return r.second.report.user == m.user; }));
      if (own >= kHeldReportsPerUser || reports.size() >= LobbyBroker::kMaxUsers) return refuse(BoardDrop::kUnmatched);
      reports[key] = {m, now};
      return;
    }
    if (held->second.report.user == m.user) {
      // Said again: the later call waits.
      if (held->second.report.board != m.board) return refuse(BoardDrop::kUnmatched);
      held->second.report = m;
      return;
    }
    const HeldReport first = held->second;
    reports.erase(held);
    const BoardMessage& a = first.report;
    const bool agree = a.score == m.opponentScore && a.opponentScore == m.score;
    MatchOutcome& outcome = Settle(key);
    const BoardMessage* pair[2] = {&a, &m};
    BoardMessage replies[2];
    if (agree && boards.RecordReports(pair, 2, replies)) {
      outcome.agreed = true;
      outcome.scores[0] = scores[0];
      outcome.scores[1] = scores[1];
      outcome.recorded = {{a.user, a.board}, {m.user, m.board}};
      AnswerReport(a, &replies[0]);
      AnswerReport(m, &replies[1]);
      return;
    }
    boardDrops[static_cast<int>(agree ? BoardDrop::kBadField : BoardDrop::kDisagree)].fetch_add(1);
    AnswerReport(a, nullptr);
    AnswerReport(m, nullptr);
  }
  // The held reports whose opponent did not report in time fail.
  void ExpireReports(uint64_t now) {
    for (auto it = reports.begin(); it != reports.end();) {
      if (now - it->second.at < kMatchReportMilliseconds) {
        ++it;
        continue;
      }
      boardDrops[static_cast<int>(BoardDrop::kUnmatched)].fetch_add(1);
      AnswerReport(it->second.report, nullptr);
      Settle(it->first);
      it = reports.erase(it);
    }
  }
  void Count(BrokerDrop reason) { drops[static_cast<int>(reason)].fetch_add(1); }
  // Takes a user out of its host's share.
  void Unshare(const User& u) {
    auto it = hosts.find(u.brokerSide.host);
    if (it != hosts.end() && it->second.users > 0) --it->second.users;
    auto block = blocks.find(BlockOf(u.brokerSide.host));
    if (block != blocks.end() && --block->second == 0) blocks.erase(block);
  }
  // Forgets a user and its session.
  void Drop(std::map<uint64_t, User>::iterator it) {
    const uint64_t user = it->first;
    Unshare(it->second);
    EraseSession(it->second.session);
    users.erase(it);
    Forget(user);
  }

  // --- the sealed channel --------------------------------------------------
  // The cookie secrets of the current period; false (and no secret kept)
  // when the random source fails.
  bool RotateCookies(uint64_t now) {
    const uint64_t epoch = now / kCookieMilliseconds;
    if (haveCookies && epoch == cookieEpoch) return true;
    bool ok = true;
    if (haveCookies && epoch == cookieEpoch + 1)
      std::memcpy(cookieSecrets[1], cookieSecrets[0], 32);
    else
      ok = SystemRandomBytes(cookieSecrets[1], 32);
    ok = ok && SystemRandomBytes(cookieSecrets[0], 32);
    haveCookies = ok;
    cookieEpoch = epoch;
    if (!ok) seal::Wipe(cookieSecrets, sizeof cookieSecrets);
    return ok;
  }
  bool Cookie(int secret, const NetAddress& from, const uint8_t* clientKey, uint8_t* out) const {
    uint8_t data[6 + 32];
    wire::Put32(data, from.host);
    wire::Put16(data + 4, from.port);
    std::memcpy(data + 6, clientKey, 32);
    return seal::Mac(cookieSecrets[secret], 32, data, sizeof data, out, kCookieSize);
  }
  // The reset token of a session: only this broker's long-term key makes it.
  bool ResetToken(uint64_t session, uint8_t* out) const {
    uint8_t id[8];
    wire::Put64(id, session);
    return haveIdentity && seal::Mac(resetKey, sizeof resetKey, id, sizeof id, out, kResetTokenSize);
  }
  void SetIdentity(const seal::KeyPair& pair) {
    identity = pair;
    haveIdentity = seal::Derive(identity.open, sizeof identity.open, identity.secret, sizeof identity.secret,
                                kResetInfo, resetKey, sizeof resetKey);
  }
  void HandleOpen(const uint8_t* bytes, const NetAddress& from, uint64_t now) {
    if (!haveIdentity) return Count(BrokerDrop::kNoKey);
    std::array<uint8_t, 32> clientKey;
    std::memcpy(clientKey.data(), bytes + 7, 32);
    const uint8_t* cookie = bytes + 39;
    // An open said again (its accept was lost) hears the same accept. One
    // of a key another address proved changes nothing; one from a new
    // address is a session of its own, which only the key's owner can use.
    if (auto known = sessionsByKey.find(clientKey); known != sessionsByKey.end()) {
      for (uint64_t id : known->second) {
        Session& s = sessions[id];
        if (s.at == from) {
          socket->SendTo(from, s.accept.data(), s.accept.size());
          return;
        }
        if (s.proven) return;
      }
    }
    // Without random secrets no cookie can be trusted: nobody opens.
    if (!RotateCookies(now)) return Count(BrokerDrop::kNoKey);
    uint8_t expected[2][kCookieSize];
    if (!Cookie(0, from, clientKey.data(), expected[0]) || !Cookie(1, from, clientKey.data(), expected[1]))
      return Count(BrokerDrop::kNoKey);
    if (!seal::Same(cookie, expected[0], kCookieSize) && !seal::Same(cookie, expected[1], kCookieSize)) {
      static const uint8_t kNone[kCookieSize] = {};
      if (!seal::Same(cookie, kNone, kCookieSize)) Count(BrokerDrop::kBadCookie);
      uint8_t answer[kOpenSize];
      PutOuter(answer, kCookieKind);
      std::memcpy(answer + 7, clientKey.data(), 32);
      std::memcpy(answer + 39, expected[0], kCookieSize);
      socket->SendTo(from, answer, sizeof answer);
      return;
    }
    HostShare& share = hosts[from.host];
    if (share.unverified >= kUnverifiedPerAddress) return Count(BrokerDrop::kOverLimit);
    size_t unverified = 0;
    uint64_t oldest = 0, oldestAt = UINT64_MAX;
    for (const auto& [id, s] : sessions) {
      if (s.user != 0) continue;
      ++unverified;
      if (s.madeAt < oldestAt) oldest = id, oldestAt = s.madeAt;
    }
    if (unverified >= kMaxUnverifiedSessions) EraseSession(oldest);
    seal::KeyPair ephemeral;
    uint8_t dhLong[32], dhEphemeral[32];
    Session s;
    const bool made =
        seal::MakeKeyPair(ephemeral) && seal::Agree(identity.secret, clientKey.data(), dhLong) &&
        seal::Agree(ephemeral.secret, clientKey.data(), dhEphemeral) &&
        SessionKeys(dhLong, dhEphemeral, clientKey.data(), ephemeral.open, identity.open, s.toBroker, s.toClient);
    seal::Wipe(ephemeral.secret, 32);
    seal::Wipe(dhLong, 32);
    seal::Wipe(dhEphemeral, 32);
    if (!made) return Count(BrokerDrop::kBadField);
    while (s.id == 0 || sessions.count(s.id) != 0)
      if (!SystemRandomBytes(&s.id, sizeof s.id)) return;
    s.at = from;
    s.clientKey = clientKey;
    s.madeAt = now;
    s.accept.resize(kAcceptSize);
    PutOuter(s.accept.data(), kAcceptKind);
    std::memcpy(s.accept.data() + 7, clientKey.data(), 32);
    std::memcpy(s.accept.data() + 39, ephemeral.open, 32);
    wire::Put64(s.accept.data() + 71, s.id);
    // The session's reset token travels sealed: a reset that carries it is
    // this broker's.
    uint8_t token[kResetTokenSize];
    const bool sealed = ResetToken(s.id, token) &&
                        seal::Seal(s.toClient, 0, s.accept.data(), 79, token, sizeof token, s.accept.data() + 79);
    seal::Wipe(token, sizeof token);
    if (!sealed) return Count(BrokerDrop::kNoKey);
    ++share.unverified;
    sessionsByKey[clientKey].push_back(s.id);
    const uint64_t id = s.id;
    Session& kept = sessions.emplace(id, std::move(s)).first->second;
    socket->SendTo(from, kept.accept.data(), kept.accept.size());
  }
  void HandleSealed(const uint8_t* bytes, size_t size, const NetAddress& from, uint64_t now) {
    const uint64_t id = wire::Get64(bytes + 7);
    const uint64_t counter = wire::Get64(bytes + 15);
    auto it = sessions.find(id);
    if (it == sessions.end()) {
      Count(BrokerDrop::kBadSeal);
      uint8_t reset[kResetSize];
      PutOuter(reset, kResetKind);
      wire::Put64(reset + 7, id);
      if (ResetToken(id, reset + 15)) socket->SendTo(from, reset, sizeof reset);
      return;
    }
    Session& s = it->second;
    if (!s.received.Fresh(counter)) return Count(BrokerDrop::kReplayed);
    std::vector<uint8_t> text(size - kSealedHeader - seal::kTagSize + 1);
    if (!seal::Open(s.toBroker, counter, bytes, kSealedHeader, bytes + kSealedHeader, size - kSealedHeader,
                    text.data()))
      return Count(BrokerDrop::kBadSeal);
    s.received.Mark(counter);
    const size_t n = size - kSealedHeader - seal::kTagSize;
    if (!(from == s.at)) return Elsewhere(s, text.data(), n, from, size);
    if (!s.proven) Prove(s);
    if (IsBoardDatagram(text.data(), n)) return HandleBoard(text.data(), n, s, now);
    BrokerMessage m;
    BrokerDrop reason = BrokerDrop::kCount;
    if (!ParseBrokerMessage(text.data(), n, m, reason)) return Count(reason);
    if (!IsToBroker(m.type)) return Count(BrokerDrop::kWrongDirection);
    if (m.type == BrokerType::kChallengeAnswer) return;  // answered from here already
    if (m.type == BrokerType::kHello) return HandleHello(m, s, from, now);
    if (s.user == 0 || m.user != s.user) return Count(BrokerDrop::kBadToken);
    auto sender = users.find(m.user);
    if (sender == users.end()) return Count(BrokerDrop::kBadToken);
    sender->second.lastHeard = now;
    sender->second.kept = true;
    Handle(m, sender);
  }
  // The key's owner spoke from the session's address: the sessions others
  // opened with its key end.
  void Prove(Session& s) {
    s.proven = true;
    std::vector<uint64_t> others = sessionsByKey[s.clientKey];
    for (uint64_t other : others)
      if (other != s.id) EraseSession(other);
  }
  // A session's datagram from another address: the key's owner moved (its
  // port changed, or it took the accept of a session somebody else opened
  // with its key), or somebody sent a datagram of its again with a forged
  // source. Nothing is heeded there but the answer to a challenge, and the
  // address is sent no more than three times what it sent.
  void Elsewhere(Session& s, const uint8_t* text, size_t n, const NetAddress& from, size_t size) {
    Count(BrokerDrop::kWrongAddress);
    BrokerMessage m;
    BrokerDrop reason = BrokerDrop::kCount;
    if (IsBoardDatagram(text, n)) {
      m.user = s.user;
    } else if (!ParseBrokerMessage(text, n, m, reason)) {
      return Count(reason);
    }
    if (m.type == BrokerType::kChallengeAnswer) {
      uint8_t given[8], asked[8];
      wire::Put64(given, m.value);
      wire::Put64(asked, s.challenge);
      if (s.challenge == 0 || !(from == s.pending) || !seal::Same(given, asked, 8)) return;
      if (s.user != 0) {
        auto u = users.find(s.user);
        if (u == users.end()) return;
        if (!MoveShare(u->second, from)) return Count(BrokerDrop::kOverLimit);
        u->second.brokerSide = from;
        u->second.peer.host = from.host;
      } else {
        auto old = hosts.find(s.at.host);
        if (old != hosts.end() && old->second.unverified > 0) --old->second.unverified;
        ++hosts[from.host].unverified;
      }
      s.at = from;
      s.challenge = 0;
      if (!s.proven) Prove(s);
      return;
    }
    if (!IsUser(m.user) || (s.user != 0 && m.user != s.user)) return;
    if (s.challenge == 0 || !(from == s.pending)) {
      uint64_t value = 0;
      while (value == 0)
        if (!SystemRandomBytes(&value, sizeof value)) return;
      s.pending = from;
      s.challenge = value;
      s.pendingIn = 0;
      s.pendingOut = 0;
    }
    s.pendingIn += size;
    BrokerMessage challenge;
    challenge.type = BrokerType::kChallenge;
    challenge.user = m.user;
    challenge.value = s.challenge;
    std::vector<uint8_t> inner(kBrokerHeaderSize + 8);
    const size_t length = WriteBrokerMessage(challenge, inner.data(), inner.size());
    const std::vector<uint8_t> out = SealDatagram(s.id, ++s.sent, s.toClient, inner.data(), length);
    if (length == 0 || out.empty() || s.pendingOut + out.size() > 3 * s.pendingIn) return;
    s.pendingOut += out.size();
    socket->SendTo(from, out.data(), out.size());
  }
  void Welcome(Session& s, const User& u, uint64_t user, bool known) {
    BrokerMessage welcome;
    welcome.type = BrokerType::kWelcome;
    welcome.user = user;
    welcome.address = u.peer;
    welcome.token = u.token;
    welcome.found = known ? 1 : 0;
    Reply(s, welcome);
  }
  // Moves a user's share to another host; false when that host's is full.
  bool MoveShare(User& u, const NetAddress& to) {
    if (u.brokerSide.host == to.host) return true;
    const bool sameBlock = BlockOf(u.brokerSide.host) == BlockOf(to.host);
    if (hosts[to.host].users >= kMaxUsersPerAddress || (!sameBlock && BlockUsers(to.host) >= kMaxUsersPerBlock))
      return false;
    Unshare(u);
    Share(to.host);
    return true;
  }
  void HandleHello(const BrokerMessage& m, Session& s, const NetAddress& from, uint64_t now) {
    if (s.user != 0) {
      // The session's own user again: a keep-alive (its session moved to
      // a new address only once that address answered its challenge).
      if (m.user != s.user) return Count(BrokerDrop::kBadToken);
      auto it = users.find(s.user);
      if (it == users.end()) return Count(BrokerDrop::kBadToken);
      User& u = it->second;
      u.brokerSide = from;
      u.peer = {from.host, m.address.port};
      u.name = m.name;
      u.lastHeard = now;
      u.kept = true;
      return Welcome(s, u, it->first, true);
    }
    auto it = users.find(m.user);
    HostShare& share = hosts[from.host];
    bool known = false;
    if (it != users.end()) {
      // A held id: only its token takes it to this session.
      uint8_t given[8], held[8];
      wire::Put64(given, m.token);
      wire::Put64(held, it->second.token);
      if (m.token == 0 || !seal::Same(given, held, 8)) return Count(BrokerDrop::kBadToken);
      if (!MoveShare(it->second, from)) return Count(BrokerDrop::kOverLimit);
      EraseSession(it->second.session);
      known = true;
    } else {
      // A new id: a host gets only its share of first hellos and of ids.
      const uint64_t second = now / 1000;
      if (share.second != second) {
        share.second = second;
        share.hellos = 0;
      }
      if (share.hellos >= kHellosPerAddress || !HasShare(from.host)) return Count(BrokerDrop::kOverLimit);
      while (!share.made.empty() && now - share.made.front() >= kBrokerForgetMilliseconds) share.made.pop_front();
      if (share.made.size() >= kMaxUsersPerAddress) return Count(BrokerDrop::kOverLimit);
      if (users.size() >= LobbyBroker::kMaxUsers) {
        // The table makes room for a newcomer from the user silent longest
        // past a keep-alive or two, else from the ids never heard again
        // after their first hello (the oldest); a player that keeps its
        // session is never put out for a newcomer.
        auto idlest = users.end(), unkept = users.end();
        for (auto u = users.begin(); u != users.end(); ++u) {
          if (now - u->second.lastHeard >= kBrokerIdleMilliseconds &&
              (idlest == users.end() || u->second.lastHeard < idlest->second.lastHeard))
            idlest = u;
          if (!u->second.kept && (unkept == users.end() || u->second.lastHeard < unkept->second.lastHeard)) unkept = u;
        }
        Count(BrokerDrop::kOverLimit);
        if (idlest == users.end() && unkept == users.end()) return;
        Drop(idlest != users.end() ? idlest : unkept);
      }
      ++share.hellos;
      share.made.push_back(now);
      uint64_t token = 0;
      while (token == 0)
        if (!SystemRandomBytes(&token, sizeof token)) return;
      it = users.emplace(m.user, User{}).first;
      it->second.token = token;
      Share(from.host);
    }
    HostShare& own = hosts[from.host];
    if (own.unverified > 0) --own.unverified;
    s.user = m.user;
    User& u = it->second;
    u.session = s.id;
    u.brokerSide = from;
    u.peer = {from.host, m.address.port};
    u.name = m.name;
    u.lastHeard = now;
    Welcome(s, u, m.user, known);
  }
  void Handle(const BrokerMessage& m, std::map<uint64_t, User>::iterator sender) {
    if (m.type == BrokerType::kLookup) {
      BrokerMessage info;
      info.type = BrokerType::kUserInfo;
      info.user = m.user;
      info.target = m.target;
      auto it = users.find(m.target);
      if (it != users.end()) {
        info.found = 1;
        info.address = it->second.peer;
        info.name = it->second.name;
      }
      ReplyTo(m.user, info);
      if (it != users.end() && m.target != m.user) {
        // The target learns of the user.
        BrokerMessage back;
        back.type = BrokerType::kUserInfo;
        back.user = m.target;
        back.target = m.user;
        back.found = 1;
        back.address = sender->second.peer;
        back.name = sender->second.name;
        ReplyTo(m.target, back);
      }
    } else if (m.type == BrokerType::kInvite) {
      auto it = users.find(m.target);
      if (it == users.end()) return;
      // A member's invitation lets the friend in without the password.
      auto lobby = lobbies.find(m.lobby);
      if (lobby != lobbies.end()) {
        const auto& members = lobby->second.members;
        auto& list = invited[m.lobby];
        if (std::find(members.begin(), members.end(), m.user) != members.end() && list.size() < kMaxLobbyMembers &&
            std::find(list.begin(), list.end(), m.target) == list.end())
          list.push_back(m.target);
      }
      BrokerMessage invitedMessage;
      invitedMessage.type = BrokerType::kInvited;
      invitedMessage.user = m.target;
      invitedMessage.target = m.user;
      invitedMessage.lobby = m.lobby;
      ReplyTo(m.target, invitedMessage);
    } else if (m.type == BrokerType::kBye) {
      Drop(sender);
    } else if (m.type == BrokerType::kSetPresence) {
      auto& pairs = sender->second.presence;
      if (m.text.empty()) {
        pairs.erase(m.key);
      } else if (pairs.size() < kMaxPresencePairs || pairs.count(m.key) != 0) {
        pairs[m.key] = m.text;
      }
    } else {
      HandleLobby(m);
    }
  }
};

LobbyBroker::LobbyBroker(std::unique_ptr<DatagramSocket> socket) : impl_(std::make_unique<Impl>()) {
  impl_->ownSocket = socket == nullptr;
  impl_->socket = socket != nullptr ? std::move(socket) : CreateUdpSocket();
  seal::KeyPair pair;
  if (seal::MakeKeyPair(pair))
    impl_->SetIdentity(pair);
  else
    std::fprintf(stderr, "gameservice: no random bytes for the broker's key; nobody can open a session\n");
  seal::Wipe(pair.secret, sizeof pair.secret);
}

LobbyBroker::~LobbyBroker() {
  StopThread();
  ServeKey(this, {}, nullptr);
  seal::Wipe(impl_->identity.secret, sizeof impl_->identity.secret);
  seal::Wipe(impl_->resetKey, sizeof impl_->resetKey);
  if (impl_->checkListener >= 0) ::close(impl_->checkListener);
}

bool LobbyBroker::Open(const NetAddress& bind, std::string& error) {
  if (!impl_->socket->Bind(bind, error)) return false;
  // Every player's hellos, lobby requests and keep-alives arrive on this one
  // socket: the system's default buffer drops them under a few thousand
  // players.
  const int64_t granted = impl_->socket->SetReceiveBuffer(kBrokerReceiveBuffer);
  if (granted >= 0 && granted < static_cast<int64_t>(kBrokerReceiveBuffer))
    std::fprintf(stderr,
                 "gameservice: the broker's receive buffer is %lld bytes, not the %zu asked for (the system caps it: "
                 "net.core.rmem_max)\n",
                 static_cast<long long>(granted), kBrokerReceiveBuffer);
  const NetAddress local = impl_->socket->LocalAddress();
  if (impl_->ownSocket && local.port != 0 && impl_->checkListener < 0) impl_->OpenCheckListener(local);
  ServeKey(this, local, impl_->identity.open);
  return true;
}

NetAddress LobbyBroker::LocalAddress() const { return impl_->socket->LocalAddress(); }

void LobbyBroker::Poll() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->AcceptChecks();
  const uint64_t now = os::NowMilliseconds();
  impl_->now = now;
  std::vector<uint8_t> buffer(kMaxBrokerDatagram + 1);
  for (int i = 0; i < 1024; ++i) {
    NetAddress from;
    const int64_t got = impl_->socket->ReceiveFrom(buffer.data(), buffer.size(), &from);
    if (got < 0) break;
    BrokerDrop reason = BrokerDrop::kCount;
    const size_t size = static_cast<size_t>(got);
    if (size > kMaxBrokerDatagram) {
      impl_->Count(BrokerDrop::kBadLength);
      continue;
    }
    switch (OuterKind(buffer.data(), size, reason)) {
      case kOpenKind: impl_->HandleOpen(buffer.data(), from, now); break;
      case kSealedKind: impl_->HandleSealed(buffer.data(), size, from, now); break;
      case 0: impl_->Count(reason); break;
      default: impl_->Count(BrokerDrop::kWrongDirection); break;
    }
  }
  for (auto it = impl_->users.begin(); it != impl_->users.end();) {
    if (now - it->second.lastHeard < kBrokerForgetMilliseconds) {
      ++it;
      continue;
    }
    // Its lobbies hear that it is gone after it can no longer be answered.
    auto next = std::next(it);
    impl_->Drop(it);
    it = next;
  }
  std::vector<uint64_t> stale;
  for (const auto& [id, session] : impl_->sessions)
    if (session.user == 0 && now - session.madeAt >= kUnverifiedMilliseconds) stale.push_back(id);
  for (uint64_t id : stale) impl_->EraseSession(id);
  for (auto it = impl_->hosts.begin(); it != impl_->hosts.end();)
    it = it->second.users == 0 && it->second.unverified == 0 && it->second.second != now / 1000 &&
                 (it->second.made.empty() || now - it->second.made.back() >= kBrokerForgetMilliseconds)
             ? impl_->hosts.erase(it)
             : std::next(it);
  impl_->ExpireReports(now);
  impl_->ForgetGuesses();
}

bool LobbyBroker::OpenKey(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  seal::KeyPair pair;
  if (!seal::LoadOrMakeKeyFile(path, pair, error)) return false;
  impl_->SetIdentity(pair);
  seal::Wipe(pair.secret, sizeof pair.secret);
  if (impl_->socket->LocalAddress().port != 0) ServeKey(this, impl_->socket->LocalAddress(), impl_->identity.open);
  return true;
}

void LobbyBroker::GetPublicKey(uint8_t* out) const { std::memcpy(out, impl_->identity.open, kBrokerKeySize); }

std::string LobbyBroker::PublicKeyText() const { return seal::ToHex(impl_->identity.open, kBrokerKeySize); }

size_t LobbyBroker::SessionCount() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->sessions.size();
}

void LobbyBroker::ReportRefusals(uint64_t now) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  if (now - impl_->reportedAt < 1000 && impl_->reportedAt != 0) return;
  impl_->reportedAt = now != 0 ? now : 1;
  std::vector<uint64_t> counts(static_cast<size_t>(BrokerDrop::kCount)), boards(static_cast<size_t>(BoardDrop::kCount));
  for (size_t i = 0; i < counts.size(); ++i) counts[i] = impl_->drops[i].load();
  for (size_t i = 0; i < boards.size(); ++i) boards[i] = impl_->boardDrops[i].load();
  ReportGrowth("net", "broker ", counts, impl_->reportedDrops, &BrokerName);
  ReportGrowth("net", "board ", boards, impl_->reportedBoardDrops, &BoardName_);
}

size_t LobbyBroker::LobbyCount() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->lobbies.size();
}

bool LobbyBroker::GetLobby(uint64_t lobbyId, LobbySnapshot* out) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  auto it = impl_->lobbies.find(lobbyId);
  if (it == impl_->lobbies.end()) return false;
  if (out != nullptr) *out = it->second;
  return true;
}

std::string LobbyBroker::GetUserPresence(uint64_t userId, const std::string& key) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  auto user = impl_->users.find(userId);
  if (user == impl_->users.end()) return {};
  auto it = user->second.presence.find(key);
  return it != user->second.presence.end() ? it->second : std::string();
}

void LobbyBroker::Serve(const std::atomic<bool>* stop) {
  while (stop == nullptr || !stop->load()) {
    impl_->socket->WaitReadable(50);
    Poll();
    ReportRefusals(os::NowMilliseconds());
  }
}

bool LobbyBroker::StartThread() {
  if (impl_->thread != nullptr) return true;
  impl_->stop.store(false);
  os::ThreadParams params;
  params.name = "LobbyBroker";
  impl_->thread = os::CreateThread(
      [](void* self) -> uint32_t {
        auto* broker = static_cast<LobbyBroker*>(self);
        broker->Serve(&broker->impl_->stop);
        return 0;
      },
      this, params);
  if (impl_->thread == nullptr) return false;
  os::ResumeThread(impl_->thread);
  return true;
}

void LobbyBroker::StopThread() {
  if (impl_->thread == nullptr) return;
  impl_->stop.store(true);
  os::JoinThread(impl_->thread);
  os::DestroyThread(impl_->thread);
  impl_->thread = nullptr;
}

bool LobbyBroker::OpenBoards(const std::string& path) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->boards.Open(path);
}

void LobbyBroker::SetBoardNames(std::vector<BoardName> names) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->boards.SetNames(std::move(names));
}

void LobbyBroker::SetClockStart(uint64_t seconds) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->boards.SetClockStart(seconds);
}

size_t LobbyBroker::BoardCount() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->boards.BoardCount();
}

uint64_t LobbyBroker::BoardDropCount(BoardDrop reason) const {
  const int i = static_cast<int>(reason);
  return i >= 0 && i < static_cast<int>(BoardDrop::kCount) ? impl_->boardDrops[i].load() : 0;
}

size_t LobbyBroker::UserCount() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->users.size();
}

uint64_t LobbyBroker::DropCount(BrokerDrop reason) const {
  if (reason < BrokerDrop::kTruncated || reason >= BrokerDrop::kCount) return 0;
  return impl_->drops[static_cast<int>(reason)].load();
}

// ---------------------------------------------------------------------------

LobbyClient::LobbyClient(uint64_t userId, const std::string& name, const NetAddress& broker, PeerTransport* peers,
                         std::unique_ptr<DatagramSocket> socket)
    : userId_(userId),
      name_(name.substr(0, kMaxUserName)),
      broker_(broker),
      peers_(peers),
      socket_(socket != nullptr ? std::move(socket) : CreateUdpSocket()) {}

LobbyClient::~LobbyClient() {
  if (GetLobbyClient() == this) SetLobbyClient(nullptr);
  // The player's next start may say hello from another port at once.
  if (token_ != 0 && session_ != 0) {
    BrokerMessage bye;
    bye.type = BrokerType::kBye;
    bye.user = userId_;
    Send(bye);
  }
  seal::Wipe(sendKey_, sizeof sendKey_);
  seal::Wipe(receiveKey_, sizeof receiveKey_);
  seal::Wipe(ephemeralSecret_, sizeof ephemeralSecret_);
}

bool LobbyClient::Open(std::string& error) {
  // On the broker's own side of the network: loopback for a loopback broker.
  const NetAddress bind{broker_.host == 0x7F000001u ? 0x7F000001u : 0u, 0};
  if (!socket_->Bind(bind, error)) return false;
  Hello();
  return true;
}

void LobbyClient::SetBrokerKey(const uint8_t* key) {
  if (key == nullptr) {
    haveBrokerKey_ = false;
    return;
  }
  std::memcpy(brokerKey_, key, kBrokerKeySize);
  haveBrokerKey_ = true;
}

bool LobbyClient::SetBrokerKeyText(const std::string& hex) {
  uint8_t key[kBrokerKeySize];
  if (!seal::FromHex(hex, key, sizeof key)) return false;
  SetBrokerKey(key);
  return true;
}

bool LobbyClient::FindBrokerKey() {
  if (haveBrokerKey_) return true;
  if (ServedKey(broker_, brokerKey_)) return haveBrokerKey_ = true;
  if (ownBroker_ != nullptr) {
    ownBroker_->GetPublicKey(brokerKey_);
    return haveBrokerKey_ = true;
  }
  if (broker_.host == 0x7F000001u) {
    // The broker another game of this user serves on this machine.
    const std::string path = OwnBrokerKeyFile();
    if (::access(path.c_str(), R_OK) == 0) {
      seal::KeyPair pair;
      std::string error;
      if (seal::LoadOrMakeKeyFile(path, pair, error)) {
        std::memcpy(brokerKey_, pair.open, kBrokerKeySize);
        seal::Wipe(pair.secret, sizeof pair.secret);
        return haveBrokerKey_ = true;
      }
    }
  }
  return false;
}

void LobbyClient::StartOpen() {
  seal::KeyPair pair;
  session_ = 0;
  openStartedAt_ = os::NowMilliseconds();
  haveEphemeral_ = seal::MakeKeyPair(pair);
  std::memcpy(ephemeralSecret_, pair.secret, sizeof ephemeralSecret_);
  std::memcpy(ephemeralOpen_, pair.open, sizeof ephemeralOpen_);
  seal::Wipe(pair.secret, sizeof pair.secret);
  std::memset(cookie_, 0, sizeof cookie_);
  SendOpen();
}

void LobbyClient::SendOpen() {
  lastOpenAt_ = os::NowMilliseconds();
  if (!haveEphemeral_) return;
  uint8_t open[kOpenSize];
  PutOuter(open, kOpenKind);
  std::memcpy(open + 7, ephemeralOpen_, 32);
  std::memcpy(open + 39, cookie_, kCookieSize);
  socket_->SendTo(broker_, open, sizeof open);
}

void LobbyClient::SendSealed(const uint8_t* bytes, size_t size) {
  if (session_ == 0) return;
  const std::vector<uint8_t> out = SealDatagram(session_, ++sent_, sendKey_, bytes, size);
  if (!out.empty()) socket_->SendTo(broker_, out.data(), out.size());
}

void LobbyClient::Send(const BrokerMessage& message) {
  if (message.type != BrokerType::kHello && token_ == 0) {
    // The broker heeds nothing but a hello before it gave its token: the
    // message goes with the welcome.
    if (heldBroker_.size() < 64) heldBroker_.push_back(message);
    return;
  }
  std::vector<uint8_t> out(kMaxBrokerDatagram);
  BrokerMessage sent = message;
  sent.token = message.type == BrokerType::kHello ? token_ : 0;
  const size_t n = WriteBrokerMessage(sent, out.data(), out.size());
  // Without a session (the broker went away) it is lost: requests are sent
  // again.
  if (n != 0) SendSealed(out.data(), n);
}

void LobbyClient::Hello() {
  lastHelloAt_ = os::NowMilliseconds();
  if (firstHelloAt_ == 0) firstHelloAt_ = lastHelloAt_ != 0 ? lastHelloAt_ : 1;
  if (!FindBrokerKey()) {
    if (!toldNoKey_ && (!autostart_ || triedOwnBroker_ || broker_.host != 0x7F000001u)) {
      toldNoKey_ = true;
      ++drops_[static_cast<int>(BrokerDrop::kNoKey)];
      std::fprintf(stderr,
                   "gameservice: no key for the broker at %s (the settings' [lobby] key, which qel-lobby prints); "
                   "not talking to it\n",
                   FormatNetAddress(broker_).c_str());
    }
    return;
  }
  if (session_ == 0) {
    if (!haveEphemeral_)
      StartOpen();
    else
      SendOpen();
    return;
  }
  BrokerMessage hello;
  hello.type = BrokerType::kHello;
  hello.user = userId_;
  hello.address.port = peers_ != nullptr ? peers_->LocalAddress().port : 0;
  hello.name = name_;
  Send(hello);
}

void LobbyClient::HandleDatagram(const uint8_t* bytes, size_t size) {
  BrokerDrop reason = BrokerDrop::kCount;
  const uint8_t kind = OuterKind(bytes, size, reason);
  auto drop = [&](BrokerDrop why) { ++drops_[static_cast<int>(why)]; };
  switch (kind) {
    case 0: return drop(reason);
    case kCookieKind:
      if (session_ != 0 || !haveEphemeral_ || !seal::Same(bytes + 7, ephemeralOpen_, 32))
        return drop(BrokerDrop::kBadCookie);
      std::memcpy(cookie_, bytes + 39, kCookieSize);
      SendOpen();
      return;
    case kAcceptKind: {
      // The accept of an open sent again before the first accept was read:
      // the session is open already.
      if (session_ != 0 && !haveEphemeral_ && seal::Same(bytes + 7, ephemeralOpen_, 32)) return;
      if (session_ != 0 || !haveEphemeral_ || !haveBrokerKey_ || !seal::Same(bytes + 7, ephemeralOpen_, 32))
        return drop(BrokerDrop::kBadSeal);
      uint8_t dhLong[32], dhEphemeral[32], toBroker[32], toClient[32];
      const bool keyed = seal::Agree(ephemeralSecret_, brokerKey_, dhLong) &&
                         seal::Agree(ephemeralSecret_, bytes + 39, dhEphemeral) &&
                         SessionKeys(dhLong, dhEphemeral, ephemeralOpen_, bytes + 39, brokerKey_, toBroker, toClient);
      seal::Wipe(dhLong, 32);
      seal::Wipe(dhEphemeral, 32);
      // Only the holder of the broker's key makes the accept's tag.
      uint8_t token[kResetTokenSize];
      if (!keyed || !seal::Open(toClient, 0, bytes, 79, bytes + 79, kResetTokenSize + seal::kTagSize, token)) {
        seal::Wipe(toBroker, 32);
        seal::Wipe(toClient, 32);
        return drop(BrokerDrop::kBadSeal);
      }
      std::memcpy(sendKey_, toBroker, 32);
      std::memcpy(receiveKey_, toClient, 32);
      std::memcpy(resetToken_, token, sizeof resetToken_);
      seal::Wipe(token, sizeof token);
      seal::Wipe(toBroker, 32);
      seal::Wipe(toClient, 32);
      seal::Wipe(ephemeralSecret_, 32);
      haveEphemeral_ = false;
      session_ = wire::Get64(bytes + 71);
      sent_ = 0;
      received_ = seal::ReplayWindow{};
      received_.Mark(0);
      Hello();
      return;
    }
    case kResetKind: {
      // The broker knows the session no more: a new one, at most once a
      // second. Only the broker makes the session's token.
      const uint64_t now = os::NowMilliseconds();
      if (session_ == 0 || wire::Get64(bytes + 7) != session_ || !seal::Same(bytes + 15, resetToken_, kResetTokenSize))
        return drop(BrokerDrop::kBadSeal);
      if (lastResetAt_ != 0 && now - lastResetAt_ < 1000) return;
      lastResetAt_ = now;
      StartOpen();
      return;
    }
    case kSealedKind: {
      const uint64_t counter = wire::Get64(bytes + 15);
      if (session_ == 0 || wire::Get64(bytes + 7) != session_) return drop(BrokerDrop::kBadSeal);
      if (!received_.Fresh(counter)) return drop(BrokerDrop::kReplayed);
      std::vector<uint8_t> text(size - kSealedHeader - seal::kTagSize + 1);
      if (!seal::Open(receiveKey_, counter, bytes, kSealedHeader, bytes + kSealedHeader, size - kSealedHeader,
                      text.data()))
        return drop(BrokerDrop::kBadSeal);
      received_.Mark(counter);
      HandleInner(text.data(), size - kSealedHeader - seal::kTagSize);
      return;
    }
    default: return drop(BrokerDrop::kWrongDirection);
  }
}

void LobbyClient::HandleInner(const uint8_t* bytes, size_t size) {
  if (IsBoardDatagram(bytes, size)) {
    HandleBoardReply(this, bytes, size);
    return;
  }
  BrokerMessage m;
  BrokerDrop reason = BrokerDrop::kCount;
  if (ParseBrokerMessage(bytes, size, m, reason)) {
    if (m.user == userId_ && !IsToBroker(m.type)) {
      Handle(m);
      return;
    }
    reason = BrokerDrop::kWrongDirection;
  }
  ++drops_[static_cast<int>(reason)];
}

void LobbyClient::LoseLobbies() {
  std::vector<uint64_t> lost;
  lost.swap(joined_);
  for (uint64_t lobby : lost) {
    lobbies_.erase(lobby);
    matches_.erase(lobby);
    PostMemberChange(lobby, userId_, userId_, kMemberDisconnected);
  }
  writes_.clear();
}

void LobbyClient::StartMatch(uint64_t lobbyId) {
  if (!IsLobby(lobbyId)) return;
  matches_.erase(lobbyId);
  BrokerMessage m;
  m.type = BrokerType::kStartMatch;
  m.user = userId_;
  m.lobby = lobbyId;
  m.call = NewCall();
  // Sent again as a write until the broker's match id comes.
  const uint64_t now = os::NowMilliseconds();
  writes_.erase(std::remove_if(writes_.begin(), writes_.end(),
                               [&](const Waiting& w) {
                                 return w.message.type == BrokerType::kStartMatch && w.message.lobby == lobbyId;
                               }),
                writes_.end());
  writes_.push_back(Waiting{m, now, now, 1});
  Send(m);
}

uint64_t LobbyClient::GetMatch(uint64_t lobbyId) const {
  auto it = matches_.find(lobbyId);
  return it != matches_.end() ? it->second : 0;
}

void LobbyClient::ReportRefusals(uint64_t now) {
  if (reportedAt_ != 0 && now - reportedAt_ < 1000) return;
  reportedAt_ = now != 0 ? now : 1;
  const size_t brokers = static_cast<size_t>(BrokerDrop::kCount), boards = static_cast<size_t>(BoardDrop::kCount),
               peers = static_cast<size_t>(PeerDrop::kCount);
  std::vector<uint64_t> counts(brokers + boards + peers, 0);
  for (size_t i = 0; i < brokers; ++i) counts[i] = drops_[i];
  for (size_t i = 0; i < boards; ++i) counts[brokers + i] = boardDrops_[i];
  if (peers_ != nullptr)
    for (size_t i = 0; i < peers; ++i) counts[brokers + boards + i] = peers_->DropCount(static_cast<PeerDrop>(i));
  if (reported_.size() != counts.size()) reported_.assign(counts.size(), 0);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] <= reported_[i]) continue;
    const char* kind = i < brokers ? "broker " : i < brokers + boards ? "board " : "peer ";
    const char* name = i < brokers            ? BrokerDropName(static_cast<BrokerDrop>(i))
                       : i < brokers + boards ? BoardDropName(static_cast<BoardDrop>(i - brokers))
                                              : PeerDropName(static_cast<PeerDrop>(i - brokers - boards));
    std::fprintf(stderr, "net: refused %llu %s%s\n", static_cast<unsigned long long>(counts[i] - reported_[i]), kind,
                 name);
    reported_[i] = counts[i];
  }
}

void LobbyClient::Lookup(uint64_t userId) {
  if (!IsUser(userId)) return;
  // One waiting is sent again until answered.
  if (lookups_.count(userId) != 0) return;
  const uint64_t now = os::NowMilliseconds();
  auto it = lookedUpAt_.find(userId);
  if (it != lookedUpAt_.end() && now - it->second < 1000) return;
  if (lookedUpAt_.size() >= 1024) lookedUpAt_.clear();
  lookedUpAt_[userId] = now;
  BrokerMessage lookup;
  lookup.type = BrokerType::kLookup;
  lookup.user = userId_;
  lookup.target = userId;
  if (lookups_.size() < 256) lookups_[userId] = Waiting{lookup, now, now, 1};
  Send(lookup);
}

void LobbyClient::EndLookup(uint64_t userId) {
  if (lookups_.erase(userId) == 0 || !GetKnownUserName(userId).empty()) return;
  Notice notice;
  notice.kind = NoticeKind::kUserNameChanged;
  notice.friendId = userId;
  Post(notice);
}

void LobbyClient::Invite(uint64_t friendId, uint64_t lobbyId) {
  if (!IsUser(friendId)) return;
  if (!HasInvited(friendId, lobbyId)) {
    if (invitesSent_.size() >= 64) invitesSent_.erase(invitesSent_.begin());
    invitesSent_.emplace_back(friendId, lobbyId);
  }
  BrokerMessage invite;
  invite.type = BrokerType::kInvite;
  invite.user = userId_;
  invite.target = friendId;
  invite.lobby = lobbyId;
  Send(invite);
}

bool LobbyClient::WaitReadable(uint32_t milliseconds) { return socket_->WaitReadable(milliseconds); }

uint64_t LobbyClient::DropCount(BrokerDrop reason) const {
  if (reason < BrokerDrop::kTruncated || reason >= BrokerDrop::kCount) return 0;
  return drops_[static_cast<int>(reason)];
}

void LobbyClient::Post(Notice notice) {
  notice.receiver = userId_;
  PostNotice(notice);
}

void LobbyClient::Remember(const LobbySnapshot& lobby, bool member) {
  const bool isMember = std::find(joined_.begin(), joined_.end(), lobby.lobby) != joined_.end();
  if (lobbies_.size() >= 1024 && lobbies_.count(lobby.lobby) == 0) {
    // Forget the lobbies that were only looked at.
    for (auto it = lobbies_.begin(); it != lobbies_.end();) {
      const bool keep = std::find(joined_.begin(), joined_.end(), it->first) != joined_.end();
      it = keep ? std::next(it) : lobbies_.erase(it);
    }
    listed_.clear();
  }
  lobbies_[lobby.lobby] = lobby;
  if (member && !isMember) joined_.push_back(lobby.lobby);
}

void LobbyClient::FollowMembers(uint64_t lobbyId, const std::vector<uint64_t>& members) {
  auto known = lobbies_.find(lobbyId);
  if (known == lobbies_.end()) return;
  const std::vector<uint64_t>& before = known->second.members;
  auto tell = [&](uint64_t member, uint32_t change) { PostMemberChange(lobbyId, member, member, change); };
  // This user's own entry and leave are the answers' and the broker's word.
  for (uint64_t member : before)
    if (member != userId_ && std::find(members.begin(), members.end(), member) == members.end())
      tell(member, kMemberLeft);
  for (uint64_t member : members)
    if (member != userId_ && std::find(before.begin(), before.end(), member) == before.end())
      tell(member, kMemberEntered);
}

void LobbyClient::PostMemberChange(uint64_t lobbyId, uint64_t member, uint64_t maker, uint32_t change) {
  Notice notice;
  notice.kind = NoticeKind::kLobbyMemberChanged;
  notice.lobbyId = lobbyId;
  notice.friendId = member;
  notice.makerId = maker;
  notice.stateChange = change;
  Post(notice);
}

bool LobbyClient::IsOwnerOf(uint64_t lobbyId) const {
  if (std::find(joined_.begin(), joined_.end(), lobbyId) == joined_.end()) return false;
  auto it = lobbies_.find(lobbyId);
  return it != lobbies_.end() && it->second.owner == userId_;
}

uint64_t LobbyClient::StartCall(BrokerMessage& message) {
  message.user = userId_;
  message.call = NewCall();
  // Without an answer the call fails once kLobbyCallMilliseconds passed.
  const uint64_t now = os::NowMilliseconds();
  calls_[message.call] = Waiting{message, now, now, 1};
  Send(message);
  return message.call;
}

namespace {

// Whether two writes change the same thing of a lobby.
bool SameWrite(const BrokerMessage& a, const BrokerMessage& b) {
  if (a.type != b.type || a.lobby != b.lobby) return false;
  return a.type == BrokerType::kSetLobbyData ? a.key == b.key : a.setting == b.setting;
}

// Whether the broker's snapshot shows the write done.
bool Shows(const LobbySnapshot& l, const BrokerMessage& w) {
  if (w.type == BrokerType::kSetLobbyData) {
    const std::string* value = l.Find(w.key);
    if (w.key == kLobbyPasswordKey && w.text.empty()) return value == nullptr;
    return value != nullptr && *value == w.text;
  }
  switch (w.setting) {
    case kLobbySettingLimit: return l.limit == std::min<uint64_t>(std::max<uint64_t>(w.value, 1), kMaxLobbyMembers);
    case kLobbySettingType: return l.type == w.value;
    case kLobbySettingJoinable: return l.joinable == (w.value != 0 ? 1 : 0);
    case kLobbySettingOwner: return l.owner == w.value;
    default: return true;
  }
}

// The write applied to a copy of the lobby, as the owner made it on its own.
void Apply(LobbySnapshot& l, const BrokerMessage& w) {
  if (w.type == BrokerType::kSetLobbyData) {
    for (auto pair = l.data.begin(); pair != l.data.end(); ++pair) {
      if (pair->first != w.key) continue;
      pair->second = w.text;
      return;
    }
    if (l.data.size() < kMaxLobbyPairs) l.data.emplace_back(w.key, w.text);
    return;
  }
  switch (w.setting) {
    case kLobbySettingLimit:
      l.limit = static_cast<uint16_t>(std::min<uint64_t>(std::max<uint64_t>(w.value, 1), kMaxLobbyMembers));
      break;
    case kLobbySettingType: l.type = static_cast<uint8_t>(w.value); break;
    case kLobbySettingJoinable: l.joinable = w.value != 0 ? 1 : 0; break;
    case kLobbySettingOwner: l.owner = w.value; break;
    default: break;
  }
}

// The wait before the next send of a request sent the times given.
uint64_t ResendAfter(uint32_t tries) {
  const uint32_t doublings = tries < 1 ? 0 : std::min<uint32_t>(tries - 1, 8);
  return std::min(kBrokerResendMilliseconds << doublings, kBrokerResendMostMilliseconds);
}

}  // namespace

void LobbyClient::Publish(const BrokerMessage& message) {
  const uint64_t now = os::NowMilliseconds();
  writes_.erase(
      std::remove_if(writes_.begin(), writes_.end(), [&](const Waiting& w) { return SameWrite(w.message, message); }),
      writes_.end());
  if (writes_.size() >= 256) writes_.erase(writes_.begin());
  writes_.push_back(Waiting{message, now, now, 1});
  Send(message);
}

void LobbyClient::Overlay(LobbySnapshot& snapshot) {
  for (auto it = writes_.begin(); it != writes_.end();) {
    if (it->message.lobby != snapshot.lobby || it->message.type == BrokerType::kLeaveLobby ||
        it->message.type == BrokerType::kStartMatch) {
      ++it;
    } else if (Shows(snapshot, it->message)) {
      it = writes_.erase(it);
    } else {
      Apply(snapshot, it->message);
      ++it;
    }
  }
}

void LobbyClient::Resend(uint64_t now) {
  // Before the welcome the requests wait with it.
  if (token_ == 0) return;
  auto again = [&](Waiting& w) {
    if (now - w.sentAt < ResendAfter(w.tries)) return;
    w.sentAt = now;
    ++w.tries;
    if (!w.board.empty()) {
      SendSealed(w.board.data(), w.board.size());
    } else {
      Send(w.message);
    }
  };
  for (auto& [call, w] : calls_) again(w);
  for (auto& [lobby, w] : reads_) again(w);
  for (auto& [user, w] : lookups_) again(w);
  for (Waiting& w : writes_) again(w);
}

uint64_t LobbyClient::CreateLobby(int32_t type, int32_t maxMembers) {
  if (type < kLobbyPrivate || type > kLobbyInvisible || maxMembers < 1) return 0;
  BrokerMessage m;
  m.type = BrokerType::kCreateLobby;
  m.lobbyType = type;
  m.limit = maxMembers > static_cast<int32_t>(kMaxLobbyMembers) ? static_cast<int32_t>(kMaxLobbyMembers) : maxMembers;
  return StartCall(m);
}

uint64_t LobbyClient::JoinLobby(uint64_t lobbyId, const std::string& password) {
  if (!IsLobby(lobbyId) || password.size() > kMaxLobbyValue) return 0;
  BrokerMessage m;
  m.type = BrokerType::kJoinLobby;
  m.lobby = lobbyId;
  m.password = password;
  return StartCall(m);
}

void LobbyClient::LeaveLobby(uint64_t lobbyId) {
  auto it = std::find(joined_.begin(), joined_.end(), lobbyId);
  if (it == joined_.end()) return;
  joined_.erase(it);
  lobbies_.erase(lobbyId);
  writes_.erase(
      std::remove_if(writes_.begin(), writes_.end(), [&](const Waiting& w) { return w.message.lobby == lobbyId; }),
      writes_.end());
  BrokerMessage m;
  m.type = BrokerType::kLeaveLobby;
  m.user = userId_;
  m.lobby = lobbyId;
  // Sent again with the writes until the broker says this user is out.
  const uint64_t now = os::NowMilliseconds();
  writes_.push_back(Waiting{m, now, now, 1});
  Send(m);
}

bool LobbyClient::SetRichPresence(const std::string& key, const std::string& value) {
  if (key.empty() || key.size() > kMaxPresenceKey || value.size() > kMaxPresenceValue) return false;
  BrokerMessage m;
  m.type = BrokerType::kSetPresence;
  m.user = userId_;
  m.key = key;
  m.text = value;
  Send(m);
  return true;
}

bool LobbyClient::SetLobbyData(uint64_t lobbyId, const char* key, const char* value) {
  if (key == nullptr || value == nullptr || !IsOwnerOf(lobbyId)) return false;
  BrokerMessage m;
  m.type = BrokerType::kSetLobbyData;
  m.user = userId_;
  m.lobby = lobbyId;
  m.key = key;
  m.text = value;
  if (!FitsLobbyPair(m.key, m.text)) return false;
  LobbySnapshot& l = lobbies_[lobbyId];
  bool found = false;
  for (auto& pair : l.data) {
    if (pair.first == m.key) {
      pair.second = m.text;
      found = true;
    }
  }
  if (!found) {
    if (l.data.size() >= kMaxLobbyPairs) return false;
    l.data.emplace_back(m.key, m.text);
  }
  Publish(m);
  return true;
}

std::string LobbyClient::GetLobbyData(uint64_t lobbyId, const char* key) const {
  auto it = lobbies_.find(lobbyId);
  if (key == nullptr || it == lobbies_.end()) return {};
  const std::string* value = it->second.Find(key);
  return value != nullptr ? *value : std::string();
}

int32_t LobbyClient::GetLobbyDataCount(uint64_t lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? 0 : static_cast<int32_t>(it->second.data.size());
}

bool LobbyClient::GetLobbyDataByIndex(uint64_t lobbyId, int32_t index, char* key, int32_t keySize, char* value,
                                      int32_t valueSize) const {
  auto it = lobbies_.find(lobbyId);
  if (it == lobbies_.end() || index < 0 || index >= static_cast<int32_t>(it->second.data.size())) return false;
  const auto& pair = it->second.data[static_cast<size_t>(index)];
  auto copy = [](const std::string& from, char* to, int32_t size) {
    if (to == nullptr || size <= 0) return;
    const size_t n = std::min(from.size(), static_cast<size_t>(size - 1));
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
  };
  copy(pair.first, key, keySize);
  copy(pair.second, value, valueSize);
  return true;
}

bool LobbyClient::SetLobbyMemberLimit(uint64_t lobbyId, int32_t limit) {
  if (limit < 1 || !IsOwnerOf(lobbyId)) return false;
  BrokerMessage m;
  m.type = BrokerType::kSetLobbySetting;
  m.user = userId_;
  m.lobby = lobbyId;
  m.setting = kLobbySettingLimit;
  m.value = static_cast<uint64_t>(limit);
  lobbies_[lobbyId].limit = static_cast<uint16_t>(std::min<uint64_t>(m.value, kMaxLobbyMembers));
  Publish(m);
  return true;
}

int32_t LobbyClient::GetLobbyMemberLimit(uint64_t lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? 0 : it->second.limit;
}

bool LobbyClient::SetLobbyType(uint64_t lobbyId, int32_t type) {
  if (type < kLobbyPrivate || type > kLobbyInvisible || !IsOwnerOf(lobbyId)) return false;
  BrokerMessage m;
  m.type = BrokerType::kSetLobbySetting;
  m.user = userId_;
  m.lobby = lobbyId;
  m.setting = kLobbySettingType;
  m.value = static_cast<uint64_t>(type);
  lobbies_[lobbyId].type = static_cast<uint8_t>(type);
  Publish(m);
  return true;
}

bool LobbyClient::SetLobbyJoinable(uint64_t lobbyId, bool joinable) {
  if (!IsOwnerOf(lobbyId)) return false;
  BrokerMessage m;
  m.type = BrokerType::kSetLobbySetting;
  m.user = userId_;
  m.lobby = lobbyId;
  m.setting = kLobbySettingJoinable;
  m.value = joinable ? 1 : 0;
  lobbies_[lobbyId].joinable = joinable ? 1 : 0;
  Publish(m);
  return true;
}

uint64_t LobbyClient::GetLobbyOwner(uint64_t lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? 0 : it->second.owner;
}

bool LobbyClient::SetLobbyOwner(uint64_t lobbyId, uint64_t userId) {
  if (!IsOwnerOf(lobbyId)) return false;
  LobbySnapshot& l = lobbies_[lobbyId];
  if (std::find(l.members.begin(), l.members.end(), userId) == l.members.end()) return false;
  if (userId == userId_) return true;
  BrokerMessage m;
  m.type = BrokerType::kSetLobbySetting;
  m.user = userId_;
  m.lobby = lobbyId;
  m.setting = kLobbySettingOwner;
  m.value = userId;
  l.owner = userId;
  Publish(m);
  return true;
}

int32_t LobbyClient::GetNumLobbyMembers(uint64_t lobbyId) const {
  auto it = lobbies_.find(lobbyId);
  return it == lobbies_.end() ? 0 : static_cast<int32_t>(it->second.members.size());
}

uint64_t LobbyClient::GetLobbyMemberByIndex(uint64_t lobbyId, int32_t index) const {
  auto it = lobbies_.find(lobbyId);
  if (it == lobbies_.end() || index < 0 || index >= static_cast<int32_t>(it->second.members.size())) return 0;
  return it->second.members[static_cast<size_t>(index)];
}

void LobbyClient::AddRequestLobbyListResultCountFilter(int32_t count) {
  resultCount_ = count < 1 ? 1 : count > kDefaultLobbyResults ? kDefaultLobbyResults : count;
}

void LobbyClient::AddRequestLobbyListDistanceFilter(int32_t distance) {
  if (distance >= kLobbyDistanceClose && distance <= kLobbyDistanceWorldwide) distance_ = distance;
}

void LobbyClient::AddRequestLobbyListNumericalFilter(const char* key, int32_t value, int32_t comparison) {
  if (key == nullptr || key[0] == '\0' || std::strlen(key) > kMaxLobbyKey || comparison < kLobbyAtMost ||
      comparison > kLobbyNotEqual || filters_.size() >= kMaxLobbyFilters)
    return;
  filters_.push_back({key, value, comparison});
}

uint64_t LobbyClient::RequestLobbyList() {
  BrokerMessage m;
  m.type = BrokerType::kRequestLobbyList;
  m.limit = resultCount_;
  m.distance = distance_;
  m.filters = std::move(filters_);
  filters_.clear();
  resultCount_ = kDefaultLobbyResults;
  distance_ = kLobbyDistanceDefault;
  return StartCall(m);
}

uint64_t LobbyClient::GetLobbyByIndex(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(listed_.size())) return 0;
  return listed_[static_cast<size_t>(index)];
}

void LobbyClient::RequestLobbyData(uint64_t lobbyId) {
  if (!IsLobby(lobbyId)) {
    Notice notice;
    notice.kind = NoticeKind::kLobbyDataUpdated;
    notice.lobbyId = lobbyId;
    Post(notice);
    return;
  }
  BrokerMessage m;
  m.type = BrokerType::kRequestLobbyData;
  m.user = userId_;
  m.lobby = lobbyId;
  const uint64_t now = os::NowMilliseconds();
  auto it = reads_.find(lobbyId);
  if (it != reads_.end()) {
    ++it->second.asked;
  } else {
    if (reads_.size() >= 256) return;
    reads_[lobbyId] = Waiting{m, now, now, 1};
  }
  Send(m);
}

bool LobbyClient::GetLobbySnapshot(uint64_t lobbyId, LobbySnapshot* out) const {
  auto it = lobbies_.find(lobbyId);
  if (it == lobbies_.end()) return false;
  if (out != nullptr) *out = it->second;
  return true;
}

bool LobbyClient::GetFriendLobby(uint64_t friendId, uint64_t* lobbyId) const {
  for (const auto& [id, l] : lobbies_) {
    if (std::find(l.members.begin(), l.members.end(), friendId) == l.members.end()) continue;
    if (lobbyId != nullptr) *lobbyId = id;
    return true;
  }
  return false;
}

void LobbyClient::Handle(const BrokerMessage& m) {
  // Answers of calls this client made (and has not given up on).
  auto answered = [&]() {
    auto it = calls_.find(m.call);
    if (it == calls_.end()) return false;
    calls_.erase(it);
    return true;
  };
  switch (m.type) {
    case BrokerType::kLobbyCreated: {
      if (!answered()) break;
      LobbyCreatedResult result;
      result.result = m.result;
      result.lobby = m.result == kResultOk ? m.lobby : 0;
      if (result.lobby != 0) {
        LobbySnapshot l;
        l.lobby = m.lobby;
        l.owner = userId_;
        l.members.push_back(userId_);
        if (lobbies_.count(m.lobby) == 0) Remember(l, true);
        if (std::find(joined_.begin(), joined_.end(), m.lobby) == joined_.end()) joined_.push_back(m.lobby);
      }
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
    case BrokerType::kLobbyEntered: {
      if (!answered()) break;
      LobbyEnterResult result;
      result.lobby = m.lobby;
      result.response = static_cast<uint32_t>(m.result);
      if (result.response == kLobbyEnterSuccess) Remember(m.snapshot, true);
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
    case BrokerType::kLobbyState: {
      // Only the lobbies this user is in follow the broker's changes.
      if (std::find(joined_.begin(), joined_.end(), m.lobby) == joined_.end()) break;
      LobbySnapshot shown = m.snapshot;
      Overlay(shown);
      FollowMembers(m.lobby, shown.members);
      Remember(shown, true);
      break;
    }
    case BrokerType::kMemberChange: {
      if (m.target == userId_ && m.result == static_cast<int32_t>(kMemberLeft)) {
        // The broker's word on this user's own leave.
        auto leave = std::find_if(writes_.begin(), writes_.end(), [&](const Waiting& w) {
          return w.message.type == BrokerType::kLeaveLobby && w.message.lobby == m.lobby;
        });
        if (leave != writes_.end()) {
          writes_.erase(leave);
          break;
        }
      }
      if (std::find(joined_.begin(), joined_.end(), m.lobby) == joined_.end()) break;
      if (m.target != userId_) {
        // Told already (by a lobby state that came first): nothing changed.
        auto known = lobbies_.find(m.lobby);
        if (known != lobbies_.end()) {
          std::vector<uint64_t>& members = known->second.members;
          auto at = std::find(members.begin(), members.end(), m.target);
          const uint32_t change = static_cast<uint32_t>(m.result);
          const bool entered = (change & kMemberEntered) != 0;
          const bool gone = (change & (kMemberLeft | kMemberDisconnected | kMemberKicked | kMemberBanned)) != 0;
          if ((entered && at != members.end()) || (gone && at == members.end())) break;
          if (entered)
            members.push_back(m.target);
          else if (gone)
            members.erase(at);
        }
      }
      PostMemberChange(m.lobby, m.target, m.value, static_cast<uint32_t>(m.result));
      break;
    }
    case BrokerType::kLobbyList: {
      if (!answered()) break;
      listed_.clear();
      for (const LobbySnapshot& l : m.lobbies) {
        // A lobby this user is in keeps what its own updates say.
        if (std::find(joined_.begin(), joined_.end(), l.lobby) == joined_.end()) Remember(l, false);
        listed_.push_back(l.lobby);
      }
      LobbyListResult result;
      result.count = static_cast<uint32_t>(listed_.size());
      CompleteCall(m.call, &result, sizeof result, false);
      break;
    }
    case BrokerType::kLobbyData: {
      // Sent again after a loss, a request may be answered twice: each time
      // it was asked is told once.
      auto read = reads_.find(m.lobby);
      if (read == reads_.end()) break;
      const uint32_t asked = read->second.asked;
      reads_.erase(read);
      if (m.result != 0 && std::find(joined_.begin(), joined_.end(), m.lobby) == joined_.end())
        Remember(m.snapshot, false);
      Notice notice;
      notice.kind = NoticeKind::kLobbyDataUpdated;
      notice.lobbyId = m.lobby;
      notice.success = m.result != 0 ? 1 : 0;
      for (uint32_t i = 0; i < asked; ++i) Post(notice);
      break;
    }
    case BrokerType::kWelcome: {
      const bool first = token_ == 0;
      token_ = m.token;
      // A new session the broker held nothing for: it restarted or forgot
      // this user, and the lobbies this user was in are gone.
      if (!first && m.found == 0 && !joined_.empty()) LoseLobbies();
      std::vector<BrokerMessage> held;
      held.swap(heldBroker_);
      for (const BrokerMessage& message : held) Send(message);
      connected_ = true;
      lastWelcomeAt_ = os::NowMilliseconds();
      // The held requests went out just now.
      if (!held.empty()) {
        for (auto& [call, w] : calls_) w.sentAt = lastWelcomeAt_;
        for (auto& [lobby, w] : reads_) w.sentAt = lastWelcomeAt_;
        for (auto& [user, w] : lookups_) w.sentAt = lastWelcomeAt_;
        for (Waiting& w : writes_) w.sentAt = lastWelcomeAt_;
      }
      publicAddress_ = m.address;
      SendHeldBoardRequests(this);
      break;
    }
    case BrokerType::kMatch: {
      auto w = std::find_if(writes_.begin(), writes_.end(), [&](const Waiting& x) {
        return x.message.type == BrokerType::kStartMatch && x.message.call == m.call;
      });
      if (w == writes_.end()) break;
      writes_.erase(w);
      if (m.value != 0) matches_[m.lobby] = m.value;
      NetAddress peer;
      if (m.value != 0 && peers_ != nullptr && m.peerKey.size() == kPeerKeySize &&
          peers_->GetPeerAddress(m.target, &peer))
        peers_->SetPeerAddress(m.target, peer, reinterpret_cast<const uint8_t*>(m.peerKey.data()));
      break;
    }
    case BrokerType::kUserInfo: {
      SetUserInGame(m.target, m.found != 0);
      if (m.found == 0) {
        EndLookup(m.target);
        break;
      }
      lookups_.erase(m.target);
      if (peers_ != nullptr && m.address.port != 0)
        peers_->SetPeerAddress(
            m.target, m.address,
            m.peerKey.size() == kPeerKeySize ? reinterpret_cast<const uint8_t*>(m.peerKey.data()) : nullptr);
      if (GetKnownUserName(m.target) != m.name) {
        SetKnownUserName(m.target, m.name);
        Notice notice;
        notice.kind = NoticeKind::kUserNameChanged;
        notice.friendId = m.target;
        Post(notice);
      }
      break;
    }
    case BrokerType::kChallenge: {
      // The broker heard this session from an address it did not know (this
      // socket's, seen anew): the answer from here moves the session, and
      // the hello the broker did not heed goes again behind it. The answer
      // goes before any welcome: it is what lets the first hello in.
      BrokerMessage answer;
      answer.type = BrokerType::kChallengeAnswer;
      answer.user = userId_;
      answer.value = m.value;
      uint8_t out[kBrokerHeaderSize + 8];
      const size_t n = WriteBrokerMessage(answer, out, sizeof out);
      if (n != 0) SendSealed(out, n);
      Hello();
      break;
    }
    case BrokerType::kInvited: {
      Notice notice;
      notice.kind = NoticeKind::kLobbyJoinRequested;
      notice.lobbyId = m.lobby;
      notice.friendId = m.target;
      Post(notice);
      break;
    }
    default: break;
  }
}

void LobbyClient::Poll() {
  std::vector<uint8_t> buffer(kMaxBrokerDatagram + 1);
  for (int i = 0; i < 256; ++i) {
    NetAddress from;
    const int64_t got = socket_->ReceiveFrom(buffer.data(), buffer.size(), &from);
    if (got < 0) break;
    // Only the broker speaks to this socket.
    if (!(from == broker_) && !(ownBroker_ != nullptr && from == ownBroker_->LocalAddress())) continue;
    if (static_cast<size_t>(got) > kMaxBrokerDatagram) {
      ++drops_[static_cast<int>(BrokerDrop::kBadLength)];
      continue;
    }
    HandleDatagram(buffer.data(), static_cast<size_t>(got));
  }
  const uint64_t now = os::NowMilliseconds();
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (now - it->second.startedAt < it->second.waitsFor) {
      ++it;
      continue;
    }
    CompleteCall(it->first, nullptr, 0, true);
    it = calls_.erase(it);
  }
  for (auto it = reads_.begin(); it != reads_.end();) {
    if (now - it->second.startedAt < kLobbyCallMilliseconds) {
      ++it;
      continue;
    }
    Notice notice;
    notice.kind = NoticeKind::kLobbyDataUpdated;
    notice.lobbyId = it->first;
    for (uint32_t i = 0; i < it->second.asked; ++i) Post(notice);
    it = reads_.erase(it);
  }
  std::vector<uint64_t> unanswered;
  for (const auto& [user, w] : lookups_)
    if (now - w.startedAt >= kLobbyCallMilliseconds) unanswered.push_back(user);
  for (uint64_t user : unanswered) EndLookup(user);
  writes_.erase(std::remove_if(writes_.begin(), writes_.end(),
                               [&](const Waiting& w) { return now - w.startedAt >= kBrokerForgetMilliseconds; }),
                writes_.end());
  Resend(now);
  if (connected_ && now - lastWelcomeAt_ >= kBrokerForgetMilliseconds) {
    // No welcome for a while: look for the broker again from the next hello
    // on, in a new session. The lobbies stay until its welcome says whether
    // it still holds this user: a machine that stalled or a link that held
    // the welcomes back missed answers of a broker that heard its hellos.
    connected_ = false;
    triedOwnBroker_ = false;
    firstHelloAt_ = now != 0 ? now : 1;
    session_ = 0;
    haveEphemeral_ = false;
  }
  // Nobody answered for good: the lobbies are gone.
  if (!connected_ && !joined_.empty() && now - lastWelcomeAt_ >= kBrokerLostMilliseconds) LoseLobbies();
  // A session being opened sends its open again while it is not answered;
  // one not in for a few seconds starts over with a fresh key (whoever
  // read the last one off the wire cannot hold it up).
  if (session_ == 0 && haveEphemeral_ && now - openStartedAt_ >= kOpenFreshMilliseconds)
    StartOpen();
  else if (session_ == 0 && haveEphemeral_ && now - lastOpenAt_ >= kBrokerResendMilliseconds)
    SendOpen();
  if (!connected_ && autostart_ && !triedOwnBroker_ && now - firstHelloAt_ >= kBrokerAnswerMilliseconds) {
    // Nobody answered: serve the broker here when its address is this
    // machine's loopback.
    triedOwnBroker_ = true;
    if (broker_.host == 0x7F000001u) {
      auto own = std::make_unique<LobbyBroker>();
      std::string error;
      if (own->Open(broker_, error)) {
        std::string keyError;
        if (!own->OpenKey(OwnBrokerKeyFile(), keyError))
          std::fprintf(stderr, "gameservice: %s; the broker served here keeps its key in memory only\n",
                       keyError.c_str());
        own->OpenBoards(DefaultBoardFile());
        own->SetBoardNames(GetGameBoards());
        if (own->StartThread()) ownBroker_ = std::move(own);
      }
      // A refused bind: another process serves it by now.
    }
    Hello();
  }
  if (now - lastHelloAt_ >= kBrokerHelloMilliseconds) Hello();
  KeepBoardClock(this);
  ReportRefusals(now);
  if (connected_ && now - lastLookupAt_ >= kBrokerHelloMilliseconds) {
    lastLookupAt_ = now;
    for (uint64_t id : GetFriendIds()) Lookup(id);
  }
}

// ---------------------------------------------------------------------------

namespace {
std::atomic<LobbyClient*> g_lobbyOverride{nullptr};
std::atomic<LobbyClient*> g_lobbyOwn{nullptr};
}  // namespace

void SetOwnLobbyClient(LobbyClient* client) { g_lobbyOwn.store(client); }

LobbyClient* GetLobbyClient() {
  LobbyClient* client = g_lobbyOverride.load();
  return client != nullptr ? client : g_lobbyOwn.load();
}

void SetLobbyClient(LobbyClient* client) { g_lobbyOverride.store(client); }

LobbyClient* GetLobbyClientOverride() { return g_lobbyOverride.load(); }

void RequestUserInformation(uint64_t userId) {
  if (LobbyClient* client = GetLobbyClient()) client->Lookup(userId);
}

bool LobbyClient::HasInvited(uint64_t friendId, uint64_t lobbyId) const {
  return std::find(invitesSent_.begin(), invitesSent_.end(), std::make_pair(friendId, lobbyId)) != invitesSent_.end();
}

bool HasInvitedToLobby(uint64_t friendId, uint64_t lobbyId) {
  LobbyClient* client = GetLobbyClient();
  return client != nullptr && client->HasInvited(friendId, lobbyId);
}

bool InviteUserToLobby(uint64_t friendId, uint64_t lobbyId) {
  LobbyClient* client = GetLobbyClient();
  if (client == nullptr) return false;
  client->Invite(friendId, lobbyId);
  return true;
}

uint64_t CreateLobby(int32_t type, int32_t maxMembers) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->CreateLobby(type, maxMembers) : 0;
}
uint64_t JoinLobby(uint64_t lobbyId, const std::string& password) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->JoinLobby(lobbyId, password) : 0;
}
void LeaveLobby(uint64_t lobbyId) {
  if (LobbyClient* c = GetLobbyClient()) c->LeaveLobby(lobbyId);
}
bool SetLobbyData(uint64_t lobbyId, const char* key, const char* value) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->SetLobbyData(lobbyId, key, value);
}
std::string GetLobbyData(uint64_t lobbyId, const char* key) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyData(lobbyId, key) : std::string();
}
int32_t GetLobbyDataCount(uint64_t lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyDataCount(lobbyId) : 0;
}
bool GetLobbyDataByIndex(uint64_t lobbyId, int32_t index, char* key, int32_t keySize, char* value, int32_t valueSize) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->GetLobbyDataByIndex(lobbyId, index, key, keySize, value, valueSize);
}
bool SetLobbyMemberLimit(uint64_t lobbyId, int32_t limit) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->SetLobbyMemberLimit(lobbyId, limit);
}
int32_t GetLobbyMemberLimit(uint64_t lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyMemberLimit(lobbyId) : 0;
}
bool SetLobbyType(uint64_t lobbyId, int32_t type) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->SetLobbyType(lobbyId, type);
}
bool SetLobbyJoinable(uint64_t lobbyId, bool joinable) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->SetLobbyJoinable(lobbyId, joinable);
}
uint64_t GetLobbyOwner(uint64_t lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyOwner(lobbyId) : 0;
}
bool SetLobbyOwner(uint64_t lobbyId, uint64_t userId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->SetLobbyOwner(lobbyId, userId);
}
int32_t GetNumLobbyMembers(uint64_t lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetNumLobbyMembers(lobbyId) : 0;
}
uint64_t GetLobbyMemberByIndex(uint64_t lobbyId, int32_t index) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyMemberByIndex(lobbyId, index) : 0;
}
void AddRequestLobbyListResultCountFilter(int32_t count) {
  if (LobbyClient* c = GetLobbyClient()) c->AddRequestLobbyListResultCountFilter(count);
}
void AddRequestLobbyListDistanceFilter(int32_t distance) {
  if (LobbyClient* c = GetLobbyClient()) c->AddRequestLobbyListDistanceFilter(distance);
}
void AddRequestLobbyListNumericalFilter(const char* key, int32_t value, int32_t comparison) {
  if (LobbyClient* c = GetLobbyClient()) c->AddRequestLobbyListNumericalFilter(key, value, comparison);
}
uint64_t RequestLobbyList() {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->RequestLobbyList() : 0;
}
uint64_t GetLobbyByIndex(int32_t index) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetLobbyByIndex(index) : 0;
}
bool GetFriendLobby(uint64_t friendId, uint64_t* lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr && c->GetFriendLobby(friendId, lobbyId);
}
void StartLobbyMatch(uint64_t lobbyId) {
  if (LobbyClient* c = GetLobbyClient()) c->StartMatch(lobbyId);
}
uint64_t GetLobbyMatch(uint64_t lobbyId) {
  LobbyClient* c = GetLobbyClient();
  return c != nullptr ? c->GetMatch(lobbyId) : 0;
}
void RequestLobbyData(uint64_t lobbyId) {
  if (LobbyClient* c = GetLobbyClient()) {
    c->RequestLobbyData(lobbyId);
    return;
  }
  Notice notice;
  notice.kind = NoticeKind::kLobbyDataUpdated;
  notice.lobbyId = lobbyId;
  PostNotice(notice);
}

}  // namespace platform::gameservice
