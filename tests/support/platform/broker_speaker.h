#pragma once
// A test's own end of the broker's sealed channel, written from the wire
// format alone: one socket (one address) that opens sessions, says hellos
// and sends any message sealed, as a player or a forger would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "gameservice/gameservice_seal.h"
#include "gameservice/gameservice_wire.h"

namespace broker_speaker {

namespace gs = platform::gameservice;
namespace seal = platform::gameservice::seal;
namespace wire = platform::gameservice::wire;

struct Session {
  uint64_t id = 0;
  uint8_t toBroker[32] = {};
  uint8_t toClient[32] = {};
  uint64_t sent = 0;
  uint8_t resetToken[16] = {};  // sealed in the accept
};

// The sizes of the sealed channel's outer datagrams.
constexpr size_t kOpenBytes = 55, kAcceptBytes = 111, kResetBytes = 31;

class Speaker {
 public:
  Speaker(const gs::NetAddress& broker, const uint8_t* brokerKey, uint32_t host = 0x7F000001u)
      : broker_(broker), socket_(gs::CreateUdpSocket()) {
    std::memcpy(key_, brokerKey, 32);
    std::string error;
    EXPECT_TRUE(socket_->Bind({host, 0}, error)) << error;
  }
  gs::NetAddress Address() const { return socket_->LocalAddress(); }
  void SendDatagram(const std::vector<uint8_t>& bytes) { socket_->SendTo(broker_, bytes.data(), bytes.size()); }
  // The next datagram from the broker (empty when none came within wait).
  std::vector<uint8_t> Next(gs::LobbyBroker& b, uint32_t wait = 2000) {
    b.Poll();
    std::vector<uint8_t> in(gs::kMaxBrokerDatagram);
    if (!socket_->WaitReadable(wait)) return {};
    const int64_t got = socket_->ReceiveFrom(in.data(), in.size(), nullptr);
    if (got <= 0) return {};
    in.resize(static_cast<size_t>(got));
    return in;
  }
  static std::vector<uint8_t> Outer(uint8_t kind, size_t size) {
    std::vector<uint8_t> out(size);
    wire::Put32(out.data(), gs::kBrokerMagic);
    wire::Put16(out.data() + 4, gs::kBrokerVersion);
    out[6] = kind;
    return out;
  }
  // Runs open, cookie, open, accept: a session (id 0 when it failed). Each
  // answer is waited for up to `wait` milliseconds.
  Session Open(gs::LobbyBroker& b, uint32_t wait = 2000) {
    Session s;
    seal::KeyPair eph;
    EXPECT_TRUE(seal::MakeKeyPair(eph));
    std::vector<uint8_t> open = Outer(1, kOpenBytes);
    std::memcpy(open.data() + 7, eph.open, 32);
    SendDatagram(open);
    std::vector<uint8_t> cookie = Next(b, wait);
    if (cookie.size() != kOpenBytes || cookie[6] != 2) return s;
    std::memcpy(open.data() + 39, cookie.data() + 39, 16);
    SendDatagram(open);
    std::vector<uint8_t> accept = Next(b, wait);
    if (accept.size() != kAcceptBytes || accept[6] != 3) return s;
    uint8_t dh1[32], dh2[32], input[64], salt[96], keys[64];
    EXPECT_TRUE(seal::Agree(eph.secret, key_, dh1));
    EXPECT_TRUE(seal::Agree(eph.secret, accept.data() + 39, dh2));
    std::memcpy(input, dh1, 32);
    std::memcpy(input + 32, dh2, 32);
    std::memcpy(salt, eph.open, 32);
    std::memcpy(salt + 32, accept.data() + 39, 32);
    std::memcpy(salt + 64, key_, 32);
    EXPECT_TRUE(seal::Derive(salt, sizeof salt, input, sizeof input, "qel broker session", keys, sizeof keys));
    std::memcpy(s.toBroker, keys, 32);
    std::memcpy(s.toClient, keys + 32, 32);
    EXPECT_TRUE(seal::Open(s.toClient, 0, accept.data(), 79, accept.data() + 79, 32, s.resetToken))
        << "the broker's key";
    s.id = wire::Get64(accept.data() + 71);
    return s;
  }
  std::vector<uint8_t> Sealed(Session& s, const std::vector<uint8_t>& text) {
    std::vector<uint8_t> out = Outer(4, 23 + text.size() + 16);
    wire::Put64(out.data() + 7, s.id);
    wire::Put64(out.data() + 15, ++s.sent);
    EXPECT_TRUE(seal::Seal(s.toBroker, s.sent, out.data(), 23, text.data(), text.size(), out.data() + 23));
    return out;
  }
  void Send(Session& s, const gs::BrokerMessage& m) {
    std::vector<uint8_t> text(gs::kMaxBrokerDatagram);
    text.resize(gs::WriteBrokerMessage(m, text.data(), text.size()));
    ASSERT_FALSE(text.empty());
    SendDatagram(Sealed(s, text));
  }
  void SendBoard(Session& s, const gs::BoardMessage& m) {
    std::vector<uint8_t> text(gs::kMaxBrokerDatagram);
    text.resize(gs::WriteBoardMessage(m, text.data(), text.size()));
    ASSERT_FALSE(text.empty());
    SendDatagram(Sealed(s, text));
  }
  // The next datagram from the broker, without waiting (empty for none).
  std::vector<uint8_t> TryNext() {
    std::vector<uint8_t> in(gs::kMaxBrokerDatagram);
    const int64_t got = socket_->ReceiveFrom(in.data(), in.size(), nullptr);
    if (got <= 0) return {};
    in.resize(static_cast<size_t>(got));
    return in;
  }
  bool WaitReadable(uint32_t wait) { return socket_->WaitReadable(wait); }
  // The text of a sealed datagram of the session (empty for any other).
  static std::vector<uint8_t> OpenText(const Session& s, const std::vector<uint8_t>& in) {
    if (in.size() < 39 || in[6] != 4 || wire::Get64(in.data() + 7) != s.id) return {};
    std::vector<uint8_t> text(in.size() - 39 + 1);
    if (!seal::Open(s.toClient, wire::Get64(in.data() + 15), in.data(), 23, in.data() + 23, in.size() - 23,
                    text.data()))
      return {};
    text.resize(in.size() - 39);
    return text;
  }
  // The opened text of the next sealed datagram of the session (empty for
  // none).
  std::vector<uint8_t> Receive(gs::LobbyBroker& b, Session& s, uint32_t wait = 2000) {
    for (int i = 0; i < 8; ++i) {
      std::vector<uint8_t> in = Next(b, wait);
      if (in.empty()) return {};
      std::vector<uint8_t> text = OpenText(s, in);
      if (!text.empty()) return text;
    }
    return {};
  }
  gs::BrokerMessage ReceiveMessage(gs::LobbyBroker& b, Session& s, uint32_t wait = 2000) {
    gs::BrokerMessage m;
    m.type = static_cast<gs::BrokerType>(0);
    const std::vector<uint8_t> text = Receive(b, s, wait);
    gs::BrokerDrop why;
    if (text.empty() || !gs::ParseBrokerMessage(text.data(), text.size(), m, why))
      m.type = static_cast<gs::BrokerType>(0);
    return m;
  }
  gs::BrokerMessage Hello(gs::LobbyBroker& b, Session& s, uint64_t user, uint64_t token = 0, uint32_t wait = 2000) {
    gs::BrokerMessage hello;
    hello.type = gs::BrokerType::kHello;
    hello.user = user;
    hello.token = token;
    hello.address.port = 4000;
    hello.name = "Mallory";
    Send(s, hello);
    return ReceiveMessage(b, s, wait);
  }

 private:
  gs::NetAddress broker_;
  uint8_t key_[32];
  std::unique_ptr<gs::DatagramSocket> socket_;
};

// The broker's side of the sealed channel, for tests whose scripted socket
// plays the broker: it answers a client's opening (cookie, then accept) and
// opens and seals the session's messages, from the wire format alone.
class BrokerEnd {
 public:
  BrokerEnd() { EXPECT_TRUE(seal::MakeKeyPair(identity_)); }
  // The public key a client of this broker is given.
  const uint8_t* Key() const { return identity_.open; }
  bool IsOpen() const { return id_ != 0; }
  // The answer to a datagram of the client's opening (empty for any other).
  std::vector<uint8_t> AnswerOpening(const std::vector<uint8_t>& in) {
    if (in.size() != kOpenBytes || in[6] != 1) return {};
    std::vector<uint8_t> out = Speaker::Outer(2, kOpenBytes);
    std::memcpy(out.data() + 7, in.data() + 7, 32);
    static const uint8_t kCookie[16] = {0xC0, 0x0C, 0x1E, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    if (std::memcmp(in.data() + 39, kCookie, 16) != 0) {
      std::memcpy(out.data() + 39, kCookie, 16);
      return out;
    }
    seal::KeyPair eph;
    uint8_t dh1[32], dh2[32], input[64], salt[96], keys[64];
    EXPECT_TRUE(seal::MakeKeyPair(eph));
    EXPECT_TRUE(seal::Agree(identity_.secret, in.data() + 7, dh1));
    EXPECT_TRUE(seal::Agree(eph.secret, in.data() + 7, dh2));
    std::memcpy(input, dh1, 32);
    std::memcpy(input + 32, dh2, 32);
    std::memcpy(salt, in.data() + 7, 32);
    std::memcpy(salt + 32, eph.open, 32);
    std::memcpy(salt + 64, identity_.open, 32);
    EXPECT_TRUE(seal::Derive(salt, sizeof salt, input, sizeof input, "qel broker session", keys, sizeof keys));
    std::memcpy(toBroker_, keys, 32);
    std::memcpy(toClient_, keys + 32, 32);
    id_ = 0x5E55104E00000000ull + ++opened_;
    sent_ = 0;
    out = Speaker::Outer(3, kAcceptBytes);
    std::memcpy(out.data() + 7, in.data() + 7, 32);
    std::memcpy(out.data() + 39, eph.open, 32);
    wire::Put64(out.data() + 71, id_);
    for (size_t i = 0; i < sizeof resetToken_; ++i)
      resetToken_[i] = static_cast<uint8_t>(id_ >> (i % 8 * 8) ^ 0xA5 ^ i);
    EXPECT_TRUE(seal::Seal(toClient_, 0, out.data(), 79, resetToken_, sizeof resetToken_, out.data() + 79));
    return out;
  }
  // A reset of the open session: with its token as the accept gave it, or
  // with a forger's guess.
  std::vector<uint8_t> Reset(bool proven) const {
    std::vector<uint8_t> out = Speaker::Outer(5, kResetBytes);
    wire::Put64(out.data() + 7, id_);
    std::memcpy(out.data() + 15, resetToken_, sizeof resetToken_);
    if (!proven) out[15] ^= 1;
    return out;
  }
  // The text of a sealed datagram of the session (empty for any other).
  std::vector<uint8_t> OpenText(const std::vector<uint8_t>& in) const {
    if (id_ == 0 || in.size() < 39 || in[6] != 4 || wire::Get64(in.data() + 7) != id_) return {};
    std::vector<uint8_t> text(in.size() - 39 + 1);
    if (!seal::Open(toBroker_, wire::Get64(in.data() + 15), in.data(), 23, in.data() + 23, in.size() - 23, text.data()))
      return {};
    text.resize(in.size() - 39);
    return text;
  }
  std::vector<uint8_t> Sealed(const std::vector<uint8_t>& text) {
    std::vector<uint8_t> out = Speaker::Outer(4, 23 + text.size() + 16);
    wire::Put64(out.data() + 7, id_);
    wire::Put64(out.data() + 15, ++sent_);
    EXPECT_TRUE(seal::Seal(toClient_, sent_, out.data(), 23, text.data(), text.size(), out.data() + 23));
    return out;
  }
  std::vector<uint8_t> SealedMessage(const gs::BrokerMessage& m) {
    std::vector<uint8_t> text(gs::kMaxBrokerDatagram);
    text.resize(gs::WriteBrokerMessage(m, text.data(), text.size()));
    EXPECT_FALSE(text.empty());
    return Sealed(text);
  }
  std::vector<uint8_t> SealedBoard(const gs::BoardMessage& m) {
    std::vector<uint8_t> text(gs::kMaxBrokerDatagram);
    text.resize(gs::WriteBoardMessage(m, text.data(), text.size()));
    EXPECT_FALSE(text.empty());
    return Sealed(text);
  }
  // The broker message a sealed datagram holds (type 0 for none).
  gs::BrokerMessage Message(const std::vector<uint8_t>& in) const {
    gs::BrokerMessage m;
    const std::vector<uint8_t> text = OpenText(in);
    gs::BrokerDrop why;
    if (text.empty() || !gs::ParseBrokerMessage(text.data(), text.size(), m, why))
      m.type = static_cast<gs::BrokerType>(0);
    return m;
  }

 private:
  seal::KeyPair identity_;
  uint8_t toBroker_[32] = {};
  uint8_t toClient_[32] = {};
  uint64_t id_ = 0;
  uint64_t sent_ = 0;
  uint32_t opened_ = 0;
  uint8_t resetToken_[16] = {};
};

// Opens a lobby client's sealed session with its broker: open, cookie,
// open, accept, hello and welcome take three round trips, each waited for
// on the client's socket (never a sleep). `poll` reads the client's
// datagrams (its Poll, or the game service's callbacks); a broker polled on
// this thread is served before each wait.
template <class Poll>
bool AwaitSession(gs::LobbyClient& client, Poll poll, gs::LobbyBroker* broker = nullptr) {
  for (int i = 0; i < 12 && !client.IsConnected(); ++i) {
    if (broker != nullptr) broker->Poll();
    if (client.WaitReadable(5000)) poll();
  }
  return client.IsConnected();
}
inline bool AwaitSession(gs::LobbyClient& client, gs::LobbyBroker* broker = nullptr) {
  return AwaitSession(
      client, [&] { client.Poll(); }, broker);
}

// Two players' clients and their broker, all polled on this thread: each
// round serves the broker and then reads what came to each client (waiting
// on its socket, never a sleep), three rounds a call, then the finished
// calls' callbacks run.
inline void ExchangeRounds(gs::LobbyBroker& broker, gs::LobbyClient& a, gs::LobbyClient& b) {
  for (int i = 0; i < 3; ++i) {
    broker.Poll();
    a.WaitReadable(20);
    a.Poll();
    b.WaitReadable(20);
    b.Poll();
  }
  gs::RunCallbacks();
}
// Both players' sessions opened by such rounds.
inline bool ConnectBoth(gs::LobbyBroker& broker, gs::LobbyClient& a, gs::LobbyClient& b) {
  for (int i = 0; i < 4 && !(a.IsConnected() && b.IsConnected()); ++i) ExchangeRounds(broker, a, b);
  return a.IsConnected() && b.IsConnected();
}

// A lobby client's socket for a test that speaks as its broker (with a
// BrokerEnd): what the client sends is kept, what the test queues is read
// as coming from the broker's address.
class ScriptedBrokerSocket : public gs::DatagramSocket {
 public:
  struct Shared {
    std::vector<std::vector<uint8_t>> sent;
    std::deque<std::vector<uint8_t>> queued;
  };
  ScriptedBrokerSocket(Shared* shared, const gs::NetAddress& broker) : shared_(shared), broker_(broker) {}
  bool Bind(const gs::NetAddress&, std::string&) override { return true; }
  gs::NetAddress LocalAddress() const override { return {0x7F000001u, 40000}; }
  bool SendTo(const gs::NetAddress&, const void* data, size_t size) override {
    const auto* b = static_cast<const uint8_t*>(data);
    shared_->sent.emplace_back(b, b + size);
    return true;
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    if (shared_->queued.empty()) return -1;
    std::vector<uint8_t> next = std::move(shared_->queued.front());
    shared_->queued.pop_front();
    std::memcpy(data, next.data(), std::min(capacity, next.size()));
    *from = broker_;
    return static_cast<int64_t>(next.size());
  }
  bool WaitReadable(uint32_t) override { return !shared_->queued.empty(); }

 private:
  Shared* shared_;
  gs::NetAddress broker_;
};

// Opens a sealed session of a client on a ScriptedBrokerSocket (open,
// cookie, open, accept; a client that lost its session opens another one
// the same way); its hello then waits for the test's welcome.
inline bool OpenScriptedSession(gs::LobbyClient& client, BrokerEnd& broker, ScriptedBrokerSocket::Shared& socket) {
  bool accepted = false;
  for (int i = 0; i < 4 && !accepted; ++i) {
    std::vector<std::vector<uint8_t>> sent;
    sent.swap(socket.sent);
    for (const auto& bytes : sent) {
      std::vector<uint8_t> answer = broker.AnswerOpening(bytes);
      if (answer.empty()) continue;
      accepted = accepted || answer[6] == 3;
      socket.queued.push_back(answer);
    }
    client.Poll();
  }
  return accepted;
}

}  // namespace broker_speaker
