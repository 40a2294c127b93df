#include "network/kxnetsessionqos.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "gameservice/gameservice.h"
#include "network/kxnetsocket.h"

namespace gs = platform::gameservice;

namespace {

constexpr char kQosProbeText[] = "StartQosCheck";
constexpr char kQosAnswerText[] = "ReciveQosCheck";

std::atomic<kxNetSessionQosCtrl*> g_qosCtrl{nullptr};
std::mutex g_qosHandlesLock;
int32_t g_qosHandles = 0;
std::atomic<bool> g_qosManualPasses{false};
// The last probe number sent by any controller of the process: a controller
// made after another ended never reuses a number whose answer may still be
// on its way.
std::atomic<uint32_t> g_qosLastSerial{0};

class QosLockScope {
 public:
  explicit QosLockScope(zokxCriticalSection& lock) : lock_(lock) { lock_.Lock(); }
  ~QosLockScope() { lock_.Unlock(); }
  QosLockScope(const QosLockScope&) = delete;
  QosLockScope& operator=(const QosLockScope&) = delete;

 private:
  zokxCriticalSection& lock_;
};

void QosPacket(uint8_t (&packet)[kxNetSessionQosCtrl::kPacketSize], const char* text, uint32_t serial) {
  std::memset(packet, 0, sizeof packet);
  std::memcpy(packet, text, std::strlen(text));
  for (uint32_t i = 0; i < 4; ++i)
    packet[kxNetSessionQosCtrl::kSerialOffset + i] = static_cast<uint8_t>(serial >> (8 * i));
}

// The probe number a packet carries; 0 when it is too short to carry one.
uint32_t QosSerial(const uint8_t* packet, uint32_t size) {
  if (size < kxNetSessionQosCtrl::kPacketSize) return 0;
  uint32_t serial = 0;
  for (uint32_t i = 4; i-- > 0;) serial = serial << 8 | packet[kxNetSessionQosCtrl::kSerialOffset + i];
  return serial;
}

}  // namespace

kxNetSessionQosCtrl* kxNetSessionQosCtrl::Get() { return g_qosCtrl.load(); }

void kxNetSessionQosCtrl::SetManualPassesForTests(bool manual) { g_qosManualPasses.store(manual); }

kxNetSessionQosCtrl::kxNetSessionQosCtrl() { zorxInitThread(&thread_); }

kxNetSessionQosCtrl::~kxNetSessionQosCtrl() {
  Stop();
  zorxCloseThread(&thread_);
}

void kxNetSessionQosCtrl::Start(int32_t maximum) {
  Halt(false);
  maximum_ = maximum;
  if (running_ != 0) return;
  lock_.Enable();
  zorxSetTimeBase();
  stop_.store(0);
  if (!g_qosManualPasses.load()) {
    zorxInitThread(&thread_);
    if (zorxCreateThread(&thread_, &ThreadMain, this, 0, 16 * 1024, 0, "kxNetSessionQosRecvThread", -1) == 0) {
      std::fprintf(stderr, "net: kxNetSessionQosRecvThread not started; the peers' round trips are not measured\n");
      lock_.Disable();
      return;
    }
  }
  running_ = 1;
}

void kxNetSessionQosCtrl::Stop() { Halt(true); }

void kxNetSessionQosCtrl::Halt(bool closeSessions) {
  if (running_ != 0) {
    stop_.store(1);
    zorxJoinThread(&thread_);
    zorxCloseThread(&thread_);
    lock_.Disable();
    running_ = 0;
  }
  if (closeSessions)
    for (const Probe& probe : probes_) gs::ClosePeerSession(probe.peer);
  probes_.clear();
  maximum_ = 0;
}

bool kxNetSessionQosCtrl::Add(uint64_t userId) {
  QosLockScope guard(lock_);
  if (userId == kxNetLocalUserId()) return false;
  if (static_cast<int32_t>(probes_.size()) >= maximum_) return false;
  for (const Probe& probe : probes_)
    if (probe.peer == userId) return false;
  Probe probe;
  probe.peer = userId;
  probes_.push_back(probe);
  gs::RequestUserInformation(userId);
  gs::AcceptPeerSession(userId);
  return true;
}

bool kxNetSessionQosCtrl::Remove(uint64_t userId) {
  QosLockScope guard(lock_);
  for (auto it = probes_.begin(); it != probes_.end(); ++it) {
    if (it->peer == userId) {
      probes_.erase(it);
      return true;
    }
  }
  return false;
}

int32_t kxNetSessionQosCtrl::LatencyOf(const uint64_t* samples) {
  uint64_t sum = 0;
  uint64_t nonZero = 0;
  for (int32_t i = 0; i < kSampleCount; ++i) {
    sum += samples[i];
    if (samples[i] != 0) ++nonZero;
  }
  if (sum == 0) return 1;
  const int32_t ms = static_cast<int32_t>(static_cast<float>(sum / nonZero) * 0.001f);
  return ms == 0 ? 1 : ms;
}

uint64_t kxNetSessionQosCtrl::LostWait(const Probe& probe) {
  uint64_t wait = kFirstLostWaitMicroseconds;
  for (int32_t i = 0; i < probe.answers && i < kSampleCount; ++i)
    if (probe.samples[i] * 4 > wait) wait = probe.samples[i] * 4;
  for (int32_t i = 0; i < probe.lostInRow && wait < kLongestLostWaitMicroseconds; ++i) wait *= 2;
  return wait < kLongestLostWaitMicroseconds ? wait : kLongestLostWaitMicroseconds;
}

int32_t kxNetSessionQosCtrl::GetLatency(uint64_t userId) {
  QosLockScope guard(lock_);
  for (const Probe& probe : probes_)
    if (probe.peer == userId && probe.step == kStepDone) return LatencyOf(probe.samples);
  return 0;
}

int32_t kxNetSessionQosCtrl::GetCount() {
  QosLockScope guard(lock_);
  return static_cast<int32_t>(probes_.size());
}

std::vector<kxNetSessionQosCtrl::Probe> kxNetSessionQosCtrl::SnapshotProbes() {
  QosLockScope guard(lock_);
  return probes_;
}

int32_t kxNetSessionQosCtrl::ClassifyPacket(const uint8_t* data, uint32_t size) {
  if (data == nullptr) return 0;
  // The text ends at the first zero inside the packet; a packet without one
  // is no probe.
  const void* zero = std::memchr(data, 0, size);
  if (zero == nullptr) return 0;
  const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
  if (length == sizeof kQosProbeText - 1 && std::memcmp(data, kQosProbeText, length) == 0) return 1;
  if (length == sizeof kQosAnswerText - 1 && std::memcmp(data, kQosAnswerText, length) == 0) return 2;
  return 0;
}

void kxNetSessionQosCtrl::ReceiveAll() {
  uint8_t buffer[gs::kMaxPeerPayload];
  uint32_t size = 0;
  while (gs::IsPeerPacketAvailable(&size, kNetChannelQos)) {
    QosLockScope guard(lock_);
    uint32_t got = 0;
    uint64_t sender = 0;
    if (!gs::ReadPeerPacket(buffer, sizeof buffer, &got, &sender, kNetChannelQos)) break;
    if (got > sizeof buffer) got = sizeof buffer;
    gs::AcceptPeerSession(sender);
    const int32_t kind = ClassifyPacket(buffer, got);
    if (kind == 1 && gs::IsValidId(sender)) {
      uint8_t answer[kPacketSize];
      QosPacket(answer, kQosAnswerText, QosSerial(buffer, got));
      // Unreliable both ways: a lost probe or answer is never sent again
      // by the transport (its resend wait would count as round trip), the
      // prober sends a new probe instead.
      gs::SendPeerPacket(sender, answer, kPacketSize, kNetSendUnreliable, kNetChannelQos);
    } else if (kind == 2) {
      const uint32_t serial = QosSerial(buffer, got);
      for (Probe& probe : probes_) {
        if (probe.peer != sender) continue;
        // Only the answer to the probe awaited counts, and it counts the
        // time from that probe's send.
        if (probe.step != kStepWait || serial == 0 || serial != probe.serial) break;
        const int64_t trip = zorxGetTime() - probe.sentAt;
        probe.samples[probe.answers] = static_cast<uint64_t>(trip < 0 ? 0 : trip);
        ++probe.answers;
        probe.lostInRow = 0;
        probe.step = probe.answers < kSampleCount ? kStepSend : kStepDone;
        break;
      }
    }
  }
}

void kxNetSessionQosCtrl::RunPass() {
  {
    QosLockScope guard(lock_);
    const int64_t now = zorxGetTime();
    for (Probe& probe : probes_) {
      // No answer: the probe or its answer was lost. It measures nothing; a
      // new probe (a new number) goes out, and a late answer to this one is
      // one to an unknown number.
      if (probe.step == kStepWait && now - probe.sentAt >= static_cast<int64_t>(LostWait(probe))) {
        probe.step = kStepSend;
        ++probe.lostInRow;
      }
    }
  }
  ReceiveAll();
  {
    QosLockScope guard(lock_);
    uint8_t packet[kPacketSize];
    for (Probe& probe : probes_) {
      if (probe.step != kStepSend || !gs::IsValidId(probe.peer)) continue;
      uint32_t serial = g_qosLastSerial.fetch_add(1) + 1;
      if (serial == 0) serial = g_qosLastSerial.fetch_add(1) + 1;
      QosPacket(packet, kQosProbeText, serial);
      const int64_t sentAt = zorxGetTime();
      if (gs::SendPeerPacket(probe.peer, packet, kPacketSize, kNetSendUnreliable, kNetChannelQos)) {
        probe.serial = serial;
        probe.sentAt = sentAt;
        probe.step = kStepWait;
      }
    }
  }
}

uint32_t kxNetSessionQosCtrl::ThreadMain(void* self) {
  auto* ctrl = static_cast<kxNetSessionQosCtrl*>(self);
  zorxSetTimeBase();
  while (ctrl->stop_.load() == 0) {
    ctrl->RunPass();
    zorxSleep(1);
  }
  return 0;
}

// The session and a search each hold a handle of the one controller. The
// controller lives until the last handle goes: a search ended while the
// player is in a lobby would otherwise stop the probes of the lobby's
// members and close their peer sessions, cutting the member off.
kxNetSessionQos::kxNetSessionQos() {
  std::lock_guard<std::mutex> guard(g_qosHandlesLock);
  ++g_qosHandles;
  if (g_qosCtrl.load() == nullptr) g_qosCtrl.store(new kxNetSessionQosCtrl());
}

kxNetSessionQos::~kxNetSessionQos() {
  std::lock_guard<std::mutex> guard(g_qosHandlesLock);
  if (--g_qosHandles > 0) return;
  kxNetSessionQosCtrl* ctrl = g_qosCtrl.exchange(nullptr);
  delete ctrl;
}

void kxNetSessionQos::Start(int32_t maximum) {
  if (kxNetSessionQosCtrl* ctrl = kxNetSessionQosCtrl::Get()) ctrl->Start(maximum);
}
bool kxNetSessionQos::Add(uint64_t userId) {
  kxNetSessionQosCtrl* ctrl = kxNetSessionQosCtrl::Get();
  return ctrl != nullptr && ctrl->Add(userId);
}
bool kxNetSessionQos::Remove(uint64_t userId) {
  kxNetSessionQosCtrl* ctrl = kxNetSessionQosCtrl::Get();
  return ctrl != nullptr && ctrl->Remove(userId);
}
int32_t kxNetSessionQos::GetLatency(uint64_t userId) {
  kxNetSessionQosCtrl* ctrl = kxNetSessionQosCtrl::Get();
  return ctrl != nullptr ? ctrl->GetLatency(userId) : 0;
}
int32_t kxNetSessionQos::GetCount() {
  kxNetSessionQosCtrl* ctrl = kxNetSessionQosCtrl::Get();
  return ctrl != nullptr ? ctrl->GetCount() : 0;
}
