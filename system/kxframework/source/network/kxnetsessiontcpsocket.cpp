#include "network/kxnetsessiontcpsocket.h"

#include <cstring>

#include "gameservice/gameservice.h"
#include "network/kxnetsocket.h"

namespace gs = platform::gameservice;

namespace {

uint32_t StreamSizeField(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

kxNetSessionTCPSocketBase::kxNetSessionTCPSocketBase() : record_(std::make_unique<Record>()) {
  std::memset(record_->staging, 0, sizeof record_->staging);
}

kxNetSessionTCPSocketBase::~kxNetSessionTCPSocketBase() = default;

int32_t kxNetSessionTCPSocketBase::Open(uint64_t userId) {
  if (state_ != kStateFree) return -1;
  // What an earlier peer left behind is not this peer's.
  record_->ring.Clear();
  record_->half = 0;
  record_->fill = 0;
  peer_ = userId;
  state_ = kStateOpen;
  return 0;
}

int32_t kxNetSessionTCPSocketBase::Close() {
  if (!gs::IsValidId(peer_)) return -1;
  gs::ClosePeerSession(peer_);
  peer_ = 0;
  state_ = kStateFree;
  return 0;
}

int32_t kxNetSessionTCPSocketBase::Send(const void* data, int32_t length) {
  if (state_ != kStateOpen || length < 0) return -1;
  return gs::SendPeerPacket(peer_, data, static_cast<uint32_t>(length), kNetSendReliable, kNetChannelSessionStream)
             ? length
             : -1;
}

void kxNetSessionTCPSocketBase::Update(const uint64_t* openPeers, int32_t peerCount) {
  if (state_ != kStateOpen) return;
  Record& r = *record_;
  if (r.ring.IsFull()) return;
  uint32_t size = 0;
  if (gs::IsPeerPacketAvailable(&size, kNetChannelSessionStream) && size > 0 && size <= kMaxMessage - r.fill) {
    uint32_t got = 0;
    uint64_t sender = 0;
    if (gs::ReadPeerPacket(r.staging[r.half] + r.fill, kMaxMessage - r.fill, &got, &sender, kNetChannelSessionStream)) {
      bool known = false;
      for (int32_t i = 0; i < peerCount && !known; ++i) known = gs::IsValidId(sender) && openPeers[i] == sender;
      if (known && got <= kMaxMessage - r.fill) r.fill += got;
    }
  }
  Frame();
}

void kxNetSessionTCPSocketBase::Frame() {
  Record& r = *record_;
  while (!r.ring.IsFull()) {
    if (r.fill < 4) return;
    const uint8_t* half = r.staging[r.half];
    const uint32_t n = StreamSizeField(half);
    if (n < kMinMessage || n > kMaxMessage) {
      // Outside the format: what is staged cannot be framed. Drop it; the
      // next well-formed message frames again.
      r.fill = 0;
      ++malformed_;
      return;
    }
    if (r.fill < n) return;
    r.ring.Push(half, n);
    if (n == r.fill) {
      r.fill = 0;
      return;
    }
    const int32_t other = 1 - r.half;
    std::memcpy(r.staging[other], half + n, r.fill - n);
    r.fill -= n;
    r.half = other;
  }
}

int32_t kxNetSessionTCPSocketBase::Read(void* buffer, uint32_t capacity) const {
  const uint8_t* front = record_->ring.Front();
  if (front == nullptr) return 0;
  const uint32_t n = StreamSizeField(front);
  const uint32_t copy = n < capacity ? n : capacity;
  if (buffer != nullptr && copy > 0) std::memcpy(buffer, front, copy);
  return static_cast<int32_t>(n);
}

kxNetSessionTCPSocket::~kxNetSessionTCPSocket() { DeleteSockets(); }

void kxNetSessionTCPSocket::DeleteSockets() {
  CloseAll();
  sockets_.clear();
}

int32_t kxNetSessionTCPSocket::Init(int32_t count) {
  DeleteSockets();
  for (int32_t i = 0; i < count; ++i) sockets_.push_back(std::make_unique<kxNetSessionTCPSocketBase>());
  return 0;
}

int32_t kxNetSessionTCPSocket::InitSingle(uint64_t userId) {
  Init(1);
  return OpenPeer(userId);
}

int32_t kxNetSessionTCPSocket::OpenPeer(uint64_t userId) {
  for (auto& socket : sockets_) {
    if (socket->GetState() != kxNetSessionTCPSocketBase::kStateFree) continue;
    gs::AcceptPeerSession(userId);
    socket->Open(userId);
    return 0;
  }
  return -1;
}

int32_t kxNetSessionTCPSocket::ClosePeer(uint64_t userId) {
  int32_t result = -1;
  for (auto& socket : sockets_)
    if (socket->GetPeer() == userId) result = socket->Close();
  return result;
}

int32_t kxNetSessionTCPSocket::CloseAll() {
  int32_t result = -1;
  for (auto& socket : sockets_) result = socket->Close();
  return result;
}

int32_t kxNetSessionTCPSocket::SendAll(const void* data, int32_t length) {
  int32_t result = -1;
  for (auto& socket : sockets_)
    if (socket->GetState() != kxNetSessionTCPSocketBase::kStateFree) result = socket->Send(data, length);
  return result;
}

int32_t kxNetSessionTCPSocket::SendTo(uint64_t userId, const void* data, int32_t length) {
  int32_t result = -1;
  for (auto& socket : sockets_)
    if (socket->GetPeer() == userId && gs::IsValidId(userId)) result = socket->Send(data, length);
  return result;
}

void kxNetSessionTCPSocket::Update() {
  uint64_t peers[16];
  int32_t count = 0;
  for (auto& socket : sockets_) {
    if (socket->GetState() == kxNetSessionTCPSocketBase::kStateOpen && count < 16) peers[count++] = socket->GetPeer();
  }
  for (auto& socket : sockets_) socket->Update(peers, count);
}

bool kxNetSessionTCPSocket::AllIdle() const {
  for (const auto& socket : sockets_) {
    const int32_t state = socket->GetState();
    if (state != kxNetSessionTCPSocketBase::kStateFree && state != kxNetSessionTCPSocketBase::kStateOpen) return false;
  }
  return true;
}

kxNetSessionTCPSocketBase* kxNetSessionTCPSocket::GetSocket(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return sockets_[index].get();
}

int32_t kxNetSessionTCPSocket::GetPendingCount(int32_t index) const {
  const kxNetSessionTCPSocketBase* socket = GetSocket(index);
  return socket != nullptr ? socket->Ring().GetCount() : 0;
}

const uint8_t* kxNetSessionTCPSocket::Front(int32_t index) const {
  const kxNetSessionTCPSocketBase* socket = GetSocket(index);
  return socket != nullptr ? socket->Ring().Front() : nullptr;
}

int32_t kxNetSessionTCPSocket::Read(int32_t index, void* buffer, uint32_t capacity) const {
  const kxNetSessionTCPSocketBase* socket = GetSocket(index);
  return socket != nullptr ? socket->Read(buffer, capacity) : 0;
}

void kxNetSessionTCPSocket::Pop(int32_t index) {
  if (kxNetSessionTCPSocketBase* socket = GetSocket(index)) socket->Ring().Pop();
}
