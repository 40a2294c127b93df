// The lobby broker and its client: who plays, at which address, under which
// name, and the invitations between friends.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "gameservice/gameservice.h"
#include "os/os.h"

namespace platform::gameservice {
namespace {

void BrokerPut16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void BrokerPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void BrokerPut64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t BrokerGet16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t BrokerGet32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
uint64_t BrokerGet64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

bool IsUser(uint64_t id) { return IsValidId(id) && IdAccountType(id) == kAccountUser; }

constexpr size_t kBrokerMaxMessage = kBrokerHeaderSize + 8 + 1 + 4 + 2 + 1 + kMaxUserName;

}  // namespace

bool ParseBrokerMessage(const uint8_t* bytes, size_t size, BrokerMessage& out, BrokerDrop& reason) {
  if (bytes == nullptr || size < kBrokerHeaderSize) {
    reason = BrokerDrop::kTruncated;
    return false;
  }
  if (BrokerGet32(bytes) != kBrokerMagic) {
    reason = BrokerDrop::kBadMagic;
    return false;
  }
  if (BrokerGet16(bytes + 4) != kBrokerVersion) {
    reason = BrokerDrop::kBadVersion;
    return false;
  }
  const uint16_t type = BrokerGet16(bytes + 6);
  if (type < static_cast<uint16_t>(BrokerType::kHello) || type > static_cast<uint16_t>(BrokerType::kInvited)) {
    reason = BrokerDrop::kUnknownType;
    return false;
  }
  out = BrokerMessage{};
  out.type = static_cast<BrokerType>(type);
  out.user = BrokerGet64(bytes + 8);
  const uint8_t* body = bytes + kBrokerHeaderSize;
  const size_t left = size - kBrokerHeaderSize;
  // The fixed part of each body, then an optional name.
  size_t fixed = 0;
  size_t nameAt = 0;
  switch (out.type) {
    case BrokerType::kHello: fixed = 3, nameAt = 2; break;
    case BrokerType::kWelcome: fixed = 6; break;
    case BrokerType::kLookup: fixed = 8; break;
    case BrokerType::kUserInfo: fixed = 16, nameAt = 15; break;
    case BrokerType::kInvite:
    case BrokerType::kInvited: fixed = 16; break;
  }
  if (left < fixed) {
    reason = BrokerDrop::kTruncated;
    return false;
  }
  size_t expected = fixed;
  if (nameAt != 0) {
    const size_t nameLength = body[nameAt];
    if (nameLength > kMaxUserName) {
      reason = BrokerDrop::kBadLength;
      return false;
    }
    expected += nameLength;
  }
  if (left != expected) {
    reason = BrokerDrop::kBadLength;
    return false;
  }
  switch (out.type) {
    case BrokerType::kHello:
      out.address.port = BrokerGet16(body);
      out.name.assign(reinterpret_cast<const char*>(body + 3), body[2]);
      break;
    case BrokerType::kWelcome:
      out.address.host = BrokerGet32(body);
      out.address.port = BrokerGet16(body + 4);
      break;
    case BrokerType::kLookup: out.target = BrokerGet64(body); break;
    case BrokerType::kUserInfo:
      out.target = BrokerGet64(body);
      out.found = body[8] != 0 ? 1 : 0;
      out.address.host = BrokerGet32(body + 9);
      out.address.port = BrokerGet16(body + 13);
      out.name.assign(reinterpret_cast<const char*>(body + 16), body[15]);
      break;
    case BrokerType::kInvite:
    case BrokerType::kInvited:
      out.target = BrokerGet64(body);
      out.lobby = BrokerGet64(body + 8);
      break;
  }
  if (!IsUser(out.user) ||
      (out.type != BrokerType::kWelcome && out.type != BrokerType::kHello && !IsUser(out.target))) {
    reason = BrokerDrop::kInvalidUser;
    return false;
  }
  return true;
}

size_t WriteBrokerMessage(const BrokerMessage& m, uint8_t* out, size_t capacity) {
  if (out == nullptr || m.name.size() > kMaxUserName || capacity < kBrokerMaxMessage) return 0;
  BrokerPut32(out, kBrokerMagic);
  BrokerPut16(out + 4, kBrokerVersion);
  BrokerPut16(out + 6, static_cast<uint16_t>(m.type));
  BrokerPut64(out + 8, m.user);
  uint8_t* body = out + kBrokerHeaderSize;
  const uint8_t nameLength = static_cast<uint8_t>(m.name.size());
  switch (m.type) {
    case BrokerType::kHello:
      BrokerPut16(body, m.address.port);
      body[2] = nameLength;
      std::memcpy(body + 3, m.name.data(), nameLength);
      return kBrokerHeaderSize + 3 + nameLength;
    case BrokerType::kWelcome:
      BrokerPut32(body, m.address.host);
      BrokerPut16(body + 4, m.address.port);
      return kBrokerHeaderSize + 6;
    case BrokerType::kLookup: BrokerPut64(body, m.target); return kBrokerHeaderSize + 8;
    case BrokerType::kUserInfo:
      BrokerPut64(body, m.target);
      body[8] = m.found;
      BrokerPut32(body + 9, m.address.host);
      BrokerPut16(body + 13, m.address.port);
      body[15] = nameLength;
      std::memcpy(body + 16, m.name.data(), nameLength);
      return kBrokerHeaderSize + 16 + nameLength;
    case BrokerType::kInvite:
    case BrokerType::kInvited:
      BrokerPut64(body, m.target);
      BrokerPut64(body + 8, m.lobby);
      return kBrokerHeaderSize + 16;
  }
  return 0;
}

// ---------------------------------------------------------------------------

struct LobbyBroker::Impl {
  struct User {
    NetAddress brokerSide;  // where its broker messages come from
    NetAddress peer;        // its peer socket as seen from here
    std::string name;
    uint64_t lastHeard = 0;
  };
  std::unique_ptr<DatagramSocket> socket;
  std::mutex lock;
  std::map<uint64_t, User> users;
  std::atomic<uint64_t> drops[static_cast<int>(BrokerDrop::kCount)] = {};
  os::Thread* thread = nullptr;
  std::atomic<bool> stop{false};

  void Reply(const NetAddress& to, const BrokerMessage& m) {
    uint8_t out[kBrokerMaxMessage];
    const size_t n = WriteBrokerMessage(m, out, sizeof out);
    if (n != 0) socket->SendTo(to, out, n);
  }
  void Handle(const BrokerMessage& m, const NetAddress& from, uint64_t now) {
    if (m.type == BrokerType::kHello) {
      auto it = users.find(m.user);
      if (it == users.end()) {
        if (users.size() >= kMaxUsers) return;
        it = users.emplace(m.user, User{}).first;
      }
      User& u = it->second;
      u.brokerSide = from;
      u.peer = {from.host, m.address.port};
      u.name = m.name;
      u.lastHeard = now;
      BrokerMessage welcome;
      welcome.type = BrokerType::kWelcome;
      welcome.user = m.user;
      welcome.address = u.peer;
      Reply(from, welcome);
      return;
    }
    // Everything else only from a registered user at its own address.
    auto sender = users.find(m.user);
    if (sender == users.end() || !(sender->second.brokerSide == from)) return;
    sender->second.lastHeard = now;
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
      Reply(from, info);
    } else if (m.type == BrokerType::kInvite) {
      auto it = users.find(m.target);
      if (it == users.end()) return;
      BrokerMessage invited;
      invited.type = BrokerType::kInvited;
      invited.user = m.target;
      invited.target = m.user;
      invited.lobby = m.lobby;
      Reply(it->second.brokerSide, invited);
    }
  }
};

LobbyBroker::LobbyBroker(std::unique_ptr<DatagramSocket> socket) : impl_(std::make_unique<Impl>()) {
  impl_->socket = socket != nullptr ? std::move(socket) : CreateUdpSocket();
}

LobbyBroker::~LobbyBroker() { StopThread(); }

bool LobbyBroker::Open(const NetAddress& bind, std::string& error) { return impl_->socket->Bind(bind, error); }

NetAddress LobbyBroker::LocalAddress() const { return impl_->socket->LocalAddress(); }

void LobbyBroker::Poll() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  const uint64_t now = os::NowMilliseconds();
  uint8_t buffer[kBrokerMaxMessage + 1];
  for (int i = 0; i < 1024; ++i) {
    NetAddress from;
    const int64_t got = impl_->socket->ReceiveFrom(buffer, sizeof buffer, &from);
    if (got < 0) break;
    BrokerMessage m;
    BrokerDrop reason = BrokerDrop::kCount;
    if (static_cast<size_t>(got) > sizeof buffer) {
      reason = BrokerDrop::kBadLength;
    } else if (ParseBrokerMessage(buffer, static_cast<size_t>(got), m, reason)) {
      if (m.type == BrokerType::kHello || m.type == BrokerType::kLookup || m.type == BrokerType::kInvite) {
        impl_->Handle(m, from, now);
        continue;
      }
      reason = BrokerDrop::kWrongDirection;
    }
    impl_->drops[static_cast<int>(reason)].fetch_add(1);
  }
  for (auto it = impl_->users.begin(); it != impl_->users.end();)
    it = now - it->second.lastHeard >= kBrokerForgetMilliseconds ? impl_->users.erase(it) : std::next(it);
}

void LobbyBroker::Serve(const std::atomic<bool>* stop) {
  while (stop == nullptr || !stop->load()) {
    impl_->socket->WaitReadable(50);
    Poll();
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
}

bool LobbyClient::Open(std::string& error) {
  // On the broker's own side of the network: loopback for a loopback broker.
  const NetAddress bind{broker_.host == 0x7F000001u ? 0x7F000001u : 0u, 0};
  if (!socket_->Bind(bind, error)) return false;
  Hello();
  return true;
}

void LobbyClient::Send(const BrokerMessage& message) {
  uint8_t out[kBrokerMaxMessage];
  const size_t n = WriteBrokerMessage(message, out, sizeof out);
  if (n != 0) socket_->SendTo(broker_, out, n);
}

void LobbyClient::Hello() {
  BrokerMessage hello;
  hello.type = BrokerType::kHello;
  hello.user = userId_;
  hello.address.port = peers_ != nullptr ? peers_->LocalAddress().port : 0;
  hello.name = name_;
  Send(hello);
  lastHelloAt_ = os::NowMilliseconds();
  if (firstHelloAt_ == 0) firstHelloAt_ = lastHelloAt_ != 0 ? lastHelloAt_ : 1;
}

void LobbyClient::Lookup(uint64_t userId) {
  if (!IsUser(userId)) return;
  const uint64_t now = os::NowMilliseconds();
  auto it = lookedUpAt_.find(userId);
  if (it != lookedUpAt_.end() && now - it->second < 1000) return;
  if (lookedUpAt_.size() >= 1024) lookedUpAt_.clear();
  lookedUpAt_[userId] = now;
  BrokerMessage lookup;
  lookup.type = BrokerType::kLookup;
  lookup.user = userId_;
  lookup.target = userId;
  Send(lookup);
}

void LobbyClient::Invite(uint64_t friendId, uint64_t lobbyId) {
  if (!IsUser(friendId)) return;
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

void LobbyClient::Handle(const BrokerMessage& m) {
  switch (m.type) {
    case BrokerType::kWelcome:
      connected_ = true;
      lastWelcomeAt_ = os::NowMilliseconds();
      publicAddress_ = m.address;
      break;
    case BrokerType::kUserInfo: {
      SetUserInGame(m.target, m.found != 0);
      if (m.found == 0) break;
      if (peers_ != nullptr && m.address.port != 0) peers_->SetPeerAddress(m.target, m.address);
      if (GetKnownUserName(m.target) != m.name) {
        SetKnownUserName(m.target, m.name);
        Notice notice;
        notice.kind = NoticeKind::kUserNameChanged;
        notice.friendId = m.target;
        PostNotice(notice);
      }
      break;
    }
    case BrokerType::kInvited: {
      Notice notice;
      notice.kind = NoticeKind::kLobbyJoinRequested;
      notice.lobbyId = m.lobby;
      notice.friendId = m.target;
      PostNotice(notice);
      break;
    }
    default: break;
  }
}

void LobbyClient::Poll() {
  uint8_t buffer[kBrokerMaxMessage + 1];
  for (int i = 0; i < 256; ++i) {
    NetAddress from;
    const int64_t got = socket_->ReceiveFrom(buffer, sizeof buffer, &from);
    if (got < 0) break;
    // Only the broker speaks to this socket.
    if (!(from == broker_) && !(ownBroker_ != nullptr && from == ownBroker_->LocalAddress())) continue;
    BrokerMessage m;
    BrokerDrop reason = BrokerDrop::kCount;
    if (static_cast<size_t>(got) > sizeof buffer) {
      reason = BrokerDrop::kBadLength;
    } else if (ParseBrokerMessage(buffer, static_cast<size_t>(got), m, reason)) {
      if (m.user == userId_ &&
          (m.type == BrokerType::kWelcome || m.type == BrokerType::kUserInfo || m.type == BrokerType::kInvited)) {
        Handle(m);
        continue;
      }
      reason = BrokerDrop::kWrongDirection;
    }
    ++drops_[static_cast<int>(reason)];
  }
  const uint64_t now = os::NowMilliseconds();
  if (connected_ && now - lastWelcomeAt_ >= kBrokerForgetMilliseconds) {
    // The broker went away: look for one again from the next hello on.
    connected_ = false;
    triedOwnBroker_ = false;
    firstHelloAt_ = now != 0 ? now : 1;
  }
  if (!connected_ && autostart_ && !triedOwnBroker_ && now - firstHelloAt_ >= kBrokerAnswerMilliseconds) {
    // Nobody answered: serve the broker here when its address is this
    // machine's loopback.
    triedOwnBroker_ = true;
    if (broker_.host == 0x7F000001u) {
      auto own = std::make_unique<LobbyBroker>();
      std::string error;
      if (own->Open(broker_, error)) {
        if (own->StartThread()) ownBroker_ = std::move(own);
      }
      // A refused bind: another process serves it by now.
    }
    Hello();
  }
  if (now - lastHelloAt_ >= kBrokerHelloMilliseconds) Hello();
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

void RequestUserInformation(uint64_t userId) {
  if (LobbyClient* client = GetLobbyClient()) client->Lookup(userId);
}

bool InviteUserToLobby(uint64_t friendId, uint64_t lobbyId) {
  LobbyClient* client = GetLobbyClient();
  if (client == nullptr) return false;
  client->Invite(friendId, lobbyId);
  return true;
}

}  // namespace platform::gameservice
