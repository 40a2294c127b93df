// The peer transport: per-user channels over one UDP socket, reliable ones
// with sequence numbers, acknowledgements, resends and in-order delivery.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "gameservice/gameservice.h"
#include "os/os.h"

namespace platform::gameservice {
namespace {

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t GetU32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The tag of a datagram: HMAC-SHA-256 with the two users' key, cut short;
// false when libcrypto fails (the datagram then goes nowhere and is heard
// from nobody: never unsigned).
bool PeerTag(const uint8_t* key, const uint8_t* datagram, size_t size, uint8_t* tag) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key, static_cast<int>(kPeerKeySize), datagram, size, digest, &length) == nullptr ||
      length < kPeerTagSize)
    return false;
  std::memcpy(tag, digest, kPeerTagSize);
  return true;
}

// Serial-number order of 32-bit session numbers.
bool SessionIsNewer(uint32_t candidate, uint32_t current) { return static_cast<int32_t>(candidate - current) > 0; }

}  // namespace

const char* PeerDropName(PeerDrop reason) {
  switch (reason) {
    case PeerDrop::kTruncatedHeader: return "truncated header";
    case PeerDrop::kBadMagic: return "bad magic";
    case PeerDrop::kBadVersion: return "bad version";
    case PeerDrop::kUnknownKind: return "unknown kind";
    case PeerDrop::kUnknownChannel: return "unknown channel";
    case PeerDrop::kBadLength: return "bad length";
    case PeerDrop::kBadSequence: return "bad sequence";
    case PeerDrop::kInvalidSender: return "invalid sender";
    case PeerDrop::kForeignReceiver: return "foreign receiver";
    case PeerDrop::kOutOfWindow: return "out of window";
    case PeerDrop::kQueueFull: return "queue full";
    case PeerDrop::kTooManyPeers: return "too many peers";
    case PeerDrop::kWrongAddress: return "wrong address";
    case PeerDrop::kBadTag: return "bad tag";
    case PeerDrop::kReplayed: return "replayed";
    case PeerDrop::kCount: break;
  }
  return "?";
}

bool ParsePeerPacket(const uint8_t* bytes, size_t size, PeerPacketHeader& header, PeerDrop& reason) {
  if (bytes == nullptr || size < kPeerHeaderSize) {
    reason = PeerDrop::kTruncatedHeader;
    return false;
  }
  if (GetU32(bytes) != kPeerMagic) {
    reason = PeerDrop::kBadMagic;
    return false;
  }
  if (GetU16(bytes + 4) != kPeerVersion) {
    reason = PeerDrop::kBadVersion;
    return false;
  }
  header.kind = bytes[6];
  header.channel = bytes[7];
  header.sender = GetU64(bytes + 8);
  header.receiver = GetU64(bytes + 16);
  header.sequence = GetU32(bytes + 24);
  header.ack = GetU32(bytes + 28);
  header.length = GetU32(bytes + 32);
  if (header.kind < static_cast<uint8_t>(PeerPacketKind::kUnreliable) ||
      header.kind > static_cast<uint8_t>(PeerPacketKind::kClose)) {
    reason = PeerDrop::kUnknownKind;
    return false;
  }
  if (header.channel >= kPeerChannelCount) {
    reason = PeerDrop::kUnknownChannel;
    return false;
  }
  const bool data = header.kind == static_cast<uint8_t>(PeerPacketKind::kUnreliable) ||
                    header.kind == static_cast<uint8_t>(PeerPacketKind::kReliable);
  // Only data carry a payload; the length must account for every byte but a
  // tag's.
  const size_t body = size - kPeerHeaderSize;
  header.tagged = header.length <= kMaxPeerPayload && body == header.length + kPeerTagSize;
  if (header.length > kMaxPeerPayload || (body != header.length && !header.tagged) || (!data && header.length != 0)) {
    reason = PeerDrop::kBadLength;
    return false;
  }
  if ((header.kind == static_cast<uint8_t>(PeerPacketKind::kReliable) ||
       header.kind == static_cast<uint8_t>(PeerPacketKind::kAck)) &&
      header.sequence == 0) {
    reason = PeerDrop::kBadSequence;
    return false;
  }
  if (!IsValidId(header.sender) || IdAccountType(header.sender) != kAccountUser) {
    reason = PeerDrop::kInvalidSender;
    return false;
  }
  return true;
}

size_t WritePeerPacket(const PeerPacketHeader& header, const void* payload, uint8_t* out, size_t capacity) {
  if (header.length > kMaxPeerPayload || out == nullptr || capacity < kPeerHeaderSize + header.length) return 0;
  if (header.length > 0 && payload == nullptr) return 0;
  PutU32(out, kPeerMagic);
  PutU16(out + 4, kPeerVersion);
  out[6] = header.kind;
  out[7] = header.channel;
  PutU64(out + 8, header.sender);
  PutU64(out + 16, header.receiver);
  PutU32(out + 24, header.sequence);
  PutU32(out + 28, header.ack);
  PutU32(out + 32, header.length);
  if (header.length > 0) std::memcpy(out + kPeerHeaderSize, payload, header.length);
  return kPeerHeaderSize + header.length;
}

// ---------------------------------------------------------------------------

struct PeerTransport::Impl {
  struct Queued {
    uint64_t sender;
    std::vector<uint8_t> data;
  };
  struct Unacked {
    uint8_t channel;
    uint32_t sequence;
    uint64_t sentAt;
    std::vector<uint8_t> datagram;
    bool resent = false;  // its acknowledgement then measures no round trip
  };
  struct Link {
    NetAddress address;
    bool haveAddress = false;
    // The address came from the broker (SetPeerAddress): the user is heard
    // from there only, and a datagram never moves it.
    bool givenAddress = false;
    // The key the broker gave for the user: every datagram both ways is
    // tagged with it, and the user is heard only with its tag. The broker's
    // word reaches the two at different times: what the user sends before
    // it has the key is refused, and its reliable datagrams come again
    // tagged once it has.
    bool keyed = false;
    // Unreliable data under the key are numbered: ours from 1, and the
    // user's highest heard with the 63 before it, so that a datagram
    // recorded off the wire and sent again is heard once.
    uint32_t unreliableSent = 0;
    uint32_t unreliableHighest = 0;
    uint64_t unreliableSeen = 0;
    uint8_t closeReason = 0;  // the user's close said why (kPeerClose*)
    // The round trip measured on acknowledgements of datagrams sent once
    // (milliseconds), and the wait before a resend it gives.
    bool measured = false;
    double smoothedRtt = 0;
    double rttDeviation = 0;
    uint64_t resendAfter = kPeerResendMilliseconds;
    uint8_t key[kPeerKeySize] = {};
    bool active = false;
    // A session request was posted for the user's data since the last close.
    bool requested = false;
    // Our session with the user: renewed after every close, so that the
    // user starts its expected sequences again.
    uint32_t sendSession = 0;
    // Our session began after we took up the user's session as last heard:
    // the user cannot have acknowledged any of it under an older session.
    bool sessionFresh = false;
    uint32_t nextSequence[kPeerChannelCount] = {};
    std::deque<Unacked> unacked;
    // The user's session as last heard, and what we expect of it.
    bool heardSession = false;
    uint32_t receiveSession = 0;
    uint32_t expected[kPeerChannelCount] = {};
    std::map<uint32_t, std::vector<uint8_t>> early[kPeerChannelCount];
  };

  // Whether the number of a keyed user's unreliable datagram is new: above the
  // highest heard, or within the 63 before it and not heard yet.
  static bool TakeUnreliableNumber(Link& link, uint32_t number) {
    if (number == 0) return false;
    if (number > link.unreliableHighest) {
      const uint32_t shift = number - link.unreliableHighest;
      link.unreliableSeen = shift >= 64 ? 0 : link.unreliableSeen << shift;
      link.unreliableSeen |= 1;
      link.unreliableHighest = number;
      return true;
    }
    const uint32_t back = link.unreliableHighest - number;
    if (back >= 64 || (link.unreliableSeen & (uint64_t{1} << back)) != 0) return false;
    link.unreliableSeen |= uint64_t{1} << back;
    return true;
  }

  // One round trip measured: the usual smoothed estimate and deviation,
  // and the resend wait they give.
  static void Measure(Link& link, uint64_t milliseconds) {
    const double sample = static_cast<double>(milliseconds);
    if (!link.measured) {
      link.measured = true;
      link.smoothedRtt = sample;
      link.rttDeviation = sample / 2;
    } else {
      const double off = sample > link.smoothedRtt ? sample - link.smoothedRtt : link.smoothedRtt - sample;
      link.rttDeviation = 0.75 * link.rttDeviation + 0.25 * off;
      link.smoothedRtt = 0.875 * link.smoothedRtt + 0.125 * sample;
    }
    const double wait = link.smoothedRtt + 4 * link.rttDeviation;
    link.resendAfter = wait < kPeerResendLeastMilliseconds  ? kPeerResendLeastMilliseconds
                       : wait > kPeerResendMostMilliseconds ? kPeerResendMostMilliseconds
                                                            : static_cast<uint64_t>(wait + 0.5);
  }

  std::unique_ptr<DatagramSocket> socket;
  mutable std::recursive_mutex lock;
  std::map<uint64_t, Link> links;
  std::deque<Queued> inbox[kPeerChannelCount];
  uint32_t sessionCounter = 0;
  bool sessionsSeeded = false;
  std::atomic<uint64_t> drops[static_cast<int>(PeerDrop::kCount)] = {};
  std::atomic<uint64_t> sent{0};
  std::atomic<uint64_t> resent{0};
  uint8_t scratch[kPeerHeaderSize + kMaxPeerPayload + kPeerTagSize + 1] = {};
  uint8_t signedDatagram[kPeerHeaderSize + kMaxPeerPayload + kPeerTagSize] = {};

  Link* FindLink(uint64_t user) {
    auto it = links.find(user);
    return it == links.end() ? nullptr : &it->second;
  }
  Link& NewLink(uint64_t user) {
    Link& link = links[user];
    if (link.sendSession == 0) StartSession(link);
    return link;
  }
  void StartSession(Link& link) {
    // A user compares our session numbers only with our earlier ones, so
    // they must grow across restarts too: the machine's steady clock seeds
    // the first (milliseconds × 64 stay ordered for about nine hours).
    if (!sessionsSeeded) {
      sessionCounter = static_cast<uint32_t>(os::NowMilliseconds() * 64);
      sessionsSeeded = true;
    }
    sessionCounter += 2;
    link.sendSession = sessionCounter;
    link.sessionFresh = true;
    for (uint32_t& next : link.nextSequence) next = 1;
    link.unacked.clear();
  }
  bool SendRaw(const Link& link, const uint8_t* datagram, size_t size) {
    if (!link.haveAddress || socket == nullptr) return false;
    if (link.keyed) {
      if (size + kPeerTagSize > sizeof signedDatagram) return false;
      std::memmove(signedDatagram, datagram, size);
      if (!PeerTag(link.key, signedDatagram, size, signedDatagram + size)) return false;
      datagram = signedDatagram;
      size += kPeerTagSize;
    }
    if (!socket->SendTo(link.address, datagram, size)) return false;
    sent.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  void SendControl(uint64_t local, uint64_t user, Link& link, PeerPacketKind kind, uint8_t channel, uint32_t sequence,
                   uint32_t session) {
    PeerPacketHeader h;
    h.kind = static_cast<uint8_t>(kind);
    h.channel = channel;
    h.sender = local;
    h.receiver = user;
    h.sequence = sequence;
    h.ack = session;
    uint8_t datagram[kPeerHeaderSize];
    const size_t size = WritePeerPacket(h, nullptr, datagram, sizeof datagram);
    SendRaw(link, datagram, size);
  }
};

PeerTransport::PeerTransport(uint64_t localUserId, std::unique_ptr<DatagramSocket> socket)
    : localUserId_(localUserId), impl_(std::make_unique<Impl>()) {
  impl_->socket = socket != nullptr ? std::move(socket) : CreateUdpSocket();
}

PeerTransport::~PeerTransport() {
  if (GetPeerTransport() == this) SetPeerTransport(nullptr);
}

bool PeerTransport::Open(const NetAddress& bind, std::string& error) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  return impl_->socket->Bind(bind, error);
}

NetAddress PeerTransport::LocalAddress() const {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  return impl_->socket->LocalAddress();
}

void PeerTransport::SetPeerAddress(uint64_t userId, const NetAddress& address, const uint8_t* key) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  if (!IsValidId(userId)) return;
  // The broker tells of whoever looked this user up: the table stays bounded.
  if (impl_->FindLink(userId) == nullptr && impl_->links.size() >= kMaxPeers) return;
  Impl::Link& link = impl_->NewLink(userId);
  link.address = address;
  link.haveAddress = true;
  link.givenAddress = true;
  if (key != nullptr) {
    if (!link.keyed || std::memcmp(link.key, key, kPeerKeySize) != 0) {
      // A new pairing: nothing of the last one holds.
      link.closeReason = 0;
      link.unreliableSent = 0;
      link.unreliableHighest = 0;
      link.unreliableSeen = 0;
    }
    std::memcpy(link.key, key, kPeerKeySize);
    link.keyed = true;
  }
}

uint8_t PeerTransport::CloseReason(uint64_t userId) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
  const Impl::Link* link = impl_->FindLink(userId);
  return link != nullptr ? link->closeReason : 0;
}

bool PeerTransport::HasPeerKey(uint64_t userId) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  const Impl::Link* link = impl_->FindLink(userId);
  return link != nullptr && link->keyed;
}

bool PeerTransport::GetPeerAddress(uint64_t userId, NetAddress* address) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  const Impl::Link* link = impl_->FindLink(userId);
  if (link == nullptr || !link->haveAddress) return false;
  if (address != nullptr) *address = link->address;
  return true;
}

bool PeerTransport::Send(uint64_t userId, const void* data, uint32_t size, int32_t sendType, int32_t channel) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
  if (!IsValidId(userId) || channel < 0 || channel >= kPeerChannelCount || size > kMaxPeerPayload) return false;
  if (size > 0 && data == nullptr) return false;
  if (sendType != kSendUnreliable && sendType != kSendReliable) return false;
  Impl::Link* link = impl_->FindLink(userId);
  if (link == nullptr || !link->haveAddress) return false;
  const bool reliable = sendType == kSendReliable;
  if (reliable && link->unacked.size() >= kMaxUnackedPerPeer) return false;
  PeerPacketHeader h;
  h.kind = static_cast<uint8_t>(reliable ? PeerPacketKind::kReliable : PeerPacketKind::kUnreliable);
  h.channel = static_cast<uint8_t>(channel);
  h.sender = localUserId_;
  h.receiver = userId;
  h.length = size;
  if (reliable) {
    h.sequence = link->nextSequence[channel];
    h.ack = link->sendSession;
  } else if (link->keyed) {
    h.sequence = ++link->unreliableSent;
  }
  const size_t length = WritePeerPacket(h, data, impl_->scratch, sizeof impl_->scratch);
  if (length == 0) return false;
  link->active = true;
  if (!reliable) return impl_->SendRaw(*link, impl_->scratch, length);
  // A send the system refuses is refused here too; nothing is queued.
  const bool accepted = impl_->SendRaw(*link, impl_->scratch, length);
  if (!accepted) return false;
  ++link->nextSequence[channel];
  link->unacked.push_back({static_cast<uint8_t>(channel), h.sequence, os::NowMilliseconds(),
                           std::vector<uint8_t>(impl_->scratch, impl_->scratch + length)});
  return true;
}

bool PeerTransport::IsPacketAvailable(uint32_t* size, int32_t channel) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
  if (channel < 0 || channel >= kPeerChannelCount || impl_->inbox[channel].empty()) return false;
  if (size != nullptr) *size = static_cast<uint32_t>(impl_->inbox[channel].front().data.size());
  return true;
}

bool PeerTransport::Read(void* data, uint32_t capacity, uint32_t* size, uint64_t* sender, int32_t channel) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
  if (channel < 0 || channel >= kPeerChannelCount || impl_->inbox[channel].empty()) return false;
  Impl::Queued packet = std::move(impl_->inbox[channel].front());
  impl_->inbox[channel].pop_front();
  const size_t copy = packet.data.size() < capacity ? packet.data.size() : capacity;
  if (copy > 0 && data != nullptr) std::memcpy(data, packet.data.data(), copy);
  if (size != nullptr) *size = static_cast<uint32_t>(packet.data.size());
  if (sender != nullptr) *sender = packet.sender;
  return true;
}

bool PeerTransport::AcceptSession(uint64_t userId) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  if (!IsValidId(userId)) return false;
  impl_->NewLink(userId).active = true;
  return true;
}

bool PeerTransport::CloseSession(uint64_t userId, uint8_t reason) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  Impl::Link* link = impl_->FindLink(userId);
  if (link == nullptr) return false;
  const bool wasActive = link->active;
  link->active = false;
  link->requested = false;
  for (auto& queue : impl_->inbox) {
    for (auto it = queue.begin(); it != queue.end();) it = it->sender == userId ? queue.erase(it) : it + 1;
  }
  // The close names the session it ends (a copy of it cannot end a later
  // one); one with a reason goes three times, against loss.
  if (wasActive || reason != 0)
    for (int i = 0; i < (reason != 0 ? 3 : 1); ++i)
      impl_->SendControl(localUserId_, userId, *link, PeerPacketKind::kClose, reason, 0, link->sendSession);
  impl_->StartSession(*link);
  return true;
}

bool PeerTransport::CloseChannel(uint64_t userId, int32_t channel) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  if (channel < 0 || channel >= kPeerChannelCount || impl_->FindLink(userId) == nullptr) return false;
  auto& queue = impl_->inbox[channel];
  for (auto it = queue.begin(); it != queue.end();) it = it->sender == userId ? queue.erase(it) : it + 1;
  return true;
}

bool PeerTransport::IsSessionActive(uint64_t userId) {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
  const Impl::Link* link = impl_->FindLink(userId);
  return link != nullptr && link->active;
}

void PeerTransport::Poll() {
  std::lock_guard<std::recursive_mutex> guard(impl_->lock);
  PollLocked();
}

bool PeerTransport::WaitReadable(uint32_t milliseconds) { return impl_->socket->WaitReadable(milliseconds); }

void PeerTransport::PollLocked() {
  uint8_t* buffer = impl_->scratch;
  // A bound per call keeps a flood from holding the caller.
  for (int i = 0; i < 1024; ++i) {
    NetAddress from;
    const int64_t got = impl_->socket->ReceiveFrom(buffer, sizeof impl_->scratch, &from);
    if (got < 0) break;
    // A datagram above the buffer was cut short: its length field then
    // cannot match, and it is dropped as malformed.
    const size_t size =
        static_cast<size_t>(got) > sizeof impl_->scratch ? sizeof impl_->scratch : static_cast<size_t>(got);
    if (static_cast<size_t>(got) > sizeof impl_->scratch) {
      Count(PeerDrop::kBadLength);
      continue;
    }
    HandleDatagram(buffer, size, from);
  }
  const uint64_t now = os::NowMilliseconds();
  for (auto& [user, link] : impl_->links) {
    bool timedOut = false;
    for (Impl::Unacked& packet : link.unacked) {
      if (now - packet.sentAt < link.resendAfter) continue;
      if (impl_->SendRaw(link, packet.datagram.data(), packet.datagram.size()))
        impl_->resent.fetch_add(1, std::memory_order_relaxed);
      packet.sentAt = now;
      packet.resent = true;
      timedOut = true;
    }
    // A wait too short for the link doubles until a datagram sent once is
    // acknowledged and measures it.
    if (timedOut) link.resendAfter = std::min<uint64_t>(2 * link.resendAfter, kPeerResendMostMilliseconds);
  }
}

void PeerTransport::HandleDatagram(const uint8_t* bytes, size_t size, const NetAddress& from) {
  PeerPacketHeader h;
  PeerDrop reason = PeerDrop::kCount;
  if (!ParsePeerPacket(bytes, size, h, reason)) {
    Count(reason);
    return;
  }
  if (h.receiver != localUserId_) {
    Count(PeerDrop::kForeignReceiver);
    return;
  }
  Impl::Link* link = impl_->FindLink(h.sender);
  if (link == nullptr) {
    if (impl_->links.size() >= kMaxPeers) {
      Count(PeerDrop::kTooManyPeers);
      return;
    }
    link = &impl_->NewLink(h.sender);
  }
  if (link->givenAddress && !(link->address == from)) {
    // Another socket using the user's id: its datagram costs only its count.
    Count(PeerDrop::kWrongAddress);
    return;
  }
  if (link->keyed) {
    // Only the user's key makes the tag; anyone else's datagram costs only
    // its count.
    const size_t signedSize = kPeerHeaderSize + h.length;
    uint8_t tag[kPeerTagSize];
    if (!h.tagged || !PeerTag(link->key, bytes, signedSize, tag) ||
        CRYPTO_memcmp(tag, bytes + signedSize, kPeerTagSize) != 0) {
      Count(PeerDrop::kBadTag);
      return;
    }
  }
  if (!link->haveAddress) {
    link->address = from;
    link->haveAddress = true;
  }
  const uint8_t channel = h.channel;
  switch (static_cast<PeerPacketKind>(h.kind)) {
    case PeerPacketKind::kUnreliable: {
      if (impl_->inbox[channel].size() >= kMaxQueuedPerChannel) {
        Count(PeerDrop::kQueueFull);
        return;
      }
      if (link->keyed && !Impl::TakeUnreliableNumber(*link, h.sequence)) {
        Count(PeerDrop::kReplayed);
        return;
      }
      const uint8_t* payload = bytes + kPeerHeaderSize;
      impl_->inbox[channel].push_back({h.sender, std::vector<uint8_t>(payload, payload + h.length)});
      return;
    }
    case PeerPacketKind::kReliable: {
      if (!link->active && !link->requested) {
        // Data from a user without a session: the game decides whether to
        // accept it (the data are kept either way).
        link->requested = true;
        Notice notice;
        notice.kind = NoticeKind::kPeerSessionRequested;
        notice.friendId = h.sender;
        notice.receiver = localUserId_;
        PostNotice(notice);
      }
      if (!link->heardSession || SessionIsNewer(h.ack, link->receiveSession)) {
        // The user began a new session with us: its sequences start again,
        // from where it is now (a restarted user has another port). A user
        // heard before may have restarted and know nothing of our session:
        // ours starts again too (what it did not acknowledge was not for it),
        // unless ours began since we heard the user's last one. That is the
        // case when the user's new session answers ours (after a close, or
        // after it heard ours begin); starting ours again then would have
        // the user start its own again, and so on, each time dropping what
        // was not yet acknowledged.
        link->address = from;
        if (link->heardSession && !link->sessionFresh)
          impl_->StartSession(*link);
        else
          link->sessionFresh = false;
        link->heardSession = true;
        link->receiveSession = h.ack;
        for (int c = 0; c < kPeerChannelCount; ++c) {
          link->expected[c] = 1;
          link->early[c].clear();
        }
      } else if (h.ack != link->receiveSession) {
        return;  // a late packet of an older session
      }
      uint32_t& expected = link->expected[channel];
      const uint32_t ahead = h.sequence - expected;
      if (static_cast<int32_t>(ahead) < 0) {
        // Already delivered: its acknowledgement was lost.
        impl_->SendControl(localUserId_, h.sender, *link, PeerPacketKind::kAck, channel, h.sequence, h.ack);
        return;
      }
      if (ahead >= kReceiveWindow) {
        Count(PeerDrop::kOutOfWindow);
        return;
      }
      auto& inbox = impl_->inbox[channel];
      if (ahead > 0) {
        if (inbox.size() + link->early[channel].size() >= kMaxQueuedPerChannel) {
          Count(PeerDrop::kQueueFull);
          return;
        }
        const uint8_t* payload = bytes + kPeerHeaderSize;
        link->early[channel].emplace(h.sequence, std::vector<uint8_t>(payload, payload + h.length));
        impl_->SendControl(localUserId_, h.sender, *link, PeerPacketKind::kAck, channel, h.sequence, h.ack);
        return;
      }
      if (inbox.size() >= kMaxQueuedPerChannel) {
        // Not acknowledged: the sender tries again once the queue has room.
        Count(PeerDrop::kQueueFull);
        return;
      }
      const uint8_t* payload = bytes + kPeerHeaderSize;
      inbox.push_back({h.sender, std::vector<uint8_t>(payload, payload + h.length)});
      impl_->SendControl(localUserId_, h.sender, *link, PeerPacketKind::kAck, channel, h.sequence, h.ack);
      ++expected;
      auto& early = link->early[channel];
      for (auto it = early.find(expected); it != early.end(); it = early.find(expected)) {
        inbox.push_back({h.sender, std::move(it->second)});
        early.erase(it);
        ++expected;
      }
      return;
    }
    case PeerPacketKind::kAck: {
      if (h.ack != link->sendSession) return;
      for (auto it = link->unacked.begin(); it != link->unacked.end(); ++it) {
        if (it->channel == channel && it->sequence == h.sequence) {
          if (!it->resent) Impl::Measure(*link, os::NowMilliseconds() - it->sentAt);
          link->unacked.erase(it);
          break;
        }
      }
      return;
    }
    case PeerPacketKind::kClose: {
      if (link->heardSession && h.ack != 0 && h.ack != link->receiveSession) return;  // an older session's
      if (channel != 0 && link->closeReason == 0) {
        link->closeReason = channel;
        std::fprintf(stderr, "net: %llu ended the match: %s\n", static_cast<unsigned long long>(h.sender),
                     channel == kPeerCloseDesync ? "the battle states differ" : "another reason");
      }
      link->active = false;
      link->requested = false;
      // Whatever session the user starts next is the one to follow.
      link->heardSession = false;
      impl_->StartSession(*link);
      return;
    }
  }
}

void PeerTransport::Count(PeerDrop reason) {
  impl_->drops[static_cast<int>(reason)].fetch_add(1, std::memory_order_relaxed);
}

uint64_t PeerTransport::DropCount(PeerDrop reason) const {
  if (reason < PeerDrop::kTruncatedHeader || reason >= PeerDrop::kCount) return 0;
  return impl_->drops[static_cast<int>(reason)].load(std::memory_order_relaxed);
}

uint64_t PeerTransport::TotalDrops() const {
  uint64_t total = 0;
  for (const auto& count : impl_->drops) total += count.load(std::memory_order_relaxed);
  return total;
}

uint64_t PeerTransport::SentDatagrams() const { return impl_->sent.load(std::memory_order_relaxed); }
uint64_t PeerTransport::ResentDatagrams() const { return impl_->resent.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// The process's transport.

namespace {

std::atomic<PeerTransport*> g_peerOverride{nullptr};
std::atomic<PeerTransport*> g_peerOwn{nullptr};

}  // namespace

void SetPeerTransport(PeerTransport* transport) { g_peerOverride.store(transport); }

PeerTransport* GetPeerTransportOverride() { return g_peerOverride.load(); }

PeerTransport* GetPeerTransport() {
  PeerTransport* transport = g_peerOverride.load();
  return transport != nullptr ? transport : g_peerOwn.load();
}

void SetOwnPeerTransport(PeerTransport* transport) { g_peerOwn.store(transport); }

bool SendPeerPacket(uint64_t userId, const void* data, uint32_t size, int32_t sendType, int32_t channel) {
  PeerTransport* t = GetPeerTransport();
  if (t == nullptr) return false;
  if (t->Send(userId, data, size, sendType, channel)) return true;
  // A user we have no address for: the broker may know it for a later send.
  if (IsValidId(userId) && !t->GetPeerAddress(userId, nullptr)) RequestUserInformation(userId);
  return false;
}
bool IsPeerPacketAvailable(uint32_t* size, int32_t channel) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->IsPacketAvailable(size, channel);
}
bool ReadPeerPacket(void* data, uint32_t capacity, uint32_t* size, uint64_t* sender, int32_t channel) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->Read(data, capacity, size, sender, channel);
}
bool AcceptPeerSession(uint64_t userId) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->AcceptSession(userId);
}
uint8_t PeerCloseReason(uint64_t userId) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr ? t->CloseReason(userId) : 0;
}
bool ClosePeerSessionFor(uint64_t userId, uint8_t reason) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->CloseSession(userId, reason);
}
bool ClosePeerSession(uint64_t userId) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->CloseSession(userId);
}
bool ClosePeerChannel(uint64_t userId, int32_t channel) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->CloseChannel(userId, channel);
}
bool IsPeerSessionActive(uint64_t userId) {
  PeerTransport* t = GetPeerTransport();
  return t != nullptr && t->IsSessionActive(userId);
}

}  // namespace platform::gameservice
