#pragma once
// The session's latency probe: a 128-byte probe packet on peer channel 3,
// answered at once by the other side; six round trips per user give its
// latency in milliseconds. One process-wide controller owns the probe list
// and the thread "kxNetSessionQosRecvThread"; kxNetSessionQos objects are
// handles that forward to it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "renderbridge/zorxthread.h"
#include "std/zokxthread.h"

class kxNetSessionQosCtrl {
 public:
  static constexpr int32_t kSampleCount = 6;
  // A probe unanswered for its wait was lost: the first wait of a peer is
  // kFirstLostWaitMicroseconds, or four times its longest round trip so far
  // when that is longer; each loss in a row doubles it, up to
  // kLongestLostWaitMicroseconds. On a lossy link one loss so costs about
  // a round trip, not a second, and a round trip longer than the first wait
  // is still measured by the next probe.
  static constexpr uint64_t kFirstLostWaitMicroseconds = 250000;
  static constexpr uint64_t kLongestLostWaitMicroseconds = 2000000;
  static constexpr uint32_t kPacketSize = 128;
  // A probe's last four bytes hold its number (little-endian, never 0; the
  // numbers grow for the process's whole life, across controllers) and an
  // answer echoes them: each sample is the round trip of one probe to its
  // own answer. An answer to another number (a probe sent before a restart
  // or given up as lost, a duplicate) or to none counts nothing.
  static constexpr uint32_t kSerialOffset = kPacketSize - 4;
  static constexpr int32_t kStepSend = 1;
  static constexpr int32_t kStepWait = 2;
  static constexpr int32_t kStepDone = 3;

  struct Probe {
    uint64_t peer = 0;
    int32_t answers = 0;
    uint64_t samples[kSampleCount] = {};  // microseconds
    int32_t step = kStepSend;
    uint32_t serial = 0;    // the number of the probe awaiting its answer
    int64_t sentAt = 0;     // when it went out (the probe thread's clock)
    int32_t lostInRow = 0;  // probes given up as lost since the last answer
  };

  static kxNetSessionQosCtrl* Get();

  // Forgets every probe, stores the maximum and starts the thread. The
  // probed users' peer sessions and their probe channels stay as they are:
  // a session restarts its probe while it joins the lobby of a user the
  // search probed, and closing the peer session then would drop the join's
  // messages in flight (and the user's probe waiting for our answer).
  void Start(int32_t maximum);
  // Stops the thread, closes the sessions with every probed user and
  // forgets the probes.
  void Stop();
  bool Add(uint64_t userId);
  bool Remove(uint64_t userId);
  int32_t GetLatency(uint64_t userId);
  int32_t GetCount();
  int32_t GetMaximum() const { return maximum_; }
  bool IsRunning() const { return running_ != 0; }

  // How long the probe awaiting its answer waits before it is lost.
  static uint64_t LostWait(const Probe& probe);
  // One pass of the probe thread: gives up the probes unanswered for
  // their wait, answers and counts what arrived, sends the
  // probes that are due.
  void RunPass();
  void ReceiveAll();
  // The latency of six samples: their sum over the non-zero ones, in
  // milliseconds, at least 1.
  static int32_t LatencyOf(const uint64_t* samples);
  // Recognises a probe (1), an answer (2) or neither (0) by its text up to
  // the first zero inside the packet.
  static int32_t ClassifyPacket(const uint8_t* data, uint32_t size);
  // Tests run the passes themselves: Start then creates no thread.
  static void SetManualPassesForTests(bool manual);
  // Probe records (tests read the samples).
  std::vector<Probe> SnapshotProbes();

 private:
  friend class kxNetSessionQos;
  kxNetSessionQosCtrl();
  ~kxNetSessionQosCtrl();
  static uint32_t ThreadMain(void* self);
  // Stop's steps, closing each probed user's peer session or not.
  void Halt(bool closeSessions);

  int32_t maximum_ = 0;
  std::vector<Probe> probes_;
  int32_t running_ = 0;
  zorxThread thread_;
  zokxCriticalSection lock_;
  // Written by the main thread, read by the probe thread.
  std::atomic<int32_t> stop_{0};
};

class kxNetSessionQos {
 public:
  // Makes the controller when none exists.
  kxNetSessionQos();
  // The last handle destroys the controller.
  ~kxNetSessionQos();
  kxNetSessionQos(const kxNetSessionQos&) = delete;
  kxNetSessionQos& operator=(const kxNetSessionQos&) = delete;

  void Start(int32_t maximum);
  bool Add(uint64_t userId);
  bool Remove(uint64_t userId);
  int32_t GetLatency(uint64_t userId);
  int32_t GetCount();
  void Update() {}
};
