// Two processes of this program play one online duel in lockstep. The parent
// serves a lobby broker of its own on a free loopback port and starts itself
// twice, as game-service instance 1 (the host) and instance 2 (the guest).
// Each child meets the other in a lobby, makes the network manager the way
// the online root does (its start-up hook), runs the battle-start
// hand-shake, and plays a scripted duel: every frame the scripted pad of the
// machine feeds its own side through the input synchronisation, the online
// root's network step at the front of the frame updates the session and the
// synchronisation and blocks the battle's tasks while the peer's input is
// late, the battle scene control checks the frame, and the fighters (the
// generated synthetic fighter on both sides, whose blows land and lower
// life) read both sides' pads from the manager's input ring. Each child logs
// a digest of every played frame; the parent compares the two logs. A
// socket shim of the child loses battle-input datagrams where a case asks
// for it. One more pair loads a battle's start 200 times over one session:
// the hand-shake, the versus fade and the first crossed inputs, each within
// a bound of frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battleselect/kxscenebattleloading.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "broker_speaker.h"
#include "childcase.h"
#include "gameservice/gameservice.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtask.h"
#include "kxtaskmanager.h"
#include "network/kxnetbattleloadsync.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetsessionsearch.h"
#include "network/kxnetsessionwin32.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/scene/kxscenenetwork.h"
#include "scriptedinputdevices.h"
#include "app/kxbattlescenehooks.h"
#include "sys/kxgameservicehooks.h"
#include "testtempdir.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "twoprocessrun.h"
#include "zokxinputstate.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

constexpr const char* kRunEnv = "QEL_TEST_LOCKSTEP_DUEL";
constexpr const char* kCaseEnv = "QEL_TEST_LOCKSTEP_CASE";
constexpr int32_t kFrameRate = 60;
// The pacing of both processes: a stalled side waits for its peer at this
// rate, so a slow peer is not mistaken for a silent one.
constexpr int32_t kPacedFramesPerSecond = 240;
constexpr int32_t kMatchKind = 0;
// Every wait of a child, in seconds of the machine's own clock.
constexpr int32_t kChildSeconds = 60;

struct DuelCase {
  const char* name;
  int32_t frames;  // played frames each side logs
  // The instance whose battle-input datagrams are lost (0 none), from and
  // below which played frame of that instance, and every how many one is
  // lost (1: all).
  int32_t dropInstance;
  int32_t dropFrom;
  int32_t dropTo;
  int32_t dropEvery;
  // The instance that moves side 1 along x after this played frame (0
  // none), by the first whole unit that changes its check word.
  int32_t perturbInstance;
  int32_t perturbFrame;
  // What both sides end with.
  int32_t endState;
  int32_t endCode;
  bool mismatched;
  // Instead of a duel: the battle loading's hand-shake this many times over
  // the one session.
  int32_t handShakes = 0;
  // The instance that alone finds the check words of this played frame
  // differ (as forged input read by one side makes it; 0 none): the other
  // learns it only from its close.
  int32_t desyncInstance = 0;
  int32_t desyncFrame = 0;
};

const DuelCase kCases[] = {
    {"Plain", 900, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"FifthOfOneSidesInputLost", 900, 2, 300, 600, 5, 0, 0, 0, 0, false},
    {"AllOfOneSidesInputLost", 900, 1, 120, 1 << 30, 1, 0, 0, kxNetFreeBattleSync::kEndTimeOut, 6, false},
    // The check words differ soon after the move: both sides end the match.
    {"OneSideMovedAFighter", 900, 0, 0, 0, 0, 2, 600, 0, 6, true},
    // One side alone sees them differ: it ends the match and its close ends
    // the other's at once, not after the synchronisation's time-out.
    {"OneSideAloneSeesADesync", 900, 0, 0, 0, 0, 0, 0, 0, 6, false, 0, 1, 600},
};

// Many loadings of a battle over one session, each to the first crossed
// inputs: none may wait on the other machine for good.
const DuelCase kHandShakeCase = {"HandShakes", 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 200};
// The frames one loading may take: the time-out of the hand-shake's and
// the synchronisation's waits.
constexpr int32_t kHandShakeFrames = kFrameRate * 30;

const DuelCase* FindCase(const char* name) {
  for (const DuelCase& c : kCases)
    if (name != nullptr && std::strcmp(c.name, name) == 0) return &c;
  if (name != nullptr && std::strcmp(kHandShakeCase.name, name) == 0) return &kHandShakeCase;
  return nullptr;
}

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// The child's socket shim: loses outgoing peer datagrams of the battle-input
// channel while the driver has the window open.

std::atomic<int32_t> g_dropEvery{0};
std::atomic<uint64_t> g_dropped{0};

class LosingSocket : public gs::DatagramSocket {
 public:
  explicit LosingSocket(std::unique_ptr<gs::DatagramSocket> inner) : inner_(std::move(inner)) {}
  bool Bind(const gs::NetAddress& address, std::string& error) override { return inner_->Bind(address, error); }
  gs::NetAddress LocalAddress() const override { return inner_->LocalAddress(); }
  bool SendTo(const gs::NetAddress& to, const void* data, size_t size) override {
    // Peer header: byte 7 the channel; a datagram with a payload carries
    // data (acknowledgements and probes have none).
    constexpr size_t kHeader = 36;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int32_t every = g_dropEvery.load();
    if (every > 0 && size > kHeader && bytes[7] == kNetChannelBattleInput && ++sent_ % every == 0) {
      ++g_dropped;
      return true;
    }
    return inner_->SendTo(to, data, size);
  }
  int64_t ReceiveFrom(void* data, size_t capacity, gs::NetAddress* from) override {
    return inner_->ReceiveFrom(data, capacity, from);
  }
  bool WaitReadable(uint32_t milliseconds) override { return inner_->WaitReadable(milliseconds); }

 private:
  std::unique_ptr<gs::DatagramSocket> inner_;
  uint64_t sent_ = 0;
};

std::unique_ptr<gs::DatagramSocket> WrapWithLosses(std::unique_ptr<gs::DatagramSocket> system) {
  return std::make_unique<LosingSocket>(std::move(system));
}

// The online root's start-up hook makes the manager; the child installs the
// same kind of hook and lets the start-up call run it.
kxNetManager* g_childManager = nullptr;
void CreateChildNetManager() {
  g_childManager = new kxNetManager();
  kxNetManager::SetInstance(g_childManager);
}
void DestroyChildNetManager() {
  if (kxNetManager::GetInstance() == g_childManager) kxNetManager::SetInstance(nullptr);
  delete g_childManager;
  g_childManager = nullptr;
}

// The default key assignment as a button map: button bit index -> id.
void DefaultButtonMap(uint8_t (&map)[10]) {
  std::memset(map, 0, sizeof map);
  for (int32_t id = 1; id < kxKeyConfigProfile::kSlots; ++id) {
    const int32_t button = KeyConfigDefaultButton(id);
    if (button >= 0 && button < 10 && map[button] == 0) map[button] = static_cast<uint8_t>(id);
  }
}

// The pad of one machine: walks in, attacks, walks back, crouches; the two
// instances differ in phase and buttons.
uint32_t ScriptedHeld(int32_t instance, int32_t frame) {
  const int32_t t = (frame + (instance == 2 ? 37 : 0)) % 150;
  const uint32_t attack = KeyConfigButtonMask(KeyConfigDefaultButton(instance == 2 ? 2 : 1));
  if (t < 30) return kZokxButtonRight;
  if (t < 36) return attack;
  if (t < 60) return 0;
  if (t < 80) return kZokxButtonLeft;
  if (t < 90) return kZokxButtonDown;
  if (t < 96) return attack | kZokxButtonDown;
  if (t < 120) return kZokxButtonUp;
  return 0;
}

std::string FrameDigest(testsupport::DuelHarness& h, int32_t played) {
  std::ostringstream line;
  line << played;
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = h.Fighter(side);
    zokxVector3 p;
    f.GetPosition(&p);
    char text[160];
    std::snprintf(text, sizeof text, " | %a %a %a life %a action %d", p.x, p.y, p.z, f.GetLife(),
                  f.GetActionManager().GetCurrent().id);
    line << text;
  }
  char text[96];
  // One draw of the duel's generator stands for its state: both machines
  // draw it after the same frame, so equal states give equal draws.
  std::snprintf(text, sizeof text, " | timer %a random %d sum %08x", h.Duel().GetJudge().GetRemainingFrames(),
                zokxRandom(), h.Checksum());
  line << text;
  return line.str();
}

// ---------------------------------------------------------------------------
// The child: one side of the duel.

struct ChildResult {
  bool ok = false;
  std::string failure;
  int32_t endState = -1;
  int32_t endCode = -1;
  int32_t mismatched = -1;
  int32_t firstMismatch = 0;
  int32_t checkWordMoved = 0;
  int32_t delay = 0;
  uint64_t dropped = 0;
  int32_t handShakes = 0;      // loadings that reached the battle
  int32_t longestLoading = 0;  // frames of the longest of them
  int32_t stalledAtEnd = 0;    // frames without a played one before the end
};

class DuelChild {
 public:
  DuelChild(const DuelCase& c, std::string dir, int32_t instance)
      : case_(c),
        dir_(std::move(dir)),
        instance_(instance),
        deadline_(Clock::now() + std::chrono::seconds(kChildSeconds)) {}

  ChildResult Run();

 private:
  bool TimeLeft() const { return Clock::now() < deadline_; }
  // A frame of the lobby phase: the platform's callbacks and the session;
  // waits for a datagram (never sleeps) and moves the engine's clock on by
  // the time that passed.
  void LobbyFrame(kxNetSession& session, kxNetSessionSearch* search) {
    gs::RunCallbacks();
    if (search != nullptr) search->Update();
    session.Update();
    if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
    const Clock::time_point before = Clock::now();
    WaitUntil(before + std::chrono::milliseconds(10));
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    harness_->Clock().AdvanceMilliseconds(static_cast<uint64_t>(spent > 0 ? spent : 1));
  }
  template <class Done>
  bool LobbyUntil(Done done, kxNetSession& session, kxNetSessionSearch* search = nullptr) {
    for (int32_t i = 0; i < 3000 && TimeLeft(); ++i) {
      if (done()) return true;
      LobbyFrame(session, search);
    }
    return done();
  }
  bool Meet(kxNetSession& session, ChildResult& r);
  // The hand-shake, then the duel until both sides have logged their frames
  // or the battle ended.
  bool RunBattle(kxNetManager* net, ChildResult& r);
  // The battle loading's hand-shake again and again (the case's count).
  bool RunHandShakes(kxNetManager* net, ChildResult& r);
  void WaitForTick();
  void WaitUntil(Clock::time_point until);

  // One paced frame of the battle: the pad, the scene control's check, the
  // frame's tasks; then waits for the next tick of the pacing.
  void BattleFrame();
  // Marks of the two sides in the shared folder: "done" once a side has
  // logged its frames (or its battle ended), "ended" once it has taken its
  // results; a side leaves the session only after the other has ended.
  bool OtherMarked(const char* mark) const {
    return access((dir_ + mark + "-" + std::to_string(3 - instance_)).c_str(), F_OK) == 0;
  }
  void Mark(const char* mark) const { std::ofstream(dir_ + mark + "-" + std::to_string(instance_)) << "1\n"; }

  const DuelCase& case_;
  std::string dir_;
  int32_t instance_;
  Clock::time_point deadline_;
  Clock::time_point nextTick_;
  kxDamageParam damageTable_;
  std::unique_ptr<testsupport::DuelHarness> harness_;
  testsupport::ScriptedInputDevices devices_;
};

bool DuelChild::Meet(kxNetSession& session, ChildResult& r) {
  gs::LobbyClient* lobby = gs::GetLobbyClient();
  if (lobby == nullptr) return r.failure = "no lobby broker", false;
  if (!broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); }))
    return r.failure = "not connected to the broker", false;
  if (instance_ == 1) {
    kxNetSessionSettings create;
    create.memberLimit = 2;
    for (int32_t i = 0; i < 10; ++i) create.attributes[i].key = i;
    create.attributes[8].present = 1;
    create.attributes[8].value = kMatchKind;
    if (!session.Create(&create)) return r.failure = "create refused", false;
    const kxNetSessionInfo& table = session.GetMemberTable();
    if (!LobbyUntil([&] { return table.memberCount == 2 && table.members[1].latency > 0; }, session))
      return r.failure = "no guest with a latency", false;
    return true;
  }
  const uint64_t hostId = gs::MakeUserId(gs::IdAccountNumber(gs::GetUserId()) - 1);
  // The search ends once the lobby is joined; the session keeps its
  // members' connections.
  std::unique_ptr<kxNetSessionSearch> search;
  const kxNetSessionSearchResult* found = nullptr;
  // The host's lobby may not be listed yet, and a search waits for answers
  // of the broker that a loaded machine may lose: a new search until the
  // lobby is found.
  int32_t unfinished = 0;
  for (int32_t attempt = 0; attempt < 200 && found == nullptr && TimeLeft(); ++attempt) {
    // The next search a tenth of a second after the last.
    for (int32_t i = 0; attempt > 0 && i < 10; ++i) LobbyFrame(session, nullptr);
    search = std::make_unique<kxNetSessionSearch>();
    search->SetMaxResults(8);
    kxNetSessionSearchFilter filter;
    for (int32_t i = 0; i < 10; ++i) filter.filters[i].key = i;
    filter.filters[8] = {8, 1, kMatchKind, gs::kLobbyEqual};
    if (!search->StartSearch(filter)) return r.failure = "search refused", false;
    for (int32_t i = 0; i < 300 && !search->IsDone() && TimeLeft(); ++i) LobbyFrame(session, search.get());
    if (!search->IsDone()) {
      ++unfinished;
      continue;
    }
    for (int32_t i = 0; i < search->GetResultCount(); ++i)
      if (search->GetResult(i)->owner.Get() == hostId) found = search->GetResult(i);
  }
  if (found == nullptr)
    return r.failure = "the host's lobby not found (" + std::to_string(unfinished) + " unfinished searches)", false;
  if (unfinished > 0) std::fprintf(stderr, "lockstep duel: %d searches unfinished\n", unfinished);
  if (!session.Join(found)) return r.failure = "join refused", false;
  if (!LobbyUntil([&] { return session.GetPending() == kxNetSession::kPendingNone; }, session) ||
      session.GetState() != kxNetSession::kStatePlaying)
    return r.failure = "not joined", false;
  search.reset();
  const kxNetSessionInfo& table = session.GetMemberTable();
  if (!LobbyUntil([&] { return table.memberCount == 2 && table.members[0].latency > 0; }, session))
    return r.failure = "no latency to the host", false;
  return true;
}

void DuelChild::BattleFrame() {
  zokxSystem* system = zokxSystem::Get();
  const kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  devices_.Hold(0, ScriptedHeld(instance_, sync != nullptr ? sync->GetLocalFrame() : 0));
  system->MarkInputChanged();
  system->UpdateInput();
  gs::RunCallbacks();
  if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
  kxNetBattleCheckFrame();
  harness_->Step();
  WaitForTick();
}

void DuelChild::WaitForTick() {
  // Paced: wait for the next tick.
  const Clock::duration tick = std::chrono::microseconds(1000000 / kPacedFramesPerSecond);
  nextTick_ = std::max(nextTick_ + tick, Clock::now() - tick);
  WaitUntil(nextTick_);
}

void DuelChild::WaitUntil(Clock::time_point until) {
  // Waits on the peer socket, taking in what arrives meanwhile.
  gs::PeerTransport* peers = gs::GetPeerTransport();
  for (Clock::time_point now = Clock::now(); now < until && peers != nullptr; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    if (peers->WaitReadable(static_cast<uint32_t>(left > 0 ? left : 1))) peers->Poll();
  }
}

ChildResult DuelChild::Run() {
  ChildResult r;
  // The duel first: its engine clock is the one every later wait reads.
  // The synthetic fighter of the generated data on both sides: its humanoid
  // body, motion rows and damage table, with the battle's collision passes,
  // so that blows land and lower life.
  const testsupport::Bytes damagePayload = testsupport::SyntheticDamageParamPayload();
  damageTable_.BuildFromPayload(damagePayload.data(), damagePayload.size());
  kxGame::Get().owned.damageParam = &damageTable_;
  const testsupport::DuelFighterData data = testsupport::SyntheticDuelFighterData();
  harness_ = std::make_unique<testsupport::DuelHarness>(kFrameRate, &data);
  // From the machine's own time on, as a process started now would see it:
  // the peer transport numbers its sessions from the clock.
  harness_->Clock().AdvanceMicroseconds(static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count()));
  harness_->Start(1, false);
  harness_->Duel().SetupJudge();
  harness_->Duel().GetJudge().BeginRound();
  harness_->Duel().GetJudge().SetActive();
  zokxSystem* system = zokxSystem::Get();
  system->SetupInput(8, 7);
  for (int32_t p = 0; p < 2; ++p) system->SetPlayerDevice(p, p);
  system->SetInputOwner(2);
  kxInstallBattleSceneHooks();

  // The latency probes run in the frame, not on a thread of their own:
  // the engine's clock is the duel's, and a thread polling it would move it.
  kxNetSessionQosCtrl::SetManualPassesForTests(true);
  if (case_.dropInstance == instance_) gs::SetPeerSocketWrapper(&WrapWithLosses);
  const std::string settings = dir_ + "gameservice.ini";
  if (!gs::Start(settings.c_str())) return r.failure = "game service not started", r;
  {
    kxNetSession session;
    if (Meet(session, r)) {
      kxGameServiceHooks hooks = kxGetGameServiceHooks();
      hooks.createNetManager = &CreateChildNetManager;
      hooks.destroyNetManager = &DestroyChildNetManager;
      kxSetGameServiceHooks(&hooks);
      kxGetGameServiceHooks().createNetManager();
      // The duel harness answers pads until the manager is installed.
      kxNetManager::SetInstance(g_childManager);
      kxNetManager* net = g_childManager;
      net->session = &session;
      net->BindMessageSocket(session.GetMessageSocket());
      net->localSide = session.IsHost() ? 0 : 1;
      const kxNetSessionInfo& table = session.GetMemberTable();
      net->UpdateLatency(table.members[session.IsHost() ? 1 : 0].latency);
      uint8_t map[10];
      DefaultButtonMap(map);
      net->SetButtonMap(0, map);
      net->SetButtonMap(1, map);
      r.ok = case_.handShakes > 0 ? RunHandShakes(net, r) : RunBattle(net, r);
      kxNetBattleSceneCtrl::Destroy();
      kxSceneNetwork::DestroyBattleSync();
      net->session = nullptr;
      kxGetGameServiceHooks().destroyNetManager();
      kxSetGameServiceHooks(nullptr);
    }
    session.Leave();
    LobbyUntil([&] { return session.IsEnded(); }, session);
  }
  gs::Shutdown();
  gs::SetPeerSocketWrapper(nullptr);
  r.dropped = g_dropped.load();
  harness_.reset();
  kxGame::Get().owned.damageParam = nullptr;
  return r;
}

bool DuelChild::RunBattle(kxNetManager* net, ChildResult& r) {
  // The online root's network step, at the front of the frame: the session,
  // the input synchronisation, the hold of the battle's tasks (block-mask
  // bit 0) and of the event dispatch while the synchronisation is stalled,
  // and end code 6 when it gives up. The root itself is not entered: its
  // menus and dialogs have no place here.
  kxSceneNetwork root;
  root.AddNetworkStep();
  kxNetBattleLoadSync load;
  if (!load.Begin()) return r.failure = "no hand-shake to run", false;
  // The hand-shake runs before the battle's first frame: the session, the
  // platform's callbacks and the game messages, once a frame.
  nextTick_ = Clock::now();
  for (int32_t i = 0; i < kFrameRate * 40 && TimeLeft(); ++i) {
    load.Step();
    if (load.IsReady()) break;
    gs::RunCallbacks();
    net->session->Update();
    if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
    if (net->GetReceiveCtrl() != nullptr) net->GetReceiveCtrl()->Step();
    WaitForTick();
    harness_->Clock().AdvanceMicroseconds(1000000u / kFrameRate);
  }
  kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  if (!load.IsReady() || net->endCode != 0 || sync == nullptr || !sync->IsRunning())
    return r.failure = "hand-shake ended in state " + std::to_string(load.GetState()) + " with end code " +
                       std::to_string(net->endCode),
           false;
  r.delay = sync->GetDelay();
  // The battle scene makes its control when an online duel begins.
  if (kxNetBattleSceneCtrl::Create(true) == nullptr) return r.failure = "no battle scene control", false;

  std::ofstream log(dir_ + "log-" + std::to_string(instance_) + ".txt");
  int32_t played = 0;
  int32_t stalled = 0;
  bool done = false;
  // Bounded in frames (the played ones, a time-out's worth of stalled ones
  // and a margin) and in seconds.
  const int32_t frameBound = case_.frames + kFrameRate * 30 * 2 + 600;
  for (int32_t i = 0; i < frameBound && TimeLeft(); ++i) {
    // Once both have logged their frames. Until then the peer may still
    // need this side's input (resends) to finish; a side ahead of the peer
    // stalls when the peer stops, so this is asked on stalled frames too.
    if (done && OtherMarked("done")) break;
    const int32_t dropping = case_.dropInstance == instance_ && played >= case_.dropFrom && played < case_.dropTo;
    g_dropEvery.store(dropping ? case_.dropEvery : 0);
    const int32_t before = net->inputRing->position;
    BattleFrame();
    if (net->endCode > 0) break;
    if (net->inputRing->position == before) {
      ++stalled;
      continue;
    }
    stalled = 0;
    ++played;
    if (case_.desyncInstance == instance_ && played == case_.desyncFrame)
      kxSceneNetwork::GetDesyncFlags()->OnMismatch(*net->inputRing->Lookup(net->inputRing->position));
    if (played <= case_.frames) log << FrameDigest(*harness_, played) << "\n";
    if (case_.perturbInstance == instance_ && played == case_.perturbFrame) {
      kxNetInputRecord record;
      kxSceneNetwork::GetStateHash()->OnLocalInput(record);
      const uint32_t word = record.check;
      kxPlayer& fighter = harness_->Fighter(1);
      zokxVector3 from;
      fighter.GetPosition(&from);
      // The check word counts the set bits of the position's sum: the
      // fighter goes the first whole unit along x that changes it.
      for (int32_t step = 1; step <= 8 && r.checkWordMoved == 0; ++step) {
        zokxVector3 p = from;
        p.x += static_cast<float>(step);
        fighter.SetPosition(p);
        fighter.SetGroundPosition(p);
        kxSceneNetwork::GetStateHash()->OnLocalInput(record);
        r.checkWordMoved = record.check != word ? 1 : 0;
      }
    }
    if (played == case_.frames) {
      Mark("done");
      done = true;
    }
  }
  g_dropEvery.store(0);
  log.close();
  r.endState = sync->GetEndState();
  r.endCode = net->endCode;
  r.stalledAtEnd = stalled;
  r.mismatched = kxSceneNetwork::GetDesyncFlags()->HasEverMismatched() ? 1 : 0;
  r.firstMismatch = static_cast<int32_t>(kxSceneNetwork::GetDesyncFlags()->GetFirstMismatchFrame());
  root.ReleaseInputHold();
  if (!done) Mark("done");
  Mark("ended");
  // The session stays until the peer is through: leaving earlier would end
  // the peer's battle as a lost peer.
  for (int32_t i = 0; i < 3000 && !OtherMarked("ended") && TimeLeft(); ++i) {
    gs::RunCallbacks();
    net->session->Update();
    if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
    WaitUntil(Clock::now() + std::chrono::milliseconds(10));
    harness_->Clock().AdvanceMilliseconds(10);
  }
  if (!OtherMarked("ended")) return r.failure = "the peer never finished", false;
  return true;
}

bool DuelChild::RunHandShakes(kxNetManager* net, ChildResult& r) {
  // The online root's network step and the screen fade, as in the loading
  // scene: each loading makes the hand-shake, fades the versus screen in
  // and is through once the hand-shake has ended, the fade is done and both
  // machines' first inputs have crossed (the ring has played past the
  // delay's frames). Frames are unpaced; one that waits on the other
  // machine waits for a datagram, a little at most.
  kxSceneNetwork root;
  root.AddNetworkStep();
  kxFramework& fw = kxFramework::Get();
  kxUiManager ui;
  kxUiManager* previousUi = fw.uiManager;
  if (fw.uiManager == nullptr) fw.uiManager = &ui;
  kxUiFade fade;
  fade.Init();
  kxUiFade* previousFade = fw.fade;
  fw.fade = &fade;
  auto waitForPeer = [&] {
    WaitUntil(Clock::now() + std::chrono::milliseconds(2));
    harness_->Clock().AdvanceMicroseconds(1000000u / kFrameRate);
  };
  bool ok = true;
  for (int32_t run = 0; run < case_.handShakes && ok; ++run) {
    kxNetBattleLoadSync load;
    if (!load.Begin()) {
      r.failure = "no hand-shake to run";
      ok = false;
      break;
    }
    load.Step();
    // Each run in another order on each machine: the versus screen's
    // fade-in starts once its files are in, the hand-shake is stepped once
    // the battle's files are (the loading control's last step), the one
    // before, during or after the other, and either machine first.
    const int32_t fadeFrom = (run * 7 + instance_ * 3) % 11;
    const int32_t loadedFrom = (run * 13 + instance_ * 29) % 61;
    bool through = false;
    int32_t frames = 0;
    for (; frames < kHandShakeFrames && TimeLeft() && !through; ++frames) {
      gs::RunCallbacks();
      if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
      if (net->GetReceiveCtrl() != nullptr) net->GetReceiveCtrl()->Step();
      if (frames == fadeFrom) fade.FadeIn(kxSceneBattleLoading::kFadeTime);
      if (frames >= loadedFrom && !load.IsReady()) load.Step();
      root.NetworkStep();
      fade.Update();
      const kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
      if (net->endCode != 0) break;
      through = load.IsReady() && frames > fadeFrom && fade.IsDone() && sync != nullptr && net->inputRing != nullptr &&
                net->inputRing->position > sync->GetDelay() + 1;
      if ((frames >= loadedFrom && !load.IsReady()) || (sync != nullptr && sync->IsStalled())) {
        waitForPeer();
      } else {
        harness_->Clock().AdvanceMicroseconds(1000000u / kFrameRate);
      }
    }
    if (!through) {
      r.failure = "loading " + std::to_string(run + 1) + " not through after " + std::to_string(frames) +
                  " frames: hand-shake state " + std::to_string(load.GetState()) + ", end code " +
                  std::to_string(net->endCode) + ", fade " + (fade.IsDone() ? "done" : "not done");
      ok = false;
    }
    r.longestLoading = std::max(r.longestLoading, frames);
    // Both machines are through before either starts the next loading;
    // until then this one keeps its synchronisation answering.
    const std::string mark = "loaded" + std::to_string(run);
    Mark(mark.c_str());
    for (int32_t i = 0; ok && i < kHandShakeFrames && !OtherMarked(mark.c_str()) && TimeLeft(); ++i) {
      gs::RunCallbacks();
      if (net->GetReceiveCtrl() != nullptr) net->GetReceiveCtrl()->Step();
      root.NetworkStep();
      waitForPeer();
    }
    if (ok && !OtherMarked(mark.c_str())) {
      r.failure = "the peer's loading " + std::to_string(run + 1) + " never came through";
      ok = false;
    }
    root.ReleaseInputHold();
    if (ok) ++r.handShakes;
  }
  r.delay = kxSceneNetwork::GetBattleSync() != nullptr ? kxSceneNetwork::GetBattleSync()->GetDelay() : 0;
  r.endState = kxSceneNetwork::GetBattleSync() != nullptr ? kxSceneNetwork::GetBattleSync()->GetEndState() : -1;
  r.endCode = net->endCode;
  r.mismatched = 0;
  kxSceneNetwork::DestroyBattleSync();
  root.ReleaseInputHold();
  fw.fade = previousFade;
  fw.uiManager = previousUi;
  Mark("ended");
  // The session stays until the peer is through (see RunBattle).
  for (int32_t i = 0; i < 3000 && !OtherMarked("ended") && TimeLeft(); ++i) {
    gs::RunCallbacks();
    net->session->Update();
    WaitUntil(Clock::now() + std::chrono::milliseconds(10));
    harness_->Clock().AdvanceMilliseconds(10);
  }
  return ok;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The run of one side: exists only when the two-process case starts it.
QEL_CHILD_CASE(LockstepDuelTwoProcesses, OneSideOfTheDuel, kRunEnv) {
  const char* dir = std::getenv(kRunEnv);
  const DuelCase* c = FindCase(std::getenv(kCaseEnv));
  ASSERT_NE(c, nullptr);
  const int32_t instance = static_cast<int32_t>(gs::GetInstanceNumber());
  ChildResult r = DuelChild(*c, dir, instance).Run();
  std::ofstream(std::string(dir) + "result-" + std::to_string(instance) + ".txt")
      << r.ok << " " << r.endState << " " << r.endCode << " " << r.mismatched << " " << r.firstMismatch << " "
      << r.checkWordMoved << " " << r.delay << " " << r.dropped << " " << r.handShakes << " " << r.longestLoading << " "
      << r.stalledAtEnd << "\n"
      << r.failure << "\n";
  EXPECT_TRUE(r.ok) << r.failure;
}

struct SideResult {
  int32_t ok = 0, endState = -1, endCode = -1, mismatched = -1, firstMismatch = 0, checkWordMoved = -1, delay = 0;
  uint64_t dropped = 0;
  int32_t handShakes = 0, longestLoading = 0, stalledAtEnd = -1;
  std::string failure = "no result";
};

SideResult ReadSideResult(const std::string& path) {
  SideResult s;
  std::ifstream in(path);
  if (!(in >> s.ok >> s.endState >> s.endCode >> s.mismatched >> s.firstMismatch >> s.checkWordMoved >> s.delay >>
        s.dropped >> s.handShakes >> s.longestLoading >> s.stalledAtEnd))
    return s;
  std::getline(in, s.failure);
  std::getline(in, s.failure);
  return s;
}

pid_t SpawnSide(const std::string& dir, const char* caseName, int32_t instance) {
  return testsupport::SpawnInstance("LockstepDuelTwoProcesses.OneSideOfTheDuel", instance, kRunEnv, dir,
                                    {std::string(kCaseEnv) + "=" + caseName});
}

// Both sides of one case against a broker of their own, in `dir`; each side
// ends itself within its own bound of seconds. The sides' exit statuses.
void RunBothSides(const testsupport::TestTempDir& dir, const char* caseName, int (&status)[2]) {
  gs::LobbyBroker broker;
  std::string error;
  ASSERT_TRUE(broker.Open({0x7F000001u, 0}, error)) << error;
  ASSERT_TRUE(broker.StartThread());
  ASSERT_TRUE(dir.WriteFile("gameservice.ini", "[lobby]\nbroker=" + gs::FormatNetAddress(broker.LocalAddress()) +
                                                   "\nkey=" + broker.PublicKeyText() + "\nautostart=0\n"));
  const pid_t host = SpawnSide(dir.path(), caseName, 1);
  const pid_t guest = SpawnSide(dir.path(), caseName, 2);
  ASSERT_NE(host, 0);
  ASSERT_NE(guest, 0);
  ASSERT_EQ(waitpid(host, &status[0], 0), host);
  ASSERT_EQ(waitpid(guest, &status[1], 0), guest);
  broker.StopThread();
}

TEST(LockstepDuelTwoProcesses, BothSidesPlayTheSameFrames) {
  for (const DuelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TestTempDir dir;
    int status[2] = {};
    ASSERT_NO_FATAL_FAILURE(RunBothSides(dir, c.name, status));

    SideResult side[2];
    std::vector<std::string> logs[2];
    int32_t toldFirst = 0;
    for (int32_t i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i + 1);
      side[i] = ReadSideResult(dir / ("result-" + n + ".txt"));
      logs[i] = ReadLines(dir / ("log-" + n + ".txt"));
      EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << "instance " << n << ": " << side[i].failure;
      EXPECT_EQ(side[i].ok, 1) << "instance " << n << ": " << side[i].failure;
      // The side told by its peer's close ends as for a lost peer. Where both
      // sides see the check words differ, the one that sees it a frame or
      // two after the other (a loaded machine's) may have been told first.
      const bool told = c.desyncInstance != 0 && c.desyncInstance != i + 1;
      // A side told first compares no frame after it: it compares check
      // words only at its play position, on an update that read a datagram,
      // and its peer's close ends the match before it gets there.
      const bool toldHere = c.perturbInstance != 0 && side[i].endState == kxNetFreeBattleSync::kEndPeerLost;
      if (toldHere) {
        ++toldFirst;
      } else {
        EXPECT_EQ(side[i].endState, told ? kxNetFreeBattleSync::kEndPeerLost : c.endState) << "instance " << n;
      }
      EXPECT_EQ(side[i].endCode, c.endCode) << "instance " << n;
      if (!toldHere) {
        EXPECT_EQ(side[i].mismatched, c.mismatched || c.desyncInstance == i + 1 ? 1 : 0) << "instance " << n;
      }
      EXPECT_GE(side[i].delay, 2) << "instance " << n;
    }
    EXPECT_LE(toldFirst, 1) << "neither side ended the match by its own sight";
    EXPECT_EQ(side[0].delay, side[1].delay);
    if (c.dropInstance != 0) {
      EXPECT_GT(side[c.dropInstance - 1].dropped, 0u) << "the shim lost nothing";
    }
    if (c.desyncInstance != 0) {
      // The other side left within a second of its frames: its peer's close
      // came, not the time-out of a silent peer.
      EXPECT_LT(side[2 - c.desyncInstance].stalledAtEnd, kFrameRate) << "the other side waited";
    }
    if (c.perturbInstance != 0) {
      EXPECT_EQ(side[c.perturbInstance - 1].checkWordMoved, 1) << "the move is not seen";
      // Nothing differed before the move; soon after it both sides see the
      // check words differ (a side compares the words of the frame it just
      // played, on an update that received input, so it may miss a frame
      // or two).
      for (const SideResult& s : side) {
        if (s.endState == kxNetFreeBattleSync::kEndPeerLost) continue;  // told first
        EXPECT_GT(s.firstMismatch, c.perturbFrame);
        EXPECT_LE(s.firstMismatch, c.perturbFrame + 30);
      }
    }

    // Frame by frame: equal up to where the run lets them be (a side moved
    // by hand differs after that frame; an ended battle stops where each
    // side stalled).
    const size_t compared = c.perturbInstance != 0                     ? static_cast<size_t>(c.perturbFrame) - 1
                            : c.endState != 0 || c.desyncInstance != 0 ? std::min(logs[0].size(), logs[1].size())
                                                                       : static_cast<size_t>(c.frames);
    ASSERT_GE(logs[0].size(), compared);
    ASSERT_GE(logs[1].size(), compared);
    if (c.endState == 0 && c.perturbInstance == 0 && c.desyncInstance == 0) {
      EXPECT_EQ(logs[0].size(), static_cast<size_t>(c.frames));
    } else {
      EXPECT_GE(compared, static_cast<size_t>(c.dropFrom));
    }
    for (size_t f = 0; f < compared; ++f) ASSERT_EQ(logs[0][f], logs[1][f]) << "played frame " << f + 1;
    if (c.perturbInstance != 0) {
      // The move stays: the sides played different duels from then on,
      // until each ended the match a few frames later.
      const size_t common = std::min(logs[0].size(), logs[1].size());
      ASSERT_GT(common, static_cast<size_t>(c.perturbFrame));
      EXPECT_NE(logs[0][common - 1], logs[1][common - 1]);
      for (const std::vector<std::string>& log : logs) EXPECT_LE(log.size(), static_cast<size_t>(c.perturbFrame + 30));
    }
    // The duel moved: the fighters did not stand still all along.
    if (compared > 0) {
      EXPECT_NE(logs[0].front().substr(logs[0].front().find('|')),
                logs[0][compared - 1].substr(logs[0][compared - 1].find('|')));
    }
  }
}

// The battle loading's hand-shake 200 times over one session of the two
// processes: each loading comes through (hand-shake, versus fade, first
// inputs crossed) on both, well inside the time-out of its waits.
TEST(LockstepDuelTwoProcesses, EveryLoadingComesThrough) {
  testsupport::TestTempDir dir;
  int status[2] = {};
  ASSERT_NO_FATAL_FAILURE(RunBothSides(dir, kHandShakeCase.name, status));
  for (int32_t i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    const SideResult side = ReadSideResult(dir / ("result-" + n + ".txt"));
    EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << "instance " << n << ": " << side.failure;
    EXPECT_EQ(side.ok, 1) << "instance " << n << ": " << side.failure;
    EXPECT_EQ(side.handShakes, kHandShakeCase.handShakes) << "instance " << n;
    EXPECT_EQ(side.endCode, 0) << "instance " << n;
    EXPECT_GE(side.delay, 2) << "instance " << n;
    // The versus fade is half a second; a loading that took a tenth of
    // the time-out waited on something.
    EXPECT_LT(side.longestLoading, kHandShakeFrames / 10) << "instance " << n;
  }
}

}  // namespace
