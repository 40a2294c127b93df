// The lockstep battle input: two synchronisations over two loopback peer
// transports in one process, scripted input, no pacing. Reports frames a
// second and the payload bytes a side sends per frame; the message-17 round
// trip between two receive controls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "gameservice/gameservice.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnettcpreceivectrl.h"

namespace gs = platform::gameservice;

namespace {

constexpr uint64_t kBenchHost = gs::MakeUserId(901);
constexpr uint64_t kBenchGuest = gs::MakeUserId(902);

struct LockstepSide {
  explicit LockstepSide(uint64_t id) : transport(id) {}
  gs::PeerTransport transport;
  std::unique_ptr<kxNetInputRing> ring = std::make_unique<kxNetInputRing>();
  kxNetSessionInfo table;
  std::unique_ptr<kxNetFreeBattleSync> sync;
};

struct LockstepPair {
  LockstepSide host{kBenchHost};
  LockstepSide guest{kBenchGuest};

  explicit LockstepPair(int32_t latency) {
    std::string error;
    host.transport.Open({0x7F000001u, 0}, error);
    guest.transport.Open({0x7F000001u, 0}, error);
    host.transport.SetPeerAddress(kBenchGuest, guest.transport.LocalAddress());
    guest.transport.SetPeerAddress(kBenchHost, host.transport.LocalAddress());
    host.transport.AcceptSession(kBenchGuest);
    guest.transport.AcceptSession(kBenchHost);
    const int32_t numbers[8] = {10, 11};
    for (LockstepSide* side : {&host, &guest}) {
      side->table.memberCount = 2;
      side->table.members[0].userId = kBenchHost;
      side->table.members[0].memberNumber = 10;
      side->table.members[1].userId = kBenchGuest;
      side->table.members[1].memberNumber = 11;
      side->sync = std::make_unique<kxNetFreeBattleSync>(side == &host ? 0 : 1, -1, numbers, latency);
      side->sync->SetRing(side->ring.get());
      side->sync->SetMemberTable(&side->table);
      gs::SetPeerTransport(&side->transport);
      side->sync->OpenSocket();
      side->sync->Start();
    }
  }
  ~LockstepPair() {
    for (LockstepSide* side : {&host, &guest}) {
      gs::SetPeerTransport(&side->transport);
      side->sync.reset();
    }
    gs::SetPeerTransport(nullptr);
  }
  // One frame of both sides; true when both played it.
  bool Frame() {
    bool moved = true;
    for (LockstepSide* side : {&host, &guest}) {
      gs::SetPeerTransport(&side->transport);
      const int32_t before = side->ring->position;
      side->sync->Update();
      moved = moved && side->ring->position != before;
    }
    return moved;
  }
};

void BM_LockstepFrames(benchmark::State& state) {
  // Latency giving the delay: 0 ms -> 2 frames, 100 ms -> 9.
  LockstepPair pair(static_cast<int32_t>(state.range(0)));
  int64_t frames = 0;
  int64_t stalls = 0;
  for (auto _ : state) {
    if (pair.Frame()) {
      ++frames;
    } else {
      ++stalls;
    }
    if (pair.host.ring->position >= 60000) state.SkipWithError("ran past the frame limit");
  }
  state.counters["delay"] = pair.host.sync->GetDelay();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["stalled"] = static_cast<double>(stalls);
  state.counters["bytes/frame/side"] =
      frames > 0 ? static_cast<double>(pair.host.sync->GetSentBytes()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_LockstepFrames)->Arg(0)->Arg(100)->Iterations(20000);

struct ChoiceEcho {
  kxNetTCPSocket* socket = nullptr;
  int64_t received = 0;
  void OnChoice(const kxNetPacketHeader*, const void* message, uint32_t size) {
    ++received;
    if (socket != nullptr) socket->Send(message, static_cast<int32_t>(size), 0);
  }
};

void BM_ChoiceRoundTrip(benchmark::State& state) {
  gs::PeerTransport a(kBenchHost), b(kBenchGuest);
  std::string error;
  a.Open({0x7F000001u, 0}, error);
  b.Open({0x7F000001u, 0}, error);
  a.SetPeerAddress(kBenchGuest, b.LocalAddress());
  b.SetPeerAddress(kBenchHost, a.LocalAddress());
  kxNetTCPSocket socketA, socketB;
  kxNetTCPReceiveCtrl ctrlA, ctrlB;
  ChoiceEcho echoA, echoB;
  gs::SetPeerTransport(&a);
  socketA.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
  socketA.AddPeer(kBenchGuest);
  ctrlA.Start(&socketA);
  ctrlA.RegisterHandler(kNetMessageChoice, &echoA, &ChoiceEcho::OnChoice, 8);
  gs::SetPeerTransport(&b);
  socketB.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
  socketB.AddPeer(kBenchHost);
  ctrlB.Start(&socketB);
  echoB.socket = &socketB;
  ctrlB.RegisterHandler(kNetMessageChoice, &echoB, &ChoiceEcho::OnChoice, 8);
  const kxNetGameMessageHeader choice{8, kNetMessageChoice, 0x0100};
  for (auto _ : state) {
    gs::SetPeerTransport(&a);
    socketA.Send(&choice, sizeof choice, 0);
    const int64_t before = echoA.received;
    for (int spin = 0; spin < 100000 && echoA.received == before; ++spin) {
      gs::SetPeerTransport(&b);
      b.WaitReadable(1);
      ctrlB.Step();
      gs::SetPeerTransport(&a);
      a.WaitReadable(1);
      ctrlA.Step();
    }
  }
  gs::SetPeerTransport(nullptr);
  state.counters["round trips/s"] =
      benchmark::Counter(static_cast<double>(echoA.received), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChoiceRoundTrip)->Iterations(5000);

}  // namespace
