// The online battle's settlement (scene 51) and its after-match menu
// (scene 50) in the scene chain, with the synthetic result and rank tables
// of the content builders and, for the menu, the peer on a loopback
// transport.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmntypeinfo.h"
#include "kxsharedobjectregistry.h"
#include "netparambuilder.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetranking.h"
#include "network/kxnetrankparammanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetresultparammanager.h"
#include "network/kxnetsocket.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/kxnetworkwrapper.h"
#include "onlinescenes_fixture.h"
#include "peerpairfixture.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "boot/kxscenenetbattleend.h"
#include "boot/kxscenenetbattleendsettle.h"
#include "system/ui/cmn/kxuinetbattleendinfo.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "battle/scene/kxscenebattleend.h"
#include "broker_speaker.h"
#include "gameservice/gameservice.h"
#include "os/os.h"
#include "kxpadinput.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace onlinetest {
namespace {

namespace gs = platform::gameservice;
using testsupport::NetRankParamBuilder;
using testsupport::NetResultParamBuilder;
using testsupport::PeerPairFixture;

constexpr int32_t kAchievementMatchPlayed = 43;  // mode event 4
constexpr int32_t kAchievementRankRose = 44;     // mode event 5

int32_t g_endDuelMode = 7;
int32_t EndDuelMode() { return g_endDuelMode; }

uint32_t Low17(uint32_t word) { return word & kNetCountMask; }

kxNetBattleCounters Counters(uint32_t wins, uint32_t losses, uint32_t played) {
  kxNetBattleCounters c;
  c.words[0] = wins;
  c.words[1] = losses;
  c.words[2] = played;
  return c;
}

// The broker of a ranked match, played by the test: the lobby client on a
// scripted socket, welcomed, the manager's two boards (handles 7 and 8)
// found, the lobby's match made. The test reads the board requests the
// client sent and answers them.
struct ScriptedBoards {
  ScriptedBoards(kxNetManager& net, uint64_t own, uint64_t opponent, uint64_t lobby, uint64_t match)
      : own(own),
        client(std::make_unique<gs::LobbyClient>(
            own, "Me", kAt, nullptr, std::make_unique<broker_speaker::ScriptedBrokerSocket>(&socket, kAt))) {
    client->SetAutostart(false);
    client->SetBrokerKey(broker.Key());
    std::string error;
    EXPECT_TRUE(client->Open(error)) << error;
    gs::SetLobbyClient(client.get());
    EXPECT_TRUE(broker_speaker::OpenScriptedSession(*client, broker, socket));
    gs::BrokerMessage welcome;
    welcome.type = gs::BrokerType::kWelcome;
    welcome.user = own;
    welcome.token = 0x70CE5;
    socket.queued.push_back(broker.SealedMessage(welcome));
    client->Poll();
    EXPECT_TRUE(client->IsConnected());
    socket.sent.clear();
    delete net.rankingManager;
    net.rankingManager = new kxNetRankingManager();
    static const char* const kNames[2] = {"ALL", "REGION"};
    net.rankingManager->Init(2, kNames);
    for (uint64_t handle : {uint64_t{7}, uint64_t{8}}) {
      const std::vector<gs::BoardMessage> find = Requests();
      EXPECT_EQ(find.size(), 1u);
      if (find.empty()) continue;
      gs::BoardMessage found;
      found.type = gs::BoardType::kFound;
      found.user = own;
      found.call = find[0].call;
      found.found = 1;
      found.board = handle;
      found.name = kNames[handle - 7];
      Answer(found);
    }
    EXPECT_TRUE(net.rankingManager->IsReady());
    gs::StartLobbyMatch(lobby);
    gs::BrokerMessage made;
    made.type = gs::BrokerType::kMatch;
    made.user = own;
    made.lobby = lobby;
    made.value = match;
    made.target = opponent;
    for (const auto& sealed : socket.sent) {
      const gs::BrokerMessage m = broker.Message(sealed);
      if (m.type == gs::BrokerType::kStartMatch) made.call = m.call;
    }
    socket.sent.clear();
    socket.queued.push_back(broker.SealedMessage(made));
    gs::RunCallbacks();
    EXPECT_EQ(gs::GetLobbyMatch(lobby), match);
  }
  ~ScriptedBoards() {
    gs::SetLobbyClient(nullptr);
    client.reset();
    gs::RunCallbacks();
  }
  // The board requests the client sent since the last look.
  std::vector<gs::BoardMessage> Requests() {
    std::vector<gs::BoardMessage> out;
    for (const auto& sealed : socket.sent) {
      const std::vector<uint8_t> bytes = broker.OpenText(sealed);
      gs::BoardMessage m;
      gs::BoardDrop why;
      if (gs::IsBoardDatagram(bytes.data(), bytes.size()) &&
          gs::ParseBoardMessage(bytes.data(), bytes.size(), m, why) && m.type != gs::BoardType::kClockAsk)
        out.push_back(m);
    }
    socket.sent.clear();
    return out;
  }
  void Answer(const gs::BoardMessage& reply) {
    socket.queued.push_back(broker.SealedBoard(reply));
    gs::RunCallbacks();
  }
  // Answers each report sent since the last look as its board's flag says
  // (board 7's the first, 8's the second): 1 recorded, 0 refused, kSilent
  // no answer; the boards answered.
  static constexpr uint8_t kSilent = 2;
  std::vector<uint64_t> AnswerReports(uint8_t success7, uint8_t success8) {
    std::vector<uint64_t> answered;
    for (const gs::BoardMessage& report : Requests()) {
      if (report.type != gs::BoardType::kReport || (report.board == 7 ? success7 : success8) == kSilent) continue;
      gs::BoardMessage uploaded;
      uploaded.type = gs::BoardType::kUploaded;
      uploaded.user = own;
      uploaded.call = report.call;
      uploaded.board = report.board;
      uploaded.score = report.score;
      uploaded.success = report.board == 7 ? success7 : success8;
      Answer(uploaded);
      answered.push_back(report.board);
    }
    return answered;
  }

  static constexpr gs::NetAddress kAt{0x7F000001u, 27998};
  uint64_t own;
  broker_speaker::BrokerEnd broker;
  broker_speaker::ScriptedBrokerSocket::Shared socket;
  std::unique_ptr<gs::LobbyClient> client;
};

class NetBattleEndTest : public OnlineScenesTest {
 protected:
  void SetUp() override {
    OnlineScenesTest::SetUp();
    save_ = std::make_unique<ScopedSaveRecord>();
    previousQuery_ = kxNetworkWrapper::GetDuelModeQuery();
    kxNetworkWrapper::SetDuelModeQuery(&EndDuelMode);
    g_endDuelMode = 7;
    const std::vector<uint8_t> results = NetResultParamBuilder::Synthetic().Build();
    const std::vector<uint8_t> ranks = NetRankParamBuilder::Synthetic().Build();
    results_.LoadPayload(results.data(), results.size());
    ranks_.LoadPayload(ranks.data(), ranks.size());
    kxNetSetParamTables(&results_, &ranks_);
    kxNetResetMatchStart();
    net_.CreateMatchInfo();
    Shared().AttachOwner(ownerFlags_, owner_);
    Shared().Set(owner_, "DuelReturnType", &duelReturn_);
    duelReturn_ = -1;
    // The record sync ends at once.
    g_scripts[57] = [](kxScene&) { return true; };
  }
  void TearDown() override {
    Shared().Remove(owner_, "DuelReturnType");
    Shared().DetachOwner(ownerFlags_, owner_);
    OnlineScenesTest::TearDown();
    kxNetSetParamTables(nullptr, nullptr);
    kxNetworkWrapper::SetDuelModeQuery(previousQuery_);
    kxNetResetMatchStart();
    save_.reset();
  }
  static kxSharedObjectRegistry& Shared() { return *kxFramework::Get().sharedObjects; }
  // The disconnection system dialog as a stand-in that stays.
  void RegisterMoreStandIns() override {
    testsupport::RegisterTestScene(kxSceneNetwork::kDisconnectDialogScene, &CreateScene<ScriptedScene>, "stand-in");
  }

  // A ranked (or other) session where this machine owns the lobby or joined
  // it.
  ScriptedSession* Session(int32_t kind, bool host) {
    ScriptedSession* s = NewSession();
    s->SetMatchKind(kind);
    s->GetImpl().SetHostForTests(host);
    return s;
  }
  // Both sides' points and counters as the match began; the match-start
  // values and the points range are the local side's, as the record sync
  // and the match search leave them.
  void Sides(int32_t localSide, uint32_t points0, const kxNetBattleCounters& c0, uint32_t points1,
             const kxNetBattleCounters& c1) {
    kxNetPlayerProfile p0, p1;
    p0.battlePoints = points0;
    p1.battlePoints = points1;
    net_.SetSideProfile(0, p0);
    net_.SetSideProfile(1, p1);
    net_.SetSideCounters(0, c0);
    net_.SetSideCounters(1, c1);
    net_.localSide = localSide;
    kxNetSetMatchStartFromCounters(localSide == 0 ? c0 : c1);
    kxNetSetMatchStartPoints(localSide == 0 ? points0 : points1);
    int64_t low = 0, high = 0;
    kxNetEstimatePointsRange(localSide, static_cast<int32_t>(localSide == 0 ? points1 : points0), &low, &high);
  }
  // A ranked session of the lobby of the two users, its match made by a
  // broker the test plays.
  std::unique_ptr<ScriptedBoards> RankedSession(bool host, uint64_t lobby = gs::MakeLobbyId(46)) {
    const uint64_t own = gs::MakeUserId(921), opponent = gs::MakeUserId(922);
    auto boards = std::make_unique<ScriptedBoards>(net_, own, opponent, lobby, 0x3A7C5);
    ScriptedSession* session = Session(1, host);
    kxNetSessionInfo& table = session->GetMemberTable();
    table.lobbyId = lobby;
    table.memberCount = 2;
    table.members[0].userId = host ? own : opponent;
    table.members[1].userId = host ? opponent : own;
    return boards;
  }
  // Frames until the scene has popped itself (at most `limit`), the
  // broker answering each report as the boards' flags say; -1 when it did
  // not.
  int RunUntilSettled(int limit, ScriptedBoards& boards, uint8_t success7 = 1, uint8_t success8 = 1) {
    for (int i = 1; i <= limit; ++i) {
      boards.AnswerReports(success7, success8);
      gs::RunCallbacks();
      RunFrame();
      if (SceneOnStack<kxSceneNetBattleEndSettle>(kxSceneNetBattleEndSettle::kSceneId) == nullptr) return i;
    }
    return -1;
  }
  kxSceneNetBattleEndSettle* StartSettle() {
    Scenes().SceneChange(49);
    RunFrame();
    Scenes().SceneChange(kxSceneNetBattleEndSettle::kSceneId);
    RunFrame();  // no duel: the first update settles nothing
    return SceneOnStack<kxSceneNetBattleEndSettle>(kxSceneNetBattleEndSettle::kSceneId);
  }
  // Frames until the scene has popped itself (at most `limit`); -1 when it
  // did not.
  int RunUntilSettled(int limit) {
    for (int i = 1; i <= limit; ++i) {
      RunFrame();
      if (SceneOnStack<kxSceneNetBattleEndSettle>(kxSceneNetBattleEndSettle::kSceneId) == nullptr) return i;
    }
    return -1;
  }
  int32_t Achievement(int32_t n) { return save_->Get().GetAchievementCounter(n); }

  std::unique_ptr<ScopedSaveRecord> save_;
  kxNetworkWrapper::DuelModeQuery previousQuery_ = nullptr;
  kxNetResultParamManager results_;
  kxNetRankParamManager ranks_;
  int32_t duelReturn_ = -1;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
};

// The synthetic tables: base 30 for grade 0, bonus 3 for a loser at most 499
// points stronger, 1 for one up to 500 weaker; ranks from 0, 50, 150 ... up
// to rank 30 from 21,750 points.
TEST_F(NetBattleEndTest, SettlementChangesCountersPointsAndRankAsTheTablesGive) {
  struct Case {
    const char* name;
    int32_t judge;
    uint32_t points0, points1;
    kxNetBattleCounters counters0;
    uint32_t after0, after1;
    uint32_t wins0, losses0, played0, losses1, wins1;
    int32_t outcome;
    int32_t won0, won1;
    int32_t rankEvent;
  };
  const uint32_t upper = 5u << 17;
  const Case cases[] = {
      {"win", 2, 1000, 1200, Counters(10, 4, 14), 1033, 1189, 11, 4, 15, 1, 0, 2, 1, 0, 0},
      {"loss", 3, 1000, 1200, Counters(10, 4, 14), 990, 1231, 10, 5, 15, 0, 1, 3, 0, 1, 0},
      {"draw", 1, 1000, 1200, Counters(10, 4, 14), 1000, 1200, 10, 4, 14, 0, 0, 1, 1, 1, 0},
      {"points stop at 0", 3, 5, 0, Counters(0, 0, 0), 0, 33, 0, 1, 1, 0, 1, 3, 0, 1, 0},
      {"points stop at 9,999,999", 2, 9999990, 9999999, Counters(0, 0, 0), 9999999, 9999988, 1, 0, 1, 1, 0, 2, 1, 0, 1},
      {"a count at 99,999 stays and keeps its upper bits", 2, 1000, 1200, Counters(upper | 99999, 4, upper | 99999),
       1033, 1189, 99999, 4, 99999, 1, 0, 2, 1, 0, 0},
      {"a rank rises", 2, 1040, 1200, Counters(1, 1, 2), 1073, 1189, 2, 1, 3, 1, 0, 2, 1, 0, 1},
      {"the top rank counts though it stays", 2, 21800, 21800, Counters(1, 1, 2), 21833, 21789, 2, 1, 3, 1, 0, 2, 1, 0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_->Reset();
    std::unique_ptr<ScriptedBoards> boards = RankedSession(true);
    Sides(0, c.points0, c.counters0, c.points1, Counters(3, 0, 3));
    const int32_t rankEvents = Achievement(kAchievementRankRose);
    kxSceneNetBattleEndSettle* scene = StartSettle();
    ASSERT_NE(scene, nullptr);
    scene->Settle(c.judge, 0, 1);
    EXPECT_EQ(net_.GetSideProfile(0)->battlePoints, c.after0);
    EXPECT_EQ(net_.GetSideProfile(1)->battlePoints, c.after1);
    const kxNetBattleCounters& s0 = *net_.GetSideCounters(0);
    EXPECT_EQ(Low17(s0.words[0]), c.wins0);
    EXPECT_EQ(Low17(s0.words[1]), c.losses0);
    EXPECT_EQ(Low17(s0.words[2]), c.played0);
    EXPECT_EQ(s0.words[0] & ~kNetCountMask, c.counters0.words[0] & ~kNetCountMask) << "upper bits kept";
    EXPECT_EQ(Low17(net_.GetSideCounters(1)->words[1]), c.losses1);
    EXPECT_EQ(Low17(net_.GetSideCounters(1)->words[0]), 3 + c.wins1);
    EXPECT_EQ(net_.matchInfo->outcome, c.outcome);
    int32_t change[2] = {};
    ASSERT_TRUE(net_.GetPointsChange(change));
    EXPECT_EQ(change[0], static_cast<int32_t>(c.points0));
    EXPECT_EQ(kxNetCurrentProfile().battlePoints, c.after0) << "the current match record";
    EXPECT_EQ(net_.localProfile.battlePoints, c.after0);
    EXPECT_EQ(Achievement(kAchievementRankRose) - rankEvents, c.rankEvent);
    const kxNetMatchResultBlock& block = scene->GetResultBlock();
    EXPECT_EQ(block.halves[0].won, c.won0);
    EXPECT_EQ(block.halves[1].won, c.won1);
    EXPECT_EQ(block.halves[0].points, static_cast<int64_t>(c.after0));
    EXPECT_EQ(scene->GetVerified(), 1) << "an honest half";
    EXPECT_EQ(std::string(scene->GetDialogText()), kxSceneNetBattleEndSettle::kUploadingText);
    EXPECT_EQ(kxNetCountMatchHistory(save_->Get().profile.matchHistory), 1) << "the opponent";
    ASSERT_GT(RunUntilSettled(400, *boards), 0);
    EXPECT_EQ(save_->Get().profile.onlinePoints, c.after0) << "committed";
    EXPECT_EQ(Count(57), 1) << "record sync";
    EXPECT_EQ(g_enterParams[57], kxSceneNetBattleEndSettle::kRecordSyncMode);
    g_entered.clear();
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
    boards.reset();
  }
}

// The guest settles side 1 as its own; a player match changes no counter
// and no points and uploads nothing.
TEST_F(NetBattleEndTest, SettlementOfTheGuestAndOfAPlayerMatch) {
  Session(1, false);
  Sides(1, 1000, Counters(1, 1, 2), 1200, Counters(5, 2, 7));
  kxSceneNetBattleEndSettle* scene = StartSettle();
  ASSERT_NE(scene, nullptr);
  scene->Settle(3, 0, 1);
  EXPECT_EQ(net_.matchInfo->outcome, 2) << "side 1 won: the local side";
  EXPECT_EQ(net_.localProfile.battlePoints, 1231u);
  EXPECT_EQ(scene->GetVerified(), 1);
  net_.CloseSession();
  Scenes().ScenePopAll();
  RunFrame();

  g_endDuelMode = 6;
  Session(0, true);
  Sides(0, 1000, Counters(1, 1, 2), 1200, Counters(5, 2, 7));
  scene = StartSettle();
  ASSERT_NE(scene, nullptr);
  const int32_t played = Achievement(kAchievementMatchPlayed);
  scene->Settle(2, 0, 1);
  EXPECT_EQ(net_.GetSideProfile(0)->battlePoints, 1000u);
  EXPECT_EQ(Low17(net_.GetSideCounters(0)->words[0]), 1u);
  EXPECT_EQ(net_.matchInfo->outcome, 2);
  EXPECT_EQ(scene->GetVerified(), 0);
  EXPECT_EQ(scene->GetDialogText(), nullptr) << "nothing to upload";
  ASSERT_GT(RunUntilSettled(20), 0);
  EXPECT_EQ(Achievement(kAchievementMatchPlayed) - played, 1);
  EXPECT_EQ(Count(57), 0) << "no record sync";
}

// While the disconnection system dialog is up, the settlement's own dialog
// gives way.
TEST_F(NetBattleEndTest, TheSystemDialogClosesTheSettlementsDialog) {
  Session(1, true);
  Sides(0, 1000, Counters(1, 1, 2), 1200, Counters(3, 0, 3));
  g_scripts[kxSceneNetwork::kDisconnectDialogScene] = [](kxScene&) { return false; };
  kxSceneNetBattleEndSettle* scene = StartSettle();
  ASSERT_NE(scene, nullptr);
  scene->Settle(2, 0, 1);
  ASSERT_NE(scene->GetDialog(), nullptr);
  EXPECT_EQ(scene->GetDialog()->GetPhase(), kxUiTransition::kOpening);
  // The settlement stays below it: only its background step runs.
  Scenes().SceneChange(kxSceneNetwork::kDisconnectDialogScene);
  RunFrames(80);
  EXPECT_EQ(scene->GetDialog()->GetPhase(), kxUiTransition::kClosed);
}

// A refused check or upload skips the commit and ends with the message that
// the result was not sent; nobody dismisses it and it closes after 200
// frames.
TEST_F(NetBattleEndTest, ARefusedResultIsNeitherCommittedNorUploaded) {
  enum Fault { kWinTooMany, kPointsOutsideRange, kUploadRefused };
  struct Case {
    const char* name;
    Fault fault;
    int32_t verified;
  };
  const Case cases[] = {
      {"one win too many", kWinTooMany, 0},
      {"points outside the range", kPointsOutsideRange, 0},
      {"the board refuses the score", kUploadRefused, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save_->Reset();
    save_->Get().profile.SetOnlinePoints(1000);
    Session(1, true);
    Sides(0, 1000, Counters(10, 4, 14), 1200, Counters(3, 0, 3));
    if (c.fault == kWinTooMany) kxNetSetMatchStartFromCounters(Counters(9, 4, 14));
    if (c.fault == kPointsOutsideRange) kxNetSetMatchStartPoints(500);
    if (c.fault == kUploadRefused) {
      kxNetRankingUpload* upload = net_.GetRankingUpload();
      upload->SetCheckMode(1);
      upload->SetLastScore(0);
      upload->SetScoreWindow(0, 10, kNetMaxPoints);
    }
    kxSceneNetBattleEndSettle* scene = StartSettle();
    ASSERT_NE(scene, nullptr);
    scene->Settle(2, 0, 1);
    EXPECT_EQ(scene->GetVerified(), c.verified);
    RunFrame();
    if (c.fault == kUploadRefused) {
      EXPECT_EQ(scene->GetUploadStatus(), kxSceneNetBattleEndSettle::kUploadRefused);
    }
    RunFrames(3);
    EXPECT_EQ(std::string(scene->GetDialogText()), kxSceneNetBattleEndSettle::kNotUploadedText);
    // A refused check keeps the match-start values; a checked result the
    // board refuses has moved them on.
    const uint32_t start = c.fault == kPointsOutsideRange ? 500u : c.fault == kWinTooMany ? 1000u : 1033u;
    EXPECT_EQ(kxNetGetMatchStartPoints(), start);
    RunFrames(150);
    ASSERT_NE(SceneOnStack<kxSceneNetBattleEndSettle>(kxSceneNetBattleEndSettle::kSceneId), nullptr)
        << "the message waits";
    ASSERT_GT(RunUntilSettled(120), 0) << "closed after 200 frames";
    EXPECT_EQ(save_->Get().profile.onlinePoints, 1000u) << "not committed";
    EXPECT_EQ(Count(57), 0);
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
  }
}

kxSceneNetBattleEndSettle::Result g_settled;
bool g_haveSettled = false;
void KeepSettlement(const kxSceneNetBattleEndSettle::Result& result) {
  g_settled = result;
  g_haveSettled = true;
}

// A ranked result is uploaded only when the boards' answers say they
// recorded it. A report the broker refuses (a broker restarted between the
// two players' reports knows no such match) or whose answer never comes
// ends with the message that the result was not sent; the match is
// committed all the same (no penalty stays pending), with the points the
// game's board holds: those before the match when it did not record it.
TEST_F(NetBattleEndTest, AReportTheBoardsDoNotRecordIsToldAsNotUploaded) {
  struct Case {
    const char* name;
    uint8_t game, region;  // each board's answer (ScriptedBoards::AnswerReports)
    int32_t status;
    uint32_t points;  // the save's after the match (1,000 before it)
    int32_t change;   // the change the settlement tells
  };
  const uint8_t silent = ScriptedBoards::kSilent;
  const int32_t notRecorded = kxSceneNetBattleEndSettle::kUploadNotRecorded;
  const Case cases[] = {
      {"both boards record it", 1, 1, 0, 1033, 33},
      {"the broker refuses both reports", 0, 0, notRecorded, 1000, 0},
      {"the game's board's answer never comes", silent, 0, notRecorded, 1000, 0},
      {"the game's board refuses it, the region's records it", 0, 1, notRecorded, 1000, 0},
      {"only the region's board refuses it", 1, 0, notRecorded, 1033, 33},
  };
  kxSceneNetBattleEndSettle::SetResultObserver(&KeepSettlement);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::FakeClock clock(os::NowMilliseconds() * 1000 + 1000000);
    save_->Reset();
    save_->Get().profile.SetOnlinePoints(1000);
    std::unique_ptr<ScriptedBoards> boards = RankedSession(true);
    Sides(0, 1000, Counters(10, 4, 14), 1200, Counters(3, 0, 3));
    kxSceneNetBattleEndSettle* scene = StartSettle();
    ASSERT_NE(scene, nullptr);
    scene->Settle(2, 0, 1);
    ASSERT_EQ(scene->GetVerified(), 1);
    g_haveSettled = false;
    const char* told = nullptr;
    for (int i = 0; i < 400 && !g_haveSettled; ++i) {
      if (c.game == silent) clock.AdvanceMilliseconds(gs::kLobbyCallMilliseconds / 4);
      boards->AnswerReports(c.game, c.region);
      gs::RunCallbacks();
      RunFrame();
      if (g_haveSettled) told = scene->GetDialogText();
    }
    ASSERT_TRUE(g_haveSettled);
    EXPECT_EQ(g_settled.uploadStatus, c.status);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(std::string(told),
              c.status == 0 ? kxSceneNetBattleEndSettle::kUploadingText : kxSceneNetBattleEndSettle::kNotUploadedText);
    if (c.status == 0) {
      EXPECT_NE(scene->GetDialog()->GetPhase(), kxUiTransition::kOpened) << "the uploading message goes";
    }
    EXPECT_EQ(g_settled.pointsBefore, 1000);
    EXPECT_EQ(g_settled.pointsChange, c.change);
    ASSERT_GT(RunUntilSettled(400, *boards), 0);
    EXPECT_EQ(save_->Get().profile.onlinePoints, c.points);
    EXPECT_EQ(net_.localProfile.battlePoints, c.points) << "what the peer is sent";
    EXPECT_EQ(kxNetGetMatchStartPoints(), c.points) << "the next match is checked from them";
    EXPECT_EQ(Count(57), 1) << "committed: the record sync clears the penalty";
    g_entered.clear();
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
    boards.reset();
  }
  kxSceneNetBattleEndSettle::SetResultObserver(nullptr);
}

int32_t g_lastVerified = -1;
void NoteSettlement(const kxSceneNetBattleEndSettle::Result& result) { g_lastVerified = result.verified; }

// A ranked match's report waits for the broker's answer, which comes only
// once the opponent reported too. The opponent, answered first, may leave
// at once: its battle link closes, and the online root ends the battle as
// for a lost peer (end code 6). The report is the broker's business: the
// wait goes on until its answer, or the service's time-out; it is given up
// only when nothing can answer it any more.
TEST_F(NetBattleEndTest, AReportOnItsWayOutlastsThePeersLeaving) {
  enum End { kAnswered, kTimedOut, kServiceGone };
  struct Case {
    const char* name;
    End end;
    int32_t verified;  // -1: not looked at (what a failed call shows is the upload's)
  };
  const Case cases[] = {
      {"the broker answers after the peer left", kAnswered, 1},
      {"the broker never answers: the service's time-out ends the wait", kTimedOut, -1},
      {"the service's client is gone: nothing can answer", kServiceGone, 0},
  };
  kxSceneNetBattleEndSettle::SetResultObserver(&NoteSettlement);
  const gs::NetAddress brokerAddress{0x7F000001u, 27998};
  const uint64_t own = gs::MakeUserId(911), opponent = gs::MakeUserId(912);
  const uint64_t lobby = gs::MakeLobbyId(45), match = 0x3A7C4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::FakeClock clock(os::NowMilliseconds() * 1000 + 1000000);
    broker_speaker::BrokerEnd broker;
    broker_speaker::ScriptedBrokerSocket::Shared socket;
    auto client = std::make_unique<gs::LobbyClient>(
        own, "Me", brokerAddress, nullptr,
        std::make_unique<broker_speaker::ScriptedBrokerSocket>(&socket, brokerAddress));
    client->SetAutostart(false);
    client->SetBrokerKey(broker.Key());
    std::string error;
    ASSERT_TRUE(client->Open(error)) << error;
    gs::SetLobbyClient(client.get());
    ASSERT_TRUE(broker_speaker::OpenScriptedSession(*client, broker, socket));
    gs::BrokerMessage welcome;
    welcome.type = gs::BrokerType::kWelcome;
    welcome.user = own;
    welcome.token = 0x70CE5;
    socket.queued.push_back(broker.SealedMessage(welcome));
    client->Poll();
    ASSERT_TRUE(client->IsConnected());
    socket.sent.clear();
    // What the client sent the broker since the last look: board requests
    // and broker messages.
    auto boardRequests = [&] {
      std::vector<gs::BoardMessage> out;
      for (const auto& sealed : socket.sent) {
        const std::vector<uint8_t> bytes = broker.OpenText(sealed);
        gs::BoardMessage m;
        gs::BoardDrop why;
        if (gs::IsBoardDatagram(bytes.data(), bytes.size()) &&
            gs::ParseBoardMessage(bytes.data(), bytes.size(), m, why) && m.type != gs::BoardType::kClockAsk)
          out.push_back(m);
      }
      socket.sent.clear();
      return out;
    };
    auto answerBoard = [&](const gs::BoardMessage& reply) {
      socket.queued.push_back(broker.SealedBoard(reply));
      gs::RunCallbacks();
    };
    // The boards: the game's and its region's (the manager keeps them).
    delete net_.rankingManager;
    net_.rankingManager = new kxNetRankingManager();
    kxNetRankingManager& boards = *net_.rankingManager;
    static const char* const kNames[2] = {"ALL", "REGION"};
    boards.Init(2, kNames);
    for (uint64_t handle : {uint64_t{7}, uint64_t{8}}) {
      std::vector<gs::BoardMessage> find = boardRequests();
      ASSERT_EQ(find.size(), 1u);
      gs::BoardMessage found;
      found.type = gs::BoardType::kFound;
      found.user = own;
      found.call = find[0].call;
      found.found = 1;
      found.board = handle;
      found.name = kNames[handle - 7];
      answerBoard(found);
    }
    ASSERT_TRUE(boards.IsReady());
    // The match the broker made of the lobby.
    gs::StartLobbyMatch(lobby);
    gs::BrokerMessage made;
    made.type = gs::BrokerType::kMatch;
    made.user = own;
    made.lobby = lobby;
    made.value = match;
    made.target = opponent;
    for (const auto& sealed : socket.sent) {
      const gs::BrokerMessage m = broker.Message(sealed);
      if (m.type == gs::BrokerType::kStartMatch) made.call = m.call;
    }
    ASSERT_NE(made.call, 0u);
    socket.sent.clear();
    socket.queued.push_back(broker.SealedMessage(made));
    gs::RunCallbacks();
    ASSERT_EQ(gs::GetLobbyMatch(lobby), match);

    save_->Reset();
    ScriptedSession* session = Session(1, true);
    kxNetSessionInfo& table = session->GetMemberTable();
    table.lobbyId = lobby;
    table.memberCount = 2;
    table.members[0].userId = own;
    table.members[1].userId = opponent;
    Sides(0, 1000, Counters(10, 4, 14), 1200, Counters(3, 0, 3));
    kxSceneNetBattleEndSettle* scene = StartSettle();
    ASSERT_NE(scene, nullptr);
    scene->Settle(2, 0, 1);
    ASSERT_EQ(scene->GetVerified(), 1);
    std::vector<gs::BoardMessage> reports = boardRequests();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, gs::BoardType::kReport);
    EXPECT_EQ(reports[0].match, match);
    EXPECT_EQ(reports[0].opponent, opponent);

    // The peer got its answer and left: the online root saw the battle
    // link close and ended the battle.
    net_.endCode = 6;
    for (int i = 0; i < 5; ++i) {
      gs::RunCallbacks();
      RunFrame();
    }
    if (c.end == kServiceGone) {
      gs::SetLobbyClient(nullptr);
      client.reset();
    }
    RunFrame();
    if (c.end != kServiceGone) {
      ASSERT_NE(scene->GetDialogText(), nullptr);
      EXPECT_EQ(std::string(scene->GetDialogText()), kxSceneNetBattleEndSettle::kUploadingText)
          << "the report still waits";
      EXPECT_EQ(Count(57), 0) << "nothing committed yet";
    }
    if (c.end == kAnswered) {
      // Both boards answer, the second once asked.
      for (int board = 0; board < 2; ++board) {
        if (board == 1) {
          gs::RunCallbacks();
          RunFrame();
          reports = boardRequests();
          ASSERT_EQ(reports.size(), 1u);
          EXPECT_EQ(reports[0].board, 8u);
        }
        gs::BoardMessage uploaded;
        uploaded.type = gs::BoardType::kUploaded;
        uploaded.user = own;
        uploaded.call = reports[0].call;
        uploaded.board = reports[0].board;
        uploaded.success = 1;
        uploaded.score = reports[0].score;
        answerBoard(uploaded);
      }
    }
    int frames = -1;
    for (int i = 1; i <= 400 && frames < 0; ++i) {
      if (c.end == kTimedOut) clock.AdvanceMilliseconds(gs::kLobbyCallMilliseconds + 1);
      gs::RunCallbacks();
      RunFrame();
      if (SceneOnStack<kxSceneNetBattleEndSettle>(kxSceneNetBattleEndSettle::kSceneId) == nullptr) frames = i;
    }
    ASSERT_GT(frames, 0) << "the settlement ends";
    if (c.verified >= 0) {
      EXPECT_EQ(g_lastVerified, c.verified);
    }
    EXPECT_EQ(Count(57), 1) << "committed and synchronised";
    g_lastVerified = -1;
    gs::SetLobbyClient(nullptr);
    client.reset();
    gs::RunCallbacks();
    g_entered.clear();
    net_.endCode = 0;
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
  }
  kxSceneNetBattleEndSettle::SetResultObserver(nullptr);
}

// The menu's pad: the buttons a test presses for the next frame.
class EndMenuPad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t triggered = 0;
};

// The point-reward scene as a stand-in that keeps what it was asked to show
// and stays until the test pops it.
kxUiPointRewardContent g_rewardShown;
class RewardStandIn : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {}
  void End() override { EndBase(); }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    if (const auto* reward = IsKindOf<kxScenePointRewardChangeParam>(param)) g_rewardShown = reward->content;
  }
};

constexpr uint32_t kEndDecide = 1u << 5;
constexpr uint32_t kEndCancel = 1u << 6;

// The after-match menu against a peer on a loopback transport: the choice
// exchange goes over the bound message socket; the network step's part
// (receiving, the exchange's update) runs before each frame.
class NetBattleEndMenuTest : public NetBattleEndTest {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetFrameRate(60);
    system_->confirmMask = kEndDecide;
    system_->cancelMask = kEndCancel;
    NetBattleEndTest::SetUp();
    g_rewardShown = kxUiPointRewardContent{};
    ui_.padInput = &pad_;
    kxFramework::Get().uiManager = &ui_;
    gs::AcceptPeerSession(PeerPairFixture::kRemote);
    socket_.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
  }
  void RegisterMoreStandIns() override {
    NetBattleEndTest::RegisterMoreStandIns();
    testsupport::RegisterTestScene(77, &CreateScene<RewardStandIn>, "stand-in");
    testsupport::RegisterTestScene(60, &CreateScene<ScriptedScene>, "stand-in");
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    RunFrame();
    kxSceneNetwork::DeleteChoiceSync();
    net_.BindMessageSocket(nullptr);
    ui_.padInput = nullptr;
    kxFramework::Get().uiManager = nullptr;
    NetBattleEndTest::TearDown();
    zokxSystem::Destroy();
  }
  // A session of two with the peer; the battle end prepares the exchange.
  void StartEnd(int32_t kind, bool host, uint8_t waitMode = 0) {
    g_endDuelMode = kind == 1 ? 7 : 6;
    ScriptedSession* s = Session(kind, host);
    kxNetSessionInfo& table = s->GetMemberTable();
    table.memberCount = 2;
    table.memberLimit = 2;
    table.members[0].userId = host ? PeerPairFixture::kLocal : PeerPairFixture::kRemote;
    table.members[1].userId = host ? PeerPairFixture::kRemote : PeerPairFixture::kLocal;
    table.owner.Set(table.members[0].userId);
    net_.localSide = host ? 0 : 1;
    net_.waitMode = waitMode;
    // Closing the last session closed the socket's peers and unbound it.
    if (socket_.GetPeerCount() == 0) socket_.AddPeer(PeerPairFixture::kRemote);
    net_.BindMessageSocket(&socket_);
    // The input synchronisation listens for its end message during the
    // battle.
    net_.GetReceiveCtrl()->RegisterHandler(kxSceneNetwork::kEndMessageType, &endMessages_, &EndMessages::OnMessage, 8);
    kxSceneBattleEnd::PrepareOnlineChoice();
    Scenes().SceneChange(49);
    RunFrame();
    Scenes().SceneChange(kxSceneNetBattleEnd::kSceneId);
    Frames(3);
  }
  void Frames(int n, uint32_t pressed = 0) {
    for (int i = 0; i < n; ++i) {
      pad_.triggered = i == 0 ? pressed : 0;
      if (kxNetTCPReceiveCtrl* receive = net_.GetReceiveCtrl()) receive->Step();
      if (kxNetChoiceSync* choice = kxSceneNetwork::GetChoiceSync()) choice->Update();
      RunFrame();
    }
    pad_.triggered = 0;
  }
  kxSceneNetBattleEnd* End() { return SceneOnStack<kxSceneNetBattleEnd>(kxSceneNetBattleEnd::kSceneId); }
  void Decide(int32_t row) {
    ASSERT_NE(End(), nullptr);
    ASSERT_NE(End()->GetSelectWindow(), nullptr);
    End()->GetSelectWindow()->list->decided = row;
  }
  // The peer's choice message: kind 0 decided, 1 undecided, 2 final.
  void PeerSends(uint8_t kind, uint8_t value) {
    const kxNetGameMessageHeader header{8, kNetMessageChoice, static_cast<uint16_t>(kind | value << 8)};
    uint8_t m[8];
    std::memcpy(m, &header, sizeof m);
    ASSERT_TRUE(peers_.remote.Send(PeerPairFixture::kLocal, m, sizeof m, gs::kSendReliable, kNetChannelMessages));
  }
  // The arguments of the choice messages the peer got.
  std::vector<uint16_t> PeerGot() {
    std::vector<uint16_t> args;
    for (const std::vector<uint8_t>& m : peers_.RemoteReceived(kNetChannelMessages)) {
      kxNetGameMessageHeader h;
      if (m.size() < sizeof h) continue;
      std::memcpy(&h, m.data(), sizeof h);
      if (h.type == kNetMessageChoice) args.push_back(h.arg);
    }
    return args;
  }
  std::vector<int32_t> Rows() {
    std::vector<int32_t> values;
    if (End() == nullptr) return values;
    for (int32_t i = 0; i < End()->GetRowCount(); ++i) values.push_back(End()->GetRowValue(i));
    return values;
  }

  struct EndMessages {
    void OnMessage(const kxNetPacketHeader*, const void*, uint32_t) {}
  } endMessages_;
  zokxSystem* system_ = nullptr;
  EndMenuPad pad_;
  kxUiManager ui_;
  PeerPairFixture peers_;
  kxNetTCPSocket socket_;
};

TEST_F(NetBattleEndMenuTest, TheMenuListsTheRowsOfTheMatchKind) {
  struct Case {
    const char* name;
    int32_t kind;
    uint8_t waitMode;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {"player match, waited in training", 0, 2, {0, 1, 5, 4}}, {"player match", 0, 0, {0, 1, 4}},
      {"another kind, waited in training", 3, 2, {5, 4}},       {"another kind", 3, 1, {4}},
      {"ranked match, after the points", 1, 2, {5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    net_.CreateMatchInfo();
    const int32_t change[2] = {1500, -12};
    net_.SetPointsChange(change);
    StartEnd(c.kind, true, c.waitMode);
    ASSERT_NE(End(), nullptr);
    EXPECT_EQ(End()->GetChoice() != nullptr, c.kind != 1) << "no exchange in a ranked match";
    EXPECT_EQ(net_.GetReceiveCtrl()->HasHandler(kNetMessageChoice), c.kind != 1);
    EXPECT_EQ(net_.GetReceiveCtrl()->HasHandler(kxSceneNetwork::kEndMessageType), c.kind == 1)
        << "after a battle that is not ranked the end message is no longer listened for";
    if (c.kind == 1) {
      EXPECT_EQ(Count(77), 1) << "the point change first";
      EXPECT_EQ(g_rewardShown.kind, 6);
      EXPECT_EQ(g_rewardShown.before, 1500);
      EXPECT_EQ(g_rewardShown.gained, -12);
      EXPECT_EQ(g_rewardShown.maximum, 9999999);
      EXPECT_EQ(g_rewardShown.minimum, 0);
      EXPECT_TRUE(Rows().empty());
      Scenes().ScenePop();  // the reward scene closes
      Frames(2);
    }
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(End()->GetInfo(0) != nullptr, true) << "the local side fought";
    EXPECT_EQ(End()->GetInfo(1) != nullptr, c.kind != 1);
    Scenes().ScenePopAll();
    Frames(1);
    net_.CloseSession();
    kxSceneNetwork::DeleteChoiceSync();
  }
}

// The owner decides 1 as soon as either side chose row 1 and both sides
// end with the value of the final message; the guest only shows its
// choice.
TEST_F(NetBattleEndMenuTest, BothSidesEndWithTheAgreedDecision) {
  struct Case {
    const char* name;
    bool host;
    int32_t localRow;
    uint8_t peerChoice;
    int32_t duelReturn;
    uint16_t finalArg;  // the owner's final message
  };
  const Case cases[] = {
      {"owner 0, guest 1", true, 0, 1, 5, 0x0102},
      {"owner 1, guest 0", true, 1, 0, 5, 0x0102},
      {"both 0", true, 0, 0, 2, 0x0002},
      {"guest 0, owner decides 1", false, 0, 1, 5, 0x0102},
      {"guest 1, owner decides 0", false, 1, 0, 2, 0x0002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duelReturn_ = -1;
    StartEnd(0, c.host);
    Decide(c.localRow);
    Frames(2);
    ASSERT_NE(End(), nullptr);
    EXPECT_EQ(End()->GetState(), kxSceneNetBattleEnd::kWaitPeer);
    EXPECT_EQ(std::string(End()->GetDialogText()), kxSceneNetBattleEnd::kWaitText);
    PeerGot();
    PeerSends(0, c.peerChoice);
    Frames(2);
    if (c.host) {
      const std::vector<uint16_t> got = PeerGot();
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.back(), c.finalArg);
    } else {
      EXPECT_EQ(End()->GetState(), kxSceneNetBattleEnd::kWaitPeer) << "the guest waits for the owner";
      PeerSends(2, static_cast<uint8_t>(c.finalArg >> 8));
      Frames(2);
    }
    EXPECT_EQ(duelReturn_, c.duelReturn);
    if (c.duelReturn == 5) {
      Frames(1);
      ASSERT_NE(End(), nullptr);
      EXPECT_EQ(std::string(End()->GetDialogText()), kxSceneNetBattleEnd::kAgreedText);
      Frames(170);
      EXPECT_NE(End(), nullptr) << "the message stays up to three seconds";
      Frames(40);
    } else {
      Frames(2);
    }
    EXPECT_EQ(End(), nullptr) << "the scene has ended";
    EXPECT_EQ(kxSceneNetwork::GetChoiceSync(), nullptr) << "the exchange goes with it";
    net_.CloseSession();
    Scenes().ScenePopAll();
    Frames(1);
  }
}

TEST_F(NetBattleEndMenuTest, APeerWhoLeavesWhileChoosingEndsTheMatch) {
  StartEnd(0, true, 2);
  Decide(0);
  Frames(2);
  ASSERT_NE(End(), nullptr);
  net_.session->GetMemberTable().memberCount = 1;
  Frames(3);
  EXPECT_EQ(End()->GetState(), kxSceneNetBattleEnd::kPeerLeft);
  EXPECT_EQ(std::string(End()->GetDialogText()), kxSceneNetBattleEnd::kPeerLeftText);
  Frames(30);
  EXPECT_NE(End(), nullptr) << "only confirming leaves";
  net_.flowFlag1 = 1;
  Frames(2, kEndDecide);
  EXPECT_EQ(duelReturn_, 0);
  Frames(2);
  EXPECT_EQ(End(), nullptr);
  EXPECT_EQ(net_.waitMode, 0);
}

// Cancelling the wait takes the choice back and shows the menu again; the
// lobby and match-select rows leave with their return codes.
TEST_F(NetBattleEndMenuTest, CancelAndTheLeavingRows) {
  StartEnd(0, false);
  Decide(1);
  Frames(2);
  ASSERT_EQ(End()->GetState(), kxSceneNetBattleEnd::kWaitPeer);
  Frames(1, kEndCancel);
  Frames(1);
  EXPECT_EQ(End()->GetState(), kxSceneNetBattleEnd::kPlayerMenu);
  EXPECT_EQ(End()->GetChoice()->localState, kxNetChoiceSync::kSilent) << "nothing more is sent";
  EXPECT_EQ(End()->GetChoice()->localDecided, 0);
  Scenes().ScenePopAll();
  Frames(1);
  net_.CloseSession();

  struct Case {
    int32_t value;
    int32_t returnCode;
  };
  for (const Case c : {Case{2, 6}, Case{3, 7}}) {
    SCOPED_TRACE(c.value);
    net_.CreateMatchInfo();
    duelReturn_ = -1;
    StartEnd(3, true);
    kxUiSelectWindowApp* window = End()->GetSelectWindow();
    const kxUiSelectListAppRowSource row{kxSceneNetBattleEnd::kRows[c.value].textId, nullptr, c.value};
    window->SetRows(&row, 1, 1, 1);
    window->list->decided = 0;
    Frames(3);
    EXPECT_EQ(duelReturn_, 0);
    EXPECT_EQ(net_.GetReturnCode(), c.returnCode);
    EXPECT_EQ(End(), nullptr);
    net_.CloseSession();
    Scenes().ScenePopAll();
    Frames(1);
  }
}

// The local result plate holds 121 frames at 60 frames a second and time
// scale 1, then slides out; the peer's plate follows the peer's decision.
TEST_F(NetBattleEndMenuTest, InfoPlatesHoldAndFollowThePeer) {
  StartEnd(0, true);
  kxUiNetBattleEndInfo* own = End()->GetInfo(0);
  kxUiNetBattleEndInfo* peer = End()->GetInfo(1);
  ASSERT_TRUE(own != nullptr && peer != nullptr);
  EXPECT_EQ(peer->GetPhase(), kxUiNetBattleEndInfo::kHidden);
  int appearing = 0;
  while (own->GetPhase() == kxUiNetBattleEndInfo::kAppearing && appearing < 60) {
    Frames(1);
    ++appearing;
  }
  ASSERT_EQ(own->GetPhase(), kxUiNetBattleEndInfo::kHolding);
  EXPECT_FLOAT_EQ(own->GetAlpha(), 1.0f);
  int held = 0;
  while (own->GetPhase() == kxUiNetBattleEndInfo::kHolding && held < 200) {
    Frames(1);
    ++held;
  }
  EXPECT_EQ(held, 121);
  Frames(40);
  EXPECT_EQ(own->GetPhase(), kxUiNetBattleEndInfo::kFinished);
  EXPECT_FLOAT_EQ(own->GetSlideX(), own->GetSlideOutX());

  PeerSends(0, 1);
  Frames(2);
  EXPECT_EQ(peer->GetPhase() == kxUiNetBattleEndInfo::kAppearing || peer->GetPhase() == kxUiNetBattleEndInfo::kHolding,
            true);
  Frames(200);
  EXPECT_EQ(peer->GetPhase(), kxUiNetBattleEndInfo::kHolding) << "held while the peer stays decided";
  PeerSends(1, 0);
  Frames(2);
  EXPECT_EQ(peer->GetPhase(), kxUiNetBattleEndInfo::kDisappearing);
}

}  // namespace
}  // namespace onlinetest

namespace onlinetest {
namespace {

// The settlement holds the battle's input synchronisation from its first
// update and stops and deletes it once the result is through; then the
// local pad, which the battle gave to the local side's player, is player
// 0's again (the result screen and the after-match menu read slot 0).
TEST_F(NetBattleEndMenuTest, TheSettlementSuspendsThenEndsTheInputSynchronisation) {
  system_->SetupInput(2, 7);
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "lobby owner" : "guest");
    StartEnd(0, host);
    Scenes().ScenePopAll();
    Frames(1);
    system_->SetPlayerDevice(0, 0);
    system_->ClearPlayerDevice(1);
    net_.ApplyOnlinePadDevices();
    ASSERT_EQ(system_->GetPlayerDevice(net_.localSide), 0);
    kxSceneNetwork::CreateBattleSync();
    kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
    ASSERT_NE(sync, nullptr);
    EXPECT_FALSE(sync->IsSuspended());
    Scenes().SceneChange(49);
    RunFrame();
    Scenes().SceneChange(kxSceneNetBattleEndSettle::kSceneId);
    RunFrame();
    ASSERT_EQ(kxSceneNetwork::GetBattleSync(), sync);
    EXPECT_TRUE(sync->IsSuspended());
    Frames(6);
    EXPECT_EQ(kxSceneNetwork::GetBattleSync(), nullptr) << "stopped and deleted";
    EXPECT_EQ(system_->GetPlayerDevice(0), 0) << "the local pad is player 0's again";
    if (!host) {
      EXPECT_EQ(system_->GetPlayerDevice(1), -1);
    }
    net_.CloseSession();
    Scenes().ScenePopAll();
    RunFrame();
  }
}

}  // namespace
}  // namespace onlinetest
