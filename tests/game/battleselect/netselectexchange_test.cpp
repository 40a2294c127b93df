// The online selection exchange: two machines' exchange objects (and the
// ranked-match setting scene) wired back to back over a scripted message
// channel, one frame a step. Each machine has its own network manager and
// session; what one sends in a frame reaches the other's receive control
// at the start of the next.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxnetbattleselectchar.h"
#include "battleselect/kxnetbattleselectstage.h"
#include "battleselect/kxnetselectcharrecord.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxscenebattlesettingrankmatch.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrankmatchstagetable.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "saverecord.h"
#include "selectmessagebuilder.h"

namespace {

namespace sm = testsupport::selectmessages;

// A machine's network manager whose messages go into a script instead of
// the socket; the message window and the disconnect dialog are recorded.
class ScriptedNet : public kxNetManager {
 public:
  int32_t SendGameMessage(const void* data, int32_t length) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    outbox.emplace_back(bytes, bytes + length);
    sent.push_back({*frame, std::vector<uint8_t>(bytes, bytes + length)});
    return length;
  }
  void SetMessageWindowText(const char* textId) override { texts.emplace_back(textId); }
  void OpenMessageWindow() override { ++windowOpened; }
  bool IsMessageWindowReady() const override { return windowReady; }
  bool IsDisconnectDialogOpen() const override { return dialogOpen; }

  struct Sent {
    int32_t frame;
    std::vector<uint8_t> bytes;
    bool operator==(const Sent& o) const { return frame == o.frame && bytes == o.bytes; }
  };
  std::vector<std::vector<uint8_t>> outbox;
  std::vector<Sent> sent;
  std::vector<std::string> texts;
  int32_t windowOpened = 0;
  bool windowReady = true;
  bool dialogOpen = false;
  const int32_t* frame = nullptr;
};

// Characters 17, 42, 43 and 82 have codes; the others do not.
class CodeTable : public kxPlayerParam {
 public:
  const char* GetCodeById(int32_t charaId) const override {
    switch (charaId) {
      case 17: return "1ryu01";
      case 42: return "4kan01";
      case 43: return "4gar01";
      case 82: return "8gar01";
      default: return nullptr;
    }
  }
};

class FakeCharaScreen : public kxNetCharaSelectScreen {
 public:
  bool IsReady() const override { return ready; }
  void StartExchange() override { ++started; }
  bool IsDecided(int32_t /*side*/) const override { return decided; }
  void FillLocal(int32_t /*side*/, kxNetSelectCharaRecord* record) override { *record = local; }
  void ApplyPeer(int32_t side, const kxNetSelectCharaRecord& record) override {
    appliedSide = side;
    applied.push_back(record);
  }
  void Stop() override { ++stopped; }

  bool ready = true;
  bool decided = false;
  kxNetSelectCharaRecord local = kxNetSelectCharaRecord::Zero(0);
  int32_t started = 0;
  int32_t stopped = 0;
  int32_t appliedSide = -1;
  std::vector<kxNetSelectCharaRecord> applied;
};

class FakeStageScreen : public kxNetStageSelectScreen {
 public:
  bool IsReady() const override { return true; }
  void StartExchange() override { ++started; }
  bool IsDecided() const override { return decided; }
  void GetChoice(uint8_t (&record)[3]) const override {
    record[0] = 0;
    record[1] = row;
    record[2] = gimmick;
  }
  bool ApplyPeer(const uint8_t (&record)[3]) override {
    applied.push_back({record[0], record[1], record[2]});
    return true;
  }
  void Stop() override { ++stopped; }

  bool decided = false;
  uint8_t row = 0;
  uint8_t gimmick = 0;
  int32_t started = 0;
  int32_t stopped = 0;
  std::vector<std::vector<uint8_t>> applied;
};

class StandInScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
};

struct MessageLog {
  int32_t seen = 0;
  void OnMessage(const kxNetPacketHeader*, const void*, uint32_t) { ++seen; }
};

class NetSelectExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.playerParam = &codes_;
    save_ = std::make_unique<ScopedSaveRecord>();
    testsupport::InstallKernelManagers(false);
    testsupport::RegisterTestScene(1, &CreateScene<StandInScene>, "Root");
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->SceneChange(1);
    fw.sceneManager->Update();
    ASSERT_TRUE(fw.sharedObjects->AttachOwner(ownerFlags_, owner_));
    fw.sharedObjects->Set(owner_, "DuelReturnType", &duelReturn_);
    fw.sharedObjects->Set(owner_, "btlSelResult", &selResult_);
    duelReturn_ = 5;
    selResult_ = 0;
    frame_ = 0;
    for (int32_t i = 0; i < 2; ++i) {
      ScriptedNet& n = net_[i];
      n.outbox.clear();
      n.sent.clear();
      n.texts.clear();
      n.windowOpened = 0;
      n.dialogOpen = false;
      n.endCode = 0;
      n.frame = &frame_;
      n.BindMessageSocket(&socket_[i]);
      n.session = &session_[i];
      session_[i].GetImpl().SetHostForTests(i == 0);
      kxNetSessionInfo& table = session_[i].GetMemberTable();
      table.Clear();
      table.memberCount = 2;
    }
  }
  void TearDown() override {
    kxNetManager::SetInstance(nullptr);
    for (ScriptedNet& n : net_) n.BindMessageSocket(nullptr);
    kxFramework& fw = kxFramework::Get();
    fw.sharedObjects->Remove(owner_, "DuelReturnType");
    fw.sharedObjects->Remove(owner_, "btlSelResult");
    fw.sharedObjects->DetachOwner(ownerFlags_, owner_);
    testsupport::RemoveKernelManagers();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
  }

  // Starts an object as machine i (0 owns the lobby) would.
  template <class Exchange, class Screen>
  void StartOn(int32_t i, Exchange& exchange, Screen* screen) {
    kxNetManager::SetInstance(&net_[i]);
    exchange.StartWith(screen);
    kxNetManager::SetInstance(nullptr);
  }
  // What each machine sent last frame arrives, one packet per machine.
  void Deliver() {
    for (int32_t i = 0; i < 2; ++i) {
      std::vector<uint8_t> packet;
      for (const std::vector<uint8_t>& m : net_[i].outbox) packet.insert(packet.end(), m.begin(), m.end());
      net_[i].outbox.clear();
      if (packet.empty()) continue;
      kxNetPacketHeader header;
      net_[1 - i].GetReceiveCtrl()->DispatchPacket(&header, packet.data(), static_cast<uint32_t>(packet.size()));
    }
  }
  // Messages straight into machine i's receive control.
  void Receive(int32_t i, const std::vector<uint8_t>& message) {
    kxNetPacketHeader header;
    net_[i].GetReceiveCtrl()->DispatchPacket(&header, message.data(), static_cast<uint32_t>(message.size()));
  }
  template <class A, class B>
  void Frame(A* a, B* b) {
    Deliver();
    if (a != nullptr) a->TaskStep();
    if (b != nullptr) b->TaskStep();
    ++frame_;
  }
  const kxSceneRequest* Pending() const { return kxFramework::Get().sceneManager->GetPendingRequest(); }
  bool DisconnectSceneRequested() const {
    const kxSceneRequest* r = Pending();
    return r != nullptr && r->kind == kxSceneRequest::kChange && r->target == 54;
  }
  static std::vector<uint8_t> PhaseBytes(const std::vector<ScriptedNet::Sent>& sent, int16_t type) {
    std::vector<uint8_t> phases;
    for (const ScriptedNet::Sent& s : sent) {
      int16_t t = 0;
      std::memcpy(&t, s.bytes.data() + 4, 2);
      if (t == type) phases.push_back(s.bytes[8]);
    }
    return phases;
  }

  CodeTable codes_;
  std::unique_ptr<ScopedSaveRecord> save_;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  int32_t duelReturn_ = 5;
  int32_t selResult_ = 0;
  int32_t frame_ = 0;
  ScriptedNet net_[2];
  kxNetSession session_[2];
  kxNetTCPSocket socket_[2];
};

kxNetSelectCharaRecord Decided(uint8_t charaId, uint8_t a = 0, uint8_t b = 0) {
  kxNetSelectCharaRecord r = kxNetSelectCharaRecord::Zero(3);
  r.charaId = charaId;
  r.appearanceA = a;
  r.appearanceB = b;
  return r;
}

TEST_F(NetSelectExchange, APeerSilentInItsFirstPhaseForFortySecondsOpensTheDisconnectionScene) {
  // The peer never starts: the local object sends phase 1 in its first
  // frame and counts the frames after it.
  for (const bool stage : {false, true}) {
    SCOPED_TRACE(stage ? "stage" : "character");
    TearDown();
    SetUp();
    kxNetBattleSelectChar chara;
    kxNetBattleSelectStage stageExchange;
    if (stage)
      StartOn(0, stageExchange, static_cast<kxNetStageSelectScreen*>(nullptr));
    else
      StartOn(0, chara, static_cast<kxNetCharaSelectScreen*>(nullptr));
    auto step = [&] { stage ? stageExchange.TaskStep() : chara.TaskStep(); };
    for (int32_t f = 0; f < 2397; ++f) step();
    EXPECT_FALSE(DisconnectSceneRequested()) << "2,396 frames of waiting";
    EXPECT_EQ(duelReturn_, 5);
    step();
    EXPECT_TRUE(DisconnectSceneRequested());
    EXPECT_EQ(duelReturn_, 0);
    EXPECT_EQ(net_[0].endCode, 6);
    EXPECT_TRUE(stage ? stageExchange.IsStopped() : chara.IsStopped());
    EXPECT_EQ(PhaseBytes(net_[0].sent, stage ? 19 : 18).size(), 2397u) << "phase 1 went out in every frame";
  }
}

TEST_F(NetSelectExchange, APeerThatDecidedFirstIsAppliedAtOnceAndTheLocalRecordStillGoesOut) {
  FakeCharaScreen local, remote;
  remote.decided = true;
  remote.local = Decided(42, 1, 2);
  local.local = Decided(17, 0, 3);
  kxNetBattleSelectChar a, b;
  StartOn(0, a, &local);
  StartOn(1, b, &remote);
  for (int32_t f = 0; f < 6; ++f) Frame(&a, &b);
  ASSERT_EQ(local.applied.size(), 1u) << "applied before the local player decided";
  EXPECT_LE(a.GetStep(), 2);
  EXPECT_EQ(local.appliedSide, 1);
  EXPECT_EQ(local.applied[0].charaId, 42);
  EXPECT_EQ(local.applied[0].appearanceB, 2);
  EXPECT_TRUE(b.GetStep() == 3 && remote.applied.empty()) << "the peer waits for the local decision";

  local.decided = true;
  for (int32_t f = 0; f < 3; ++f) Frame(&a, &b);
  EXPECT_EQ(a.GetStep(), 4);
  EXPECT_EQ(b.GetStep(), 4);
  ASSERT_EQ(remote.applied.size(), 1u);
  EXPECT_EQ(remote.appliedSide, 0);
  EXPECT_EQ(remote.applied[0].charaId, 17);
  EXPECT_EQ(remote.applied[0].appearanceB, 3);
  EXPECT_EQ(local.applied.size(), 1u) << "applied once";
  const std::vector<std::string>& texts = net_[0].texts;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "networkmode_061"), 0) << "nothing to wait for";
  EXPECT_EQ(std::count(net_[1].texts.begin(), net_[1].texts.end(), "networkmode_061"), 1);
  EXPECT_EQ(texts.front(), "networkmode_090");
  EXPECT_EQ(local.started, 1);
  EXPECT_EQ(remote.started, 1);
  EXPECT_FALSE(DisconnectSceneRequested());
}

TEST(NetSelectRecord, ReceivedCustomisationEntriesAreHeldWithinTheirRanges) {
  struct Row {
    const char* name;
    sm::Entry in;
    uint8_t byte1, byte0;
    int16_t value;
    float floatB;
  } const rows[] = {
      {"plain values pass", {5, 6, 300, {1.5f, -2.0f}, 0.25f, 2.0f}, 5, 6, 300, 2.0f},
      {"bytes with the top bit set", {200, 128, 1, {}, 0.0f, 1.0f}, 127, 127, 1, 1.0f},
      {"a negative value", {0, 0, -5, {}, 0.0f, 1.0f}, 0, 0, 32767, 1.0f},
      {"float B of 0", {0, 0, 0, {}, 0.0f, 0.0f}, 0, 0, 0, 1e-6f},
      {"a negative float B", {0, 0, 0, {}, 0.0f, -3.0f}, 0, 0, 0, 1e-6f},
      {"float B not a number", {0, 0, 0, {}, 0.0f, std::numeric_limits<float>::quiet_NaN()}, 0, 0, 0, 1e-6f},
      {"float B infinite", {0, 0, 0, {}, 0.0f, std::numeric_limits<float>::infinity()}, 0, 0, 0, 3.4028235e38f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    sm::CharaFields fields;
    fields.entries[1] = r.in;
    const std::vector<uint8_t> message = sm::CharaSelect(fields);
    kxNetSelectCharaRecord record;
    ASSERT_TRUE(kxReadCharaSelectMessage(message.data(), static_cast<uint32_t>(message.size()), &record));
    const kxSaveEffectEntry out = kxSaveEffectEntryOf(record.entries[1]);
    EXPECT_EQ(out.byte1, r.byte1);
    EXPECT_EQ(out.byte0, r.byte0);
    EXPECT_EQ(out.effectId, r.value);
    EXPECT_EQ(out.scale, r.floatB);
    EXPECT_EQ(out.position[0], r.in.pair[0]);
    EXPECT_EQ(out.angle, r.in.floatA);
    // Written back, the record gives the builder's bytes.
    uint8_t again[kNetCharaSelectMessageBytes];
    kxWriteCharaSelectMessage(record, again);
    EXPECT_EQ(std::vector<uint8_t>(again, again + sizeof again), message);
  }
}

TEST_F(NetSelectExchange, ShortAndOverlongMessagesAreDropped) {
  kxNetBattleSelectChar chara;
  kxNetBattleSelectStage stage;
  StartOn(0, chara, static_cast<kxNetCharaSelectScreen*>(nullptr));
  StartOn(0, stage, static_cast<kxNetStageSelectScreen*>(nullptr));
  struct Row {
    const char* name;
    std::vector<uint8_t> message;
  } const rows[] = {
      {"message 18 of 40 bytes", sm::Cut(sm::CharaSelect({}), 40)},
      {"message 18 saying 200 bytes", sm::WithSizeField(sm::CharaSelect({}), 200)},
      {"message 19 of 10 bytes", sm::Cut(sm::StageSelect(3, 4, 1), 10)},
      {"message 19 saying 64 bytes", sm::WithSizeField(sm::StageSelect(3, 4, 1), 64)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Receive(0, r.message);
    EXPECT_EQ(chara.GetPeerRecord().phase, 255);
    EXPECT_EQ(stage.GetPeerRecord().phase, 255);
  }
  Receive(0, sm::CharaSelect({}));
  Receive(0, sm::StageSelect(3, 4, 1));
  EXPECT_EQ(chara.GetPeerRecord().phase, 3) << "whole messages arrive";
  EXPECT_EQ(stage.GetPeerRecord().choice, 4);
}

TEST_F(NetSelectExchange, ATypeAlreadyTakenStaysWithItsOwner) {
  MessageLog first;
  net_[0].GetReceiveCtrl()->RegisterHandler(kNetMessageCharaSelect, &first, &MessageLog::OnMessage);
  {
    kxNetBattleSelectChar chara;
    StartOn(0, chara, static_cast<kxNetCharaSelectScreen*>(nullptr));
    Receive(0, sm::CharaSelect({}));
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(chara.GetPeerRecord().phase, 255) << "the exchange hears nothing";
  }
  Receive(0, sm::CharaSelect({}));
  EXPECT_EQ(first.seen, 2) << "the exchange's end leaves the other owner's receiver";
}

TEST_F(NetSelectExchange, WithoutASessionTheObjectIsInertAndEndsTheSelection) {
  net_[0].session = nullptr;
  kxNetBattleSelectChar chara;
  StartOn(0, chara, static_cast<kxNetCharaSelectScreen*>(nullptr));
  EXPECT_EQ(chara.GetTask(), nullptr);
  EXPECT_FALSE(net_[0].GetReceiveCtrl()->HasHandler(kNetMessageCharaSelect));
  chara.TaskStep();
  EXPECT_TRUE(net_[0].sent.empty());
  EXPECT_TRUE(chara.Poll()) << "the first poll stops";
  EXPECT_EQ(Pending(), nullptr);
  EXPECT_TRUE(chara.Poll());
  EXPECT_EQ(selResult_, kxSceneBattleSelect::kResultLeave);
  ASSERT_NE(Pending(), nullptr);
  EXPECT_EQ(Pending()->kind, kxSceneRequest::kPop);
}

TEST_F(NetSelectExchange, ALostPeerOrTheDisconnectDialogStopsTheExchange) {
  struct Row {
    const char* name;
    int32_t members;
    bool dialog;
    bool disconnection;
  } const rows[] = {
      {"the peer left the session", 1, false, true},
      {"the disconnect dialog", 2, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    session_[0].GetMemberTable().memberCount = r.members;
    net_[0].dialogOpen = r.dialog;
    FakeCharaScreen screen;
    kxNetBattleSelectChar chara;
    StartOn(0, chara, &screen);
    chara.TaskStep();
    const bool stopped = chara.Poll();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(screen.stopped, 1);
    EXPECT_EQ(DisconnectSceneRequested(), r.disconnection);
    EXPECT_EQ(duelReturn_, r.disconnection ? 0 : 5);
    chara.Poll();
    EXPECT_EQ(selResult_, kxSceneBattleSelect::kResultLeave) << "the next frame ends the selection";
  }
}

TEST_F(NetSelectExchange, APeerCharacterThisMachineCannotLoadIsALostPeer) {
  struct Row {
    const char* name;
    uint8_t charaId;
    uint8_t supportId;
    bool lost;
  } const rows[] = {
      {"a character with a code", 43, 0, false},
      {"a character without a code", 99, 0, true},
      {"no character", 0, 0, true},
      {"a support character without a code", 43, 99, true},
      {"a support character with a code but no support parameters", 43, 17, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    FakeCharaScreen screen;
    kxNetBattleSelectChar chara;
    StartOn(0, chara, &screen);
    sm::CharaFields selecting;
    selecting.phase = 1;
    Receive(0, sm::CharaSelect(selecting));
    chara.TaskStep();
    chara.TaskStep();
    sm::CharaFields fields;
    fields.charaId = r.charaId;
    fields.supportId = r.supportId;
    Receive(0, sm::CharaSelect(fields));
    chara.TaskStep();
    EXPECT_EQ(DisconnectSceneRequested(), r.lost);
    EXPECT_EQ(screen.applied.size(), r.lost ? 0u : 1u);
    EXPECT_EQ(net_[0].endCode, r.lost ? 6 : 0);
  }
}

TEST_F(NetSelectExchange, TheLobbyOwnersStageIsShownByTheGuestWhoSendsNoChoice) {
  FakeStageScreen host, guest;
  kxNetBattleSelectStage a, b;
  StartOn(0, a, &host);
  StartOn(1, b, &guest);
  ASSERT_NE(a.GetCtrlTask(), nullptr);
  ASSERT_NE(a.GetDrawTask(), nullptr);
  for (int32_t f = 0; f < 5; ++f) Frame(&a, &b);
  EXPECT_EQ(a.GetStep(), 2) << "the owner waits for its player";
  EXPECT_EQ(b.GetStep(), 3);
  guest.decided = true;  // the guest's screen has no say
  guest.row = 9;
  host.decided = true;
  host.row = 5;
  host.gimmick = 1;
  for (int32_t f = 0; f < 3; ++f) Frame(&a, &b);
  EXPECT_EQ(a.GetStep(), 4);
  EXPECT_EQ(b.GetStep(), 4);
  ASSERT_EQ(guest.applied.size(), 1u);
  EXPECT_EQ(guest.applied[0], (std::vector<uint8_t>{3, 5, 1}));
  EXPECT_TRUE(host.applied.empty());
  for (const ScriptedNet::Sent& s : net_[1].sent)
    EXPECT_EQ(std::vector<uint8_t>(s.bytes.begin() + 8, s.bytes.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_FALSE(DisconnectSceneRequested());
}

TEST_F(NetSelectExchange, AStageRowOutsideTheTableIsALostPeer) {
  FakeStageScreen guest;
  kxNetBattleSelectStage b;
  StartOn(1, b, &guest);
  Receive(1, sm::StageSelect(1, 0, 0));
  for (int32_t f = 0; f < 3; ++f) b.TaskStep();
  ASSERT_EQ(b.GetStep(), 3);
  Receive(1, sm::StageSelect(3, 30, 0));
  b.TaskStep();
  EXPECT_TRUE(DisconnectSceneRequested());
  EXPECT_TRUE(guest.applied.empty());
  EXPECT_EQ(guest.stopped, 1);
}

TEST_F(NetSelectExchange, TheSameScriptSendsTheSameMessagesOnTheSameFrames) {
  std::vector<ScriptedNet::Sent> runs[2][2];
  for (int32_t run = 0; run < 2; ++run) {
    TearDown();
    SetUp();
    frame_ = 0;
    FakeCharaScreen sa, sb;
    FakeStageScreen ta, tb;
    sa.local = Decided(17, 0, 1);
    sb.local = Decided(42, 2, 0);
    sa.ready = sb.ready = false;
    kxNetBattleSelectChar ca, cb;
    StartOn(0, ca, &sa);
    StartOn(1, cb, &sb);
    for (int32_t f = 0; f < 40; ++f) {
      sa.ready = f >= 3;
      sb.ready = f >= 5;
      sa.decided = f >= 20;
      sb.decided = f >= 12;
      Frame(&ca, &cb);
    }
    ASSERT_EQ(ca.GetStep(), 4);
    ASSERT_EQ(cb.GetStep(), 4);
    kxNetBattleSelectStage xa, xb;
    StartOn(0, xa, &ta);
    StartOn(1, xb, &tb);
    for (int32_t f = 0; f < 30; ++f) {
      ta.decided = f >= 9;
      ta.row = 7;
      Frame(&xa, &xb);
    }
    ASSERT_EQ(xb.GetStep(), 4);
    runs[run][0] = net_[0].sent;
    runs[run][1] = net_[1].sent;
  }
  EXPECT_EQ(runs[0][0], runs[1][0]);
  EXPECT_EQ(runs[0][1], runs[1][1]);
  EXPECT_EQ(PhaseBytes(runs[0][0], 18), (std::vector<uint8_t>{1, 1, 1, 3}));
  EXPECT_EQ(PhaseBytes(runs[0][0], 19), (std::vector<uint8_t>{1, 3}));
}

// ---- the ranked-match setting scene

struct Preset {
  int32_t charaId = 17;
  int32_t a = 0;
  int32_t b = 0;
  uint8_t rateIndex = 1;
  uint32_t stageKey = 0;
  uint8_t gimmick = 0;
};

void WritePreset(kxSaveData& save, const Preset& p) {
  uint8_t* b = save.collection.GetRankMatchPreset()->bytes;
  std::memset(b, 0, 38);
  auto put32 = [b](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, static_cast<uint32_t>(p.charaId));
  put32(4, static_cast<uint32_t>(p.a));
  put32(8, static_cast<uint32_t>(p.b));
  b[15] = p.rateIndex;
  b[16] = 1;
  put32(32, p.stageKey);
  b[36] = p.gimmick;
}

class RankMatchSetting : public NetSelectExchange {
 protected:
  // Both machines' scenes, each with its own duel setting and preset; runs
  // until both have left the hand-shake or the frames run out.
  void TearDown() override {
    for (int32_t i = 0; i < 2; ++i) {
      scene_[i].reset();
      duel_[i].reset();
    }
    NetSelectExchange::TearDown();
  }
  void Make() {
    for (int32_t i = 0; i < 2; ++i) {
      duel_[i] = std::make_unique<kxDuelManager>();
      scene_[i] = std::make_unique<kxSceneBattleSettingRankMatch>();
    }
  }
  void Run(const Preset (&presets)[2], int32_t frames = 30, int32_t peerStageOverride = -1) {
    Make();
    for (int32_t i = 0; i < 2; ++i) {
      for (int32_t side = 0; side < 2; ++side)
        if (kxDuelInput* input = duel_[i]->GetDuelParam().GetPlayerParam(side)) {
          input->SetRateFactor(0, 0.5f);
          input->SetRateFactor(1, 0.5f);
        }
      kxNetManager::SetInstance(&net_[i]);
      scene_[i]->Begin("");
    }
    kxNetManager::SetInstance(nullptr);
    for (int32_t f = 0; f < frames; ++f) {
      Deliver();
      for (int32_t i = 0; i < 2; ++i) {
        if (scene_[i]->GetState() == kxSceneBattleSettingRankMatch::kStateBattle || scene_[i]->IsStopped()) continue;
        kxGame::Get().owned.duelManager = duel_[i].get();
        WritePreset(save_->Get(), presets[i]);
        scene_[i]->Update();
        if (peerStageOverride >= 0 && i == 0) RewriteStageChoice(static_cast<uint8_t>(peerStageOverride));
      }
      ++frame_;
    }
    kxGame::Get().owned.duelManager = nullptr;
  }
  // The stage index machine 0 has queued goes out as another byte.
  void RewriteStageChoice(uint8_t choice) {
    for (std::vector<uint8_t>& m : net_[0].outbox)
      if (m.size() == 12 && m[4] == 19) m[9] = choice;
  }
  const kxDuelInput& Side(int32_t machine, int32_t side) {
    return *duel_[machine]->GetDuelParam().GetPlayerParam(side);
  }

  std::unique_ptr<kxDuelManager> duel_[2];
  std::unique_ptr<kxSceneBattleSettingRankMatch> scene_[2];
};

TEST_F(RankMatchSetting, BothMachinesEndWithTheSameSetting) {
  const uint32_t stage3 = kxNetRankMatchStageTable::GetStageIdAt(3);
  const uint32_t stage0 = kxNetRankMatchStageTable::GetStageIdAt(0);
  struct Row {
    const char* name;
    Preset presets[2];
    // Side 0 then side 1 as both machines should have them.
    int32_t chara[2], a[2], b[2];
    uint32_t stage;
  } const rows[] = {
      {"same character and look: the peer's colour moves to 1",
       {{17, 0, 0, 1, stage3}, {17, 0, 0, 2, stage0}},
       {17, 17},
       {0, 0},
       {0, 1},
       stage3},
      {"same character, colour 2 moves to 0",
       {{17, 0, 2, 0, stage3}, {17, 0, 2, 0, stage3}},
       {17, 17},
       {0, 0},
       {2, 0},
       stage3},
      {"the paired characters 43 and 82 clash on look 0 colour 0",
       {{43, 0, 0, 3, stage0}, {82, 0, 0, 3, stage0}},
       {43, 82},
       {0, 0},
       {0, 1},
       stage0},
      {"a costume no longer unlocked is worn as 0 with colour 0",
       {{42, 5, 3, 1, stage3}, {17, 0, 3, 1, stage3}},
       {42, 17},
       {0, 0},
       {0, 3},
       stage3},
      {"a preset stage outside the table is the first entry",
       {{17, 0, 1, 1, 0xdead}, {42, 0, 1, 1, stage3}},
       {17, 42},
       {0, 0},
       {1, 1},
       stage0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Run(r.presets);
    for (int32_t m = 0; m < 2; ++m) {
      SCOPED_TRACE(m == 0 ? "machine 0" : "machine 1");
      EXPECT_EQ(scene_[m]->GetState(), kxSceneBattleSettingRankMatch::kStateBattle);
      for (int32_t side = 0; side < 2; ++side) {
        const kxDuelInput& in = Side(m, side);
        EXPECT_EQ(in.GetCharaId(), r.chara[side]) << side;
        EXPECT_EQ(in.GetCostume(), r.a[side]) << side;
        EXPECT_EQ(in.GetColour(), r.b[side]) << side;
        EXPECT_EQ(in.GetLifeRatio(), 1.0f) << "the preset's rate index is not applied";
        EXPECT_EQ(in.GetGaugeRatio(), 1.0f);
      }
      EXPECT_EQ(static_cast<uint32_t>(duel_[m]->GetDuelParam().GetStageId()), r.stage) << "side 0's stage";
    }
    EXPECT_EQ(scene_[0]->GetLocalRecord().rateIndex, r.presets[0].rateIndex) << "the rate index is still sent";
    EXPECT_FALSE(DisconnectSceneRequested());
  }
}

TEST_F(RankMatchSetting, AStageIndexOutsideTheTableOpensTheDisconnectionScene) {
  const Preset presets[2] = {{17, 0, 0, 1, kxNetRankMatchStageTable::GetStageIdAt(2)}, {42, 0, 0, 1, 0}};
  Run(presets, 30, 200);
  EXPECT_TRUE(DisconnectSceneRequested());
  EXPECT_TRUE(scene_[1]->IsStopped());
  EXPECT_EQ(duelReturn_, 0);
  EXPECT_EQ(net_[1].endCode, 6);
}

TEST_F(RankMatchSetting, ASilentPeerALostSessionOrTheDialogStopTheHandshake) {
  struct Row {
    const char* name;
    bool session;
    int32_t reasonAt;  // update on which another part sets the disconnect reason (-1 never)
    bool dialog;
    int32_t updates;
    bool disconnection;
    bool popped;
  } const rows[] = {
      {"no session: idle", false, -1, false, 5, false, false},
      {"the peer silent for 2,396 frames", true, -1, false, 2399, false, false},
      {"the peer silent for 2,397 frames", true, -1, false, 2400, true, false},
      {"a disconnect reason set elsewhere pops the scene", true, 4, false, 5, false, true},
      {"the disconnect dialog stops the hand-shake", true, -1, true, 5, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Make();
    kxGame::Get().owned.duelManager = duel_[0].get();
    net_[0].session = r.session ? &session_[0] : nullptr;
    net_[0].dialogOpen = r.dialog;
    kxNetManager::SetInstance(&net_[0]);
    scene_[0]->Begin("");
    kxNetManager::SetInstance(nullptr);
    for (int32_t u = 0; u < r.updates; ++u) {
      if (u == r.reasonAt) net_[0].endCode = 1;
      scene_[0]->Update();
    }
    const kxSceneRequest* pending = Pending();
    EXPECT_EQ(DisconnectSceneRequested(), r.disconnection);
    EXPECT_EQ(pending != nullptr && pending->kind == kxSceneRequest::kPop, r.popped);
    EXPECT_EQ(duelReturn_, r.disconnection ? 0 : 5);
    if (!r.session) {
      EXPECT_EQ(scene_[0]->GetState(), -1);
      EXPECT_TRUE(net_[0].sent.empty());
    }
    if (r.dialog) {
      EXPECT_TRUE(scene_[0]->IsStopped());
      EXPECT_GT(net_[0].windowOpened, 0);
    }
  }
}

}  // namespace
