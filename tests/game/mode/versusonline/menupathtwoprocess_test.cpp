// Two processes of this program go through the online menus on scripted
// pads, the way two players would: each opens the match select over the
// generated online menu files and chooses the player match. Instance 1
// creates a session through the search conditions and waits in its lobby;
// instance 2 takes the quick match, whose search finds and joins that lobby.
// In the awaiting screen both wait for the other's card, decide, and the
// choice exchange over the session brings both to the match start. The
// menus end as the battle-menu scene ends them; over the same session the
// character and stage exchanges swap the picks and the loading's hand-shake
// starts the battle synchronisation. Each side writes how far it came, the
// rule, its side, the seed and the delay; the parent compares them. Every
// wait is bounded in frames and in seconds.
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "broker_speaker.h"
#include "childcase.h"
#include "battleselect/kxnetbattleselectchar.h"
#include "battleselect/kxnetbattleselectstage.h"
#include "battleselect/kxnetselectcharrecord.h"
#include "kxpadquery.h"
#include "mode/versusonline/kxuiawait.h"
#include "network/kxnetbattleloadsync.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/scene/kxscenenetwork.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/kxnetworkwrapper.h"
#include "onlinemenuscreens_fixture.h"
#include "twoprocessrun.h"

namespace {

using namespace onlinemenus;
using Await = VSOnline::kxUiAwait;
using Card = VSOnline::kxUiAwaitCard;
namespace gs = platform::gameservice;
using PathClock = std::chrono::steady_clock;

constexpr const char* kPathRunEnv = "QEL_TEST_MENU_PATH_TWO_PROCESS";
constexpr int32_t kPathChildSeconds = 60;
// Frames any one step of the path may take.
constexpr int32_t kPathStepFrames = 1200;

// How far a side came, in order.
const char* const kPathStages[] = {"started",     "top menu",           "lobby",       "both cards in", "decided",
                                   "match start", "characters swapped", "stage taken", "loaded"};
constexpr int32_t kPathLastStage = 8;

// The roster with a code for its one character: a peer's pick of it is one
// this machine can load.
class CodedRoster : public RosterTable {
 public:
  const char* GetCodeById(int32_t charaId) const override { return charaId == kRosterChara ? "chr017" : nullptr; }
};

// The character select as the exchange sees it: this side decides its pick
// after some frames and keeps what the peer's machine picked.
class PickedChara : public kxNetCharaSelectScreen {
 public:
  explicit PickedChara(int32_t appearance) { pick.charaId = kRosterChara, pick.appearanceA = appearance; }
  bool IsReady() const override { return true; }
  void StartExchange() override { started = true; }
  bool IsDecided(int32_t /*side*/) const override { return started && ++framesShown > 30; }
  void FillLocal(int32_t /*side*/, kxNetSelectCharaRecord* record) override { *record = pick; }
  void ApplyPeer(int32_t side, const kxNetSelectCharaRecord& record) override {
    peerSide = side;
    peer = record;
  }
  void Stop() override { stopped = true; }

  kxNetSelectCharaRecord pick = kxNetSelectCharaRecord::Zero(0);
  kxNetSelectCharaRecord peer = kxNetSelectCharaRecord::Zero(0);
  bool started = false;
  bool stopped = false;
  mutable int32_t framesShown = 0;
  int32_t peerSide = -1;
};

// The stage select: the lobby owner picks row 3; the guest shows the
// owner's pick.
class PickedStage : public kxNetStageSelectScreen {
 public:
  bool IsReady() const override { return true; }
  void StartExchange() override {}
  bool IsDecided() const override { return true; }
  void GetChoice(uint8_t (&record)[3]) const override {
    record[0] = 0;
    record[1] = 3;
    record[2] = 0;
  }
  bool ApplyPeer(const uint8_t (&record)[3]) override {
    shownRow = record[1];
    return true;
  }
  void Stop() override {}

  int32_t shownRow = -1;
};

class MenuPathSide : public OnlineMenuScreensTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineMenuScreensTest::SetUp());
    dir_ = std::getenv(kPathRunEnv);
    instance_ = static_cast<int32_t>(gs::GetInstanceNumber());
    deadline_ = PathClock::now() + std::chrono::seconds(kPathChildSeconds);
    // Each player has played a while: a card is shown only for a profile
    // with a play time.
    kxGame::Get().owned.playerParam = &codedRoster_;
    (*save_)->playTime.microseconds = 3600000000ull * static_cast<uint64_t>(instance_);
    kxNetSessionQosCtrl::SetManualPassesForTests(true);
    started_ = gs::Start((dir_ + "gameservice.ini").c_str());
  }
  void TearDown() override {
    Manager::Destroy();
    manager_ = nullptr;
    if (net_.session != nullptr) net_.CloseSession();
    gs::Shutdown();
    kxNetSessionQosCtrl::SetManualPassesForTests(false);
    OnlineMenuScreensTest::TearDown();
  }

  bool TimeLeft() const { return PathClock::now() < deadline_; }
  // A frame of the game with these buttons: the platform's callbacks, the
  // session's passes and game messages, what the peer sent meanwhile, then
  // the menus.
  void NetFrame(uint32_t buttons = 0) {
    gs::RunCallbacks();
    if (kxNetSessionQosCtrl* qos = kxNetSessionQosCtrl::Get()) qos->RunPass();
    if (net_.GetReceiveCtrl() != nullptr) net_.GetReceiveCtrl()->Step();
    gs::PeerTransport* peers = gs::GetPeerTransport();
    if (peers != nullptr && peers->WaitReadable(2)) peers->Poll();
    clock_.AdvanceMicroseconds(16667);
    if (manager_ != nullptr) Frame(buttons);
  }
  template <class Pred>
  bool NetUntil(Pred pred, int32_t frames = kPathStepFrames) {
    for (int32_t i = 0; i < frames && TimeLeft(); ++i) {
      if (pred()) return true;
      NetFrame();
    }
    return pred();
  }
  void Mark(const std::string& mark) const { std::ofstream(dir_ + mark + "-" + std::to_string(instance_)) << "1\n"; }
  bool OtherMarked(const std::string& mark) const {
    return access((dir_ + mark + "-" + std::to_string(3 - instance_)).c_str(), F_OK) == 0;
  }
  std::string Records() const {
    std::string text;
    for (int32_t i = 0; i < 2; ++i) {
      const kxNetPlayerRecord* r = kxNetworkWrapper::FindMemberRecord(i);
      text += r == nullptr ? "none " : std::to_string(r->profile.value56) + " ";
    }
    return text;
  }
  Await* Lobby() const { return static_cast<Await*>(manager_->GetScreen(kVsOnlineLobby)); }

  // The path of this side; the index of the stage it reached, with what
  // held it there.
  int32_t Run(std::string& why);
  bool ChoosePlayerMatchRow(int32_t subDowns, std::string& why);

  os::FakeClock clock_{4000000};
  std::string dir_;
  int32_t instance_ = 0;
  PathClock::time_point deadline_;
  bool started_ = false;
  int32_t side_ = -1;
  uint32_t seed_ = 0;
  int32_t delay_ = 0;
  CodedRoster codedRoster_;
};

bool MenuPathSide::ChoosePlayerMatchRow(int32_t subDowns, std::string& why) {
  NetFrame(Decide());
  if (!NetUntil([this] { return match_->GetPhase() == Match::kPhaseSub && match_->GetPhaseStep() == 2; }))
    return why = "no sub-menu", false;
  for (int32_t i = 0; i < subDowns; ++i) NetFrame(kDown);
  NetFrame(Decide());
  return true;
}

int32_t MenuPathSide::Run(std::string& why) {
  if (!started_) return why = "game service not started", 0;
  gs::LobbyClient* lobby = gs::GetLobbyClient();
  if (lobby == nullptr) return why = "no lobby broker", 0;
  if (!broker_speaker::AwaitSession(*lobby, [] { gs::RunCallbacks(); })) return why = "not connected to the broker", 0;
  // The profile this side publishes, as the online pre-process makes it.
  net_.RefreshLocalProfile();
  // The guest starts once the host's lobby is open.
  if (instance_ == 2 && !NetUntil([this] { return OtherMarked("lobby"); }, 4 * kPathStepFrames))
    return why = "the host's lobby never opened", 0;
  StartMenus();
  if (!NetUntil(
          [this] { return match_->GetState() == kxUiCmnBase::kCmnOpen && match_->GetPhase() == Match::kPhaseTop; }))
    return why = "the match select never opened", 0;
  if (instance_ == 1) {
    // Player match, create session; the conditions as they open.
    if (!ChoosePlayerMatchRow(2, why)) return 1;
    if (!NetUntil([this] {
          return manager_->GetCurrentScreen() == kVsOnlineSearchCondition &&
                 search_->GetStateNumber() == Search::kStateMain && search_->step == 3 &&
                 search_->GetListWindow()->GetPhase() == kxUiTransition::kOpened;
        }))
      return why = "the search conditions never opened", 1;
    search_->GetListWindow()->GetList()->cursor = search_->FindRow(Search::kKeyStart);
    NetFrame(Decide());
  } else {
    // Player match, quick match.
    if (!ChoosePlayerMatchRow(0, why)) return 1;
  }
  if (!NetUntil([this] { return manager_->GetCurrentScreen() == kVsOnlineLobby; }, 2 * kPathStepFrames))
    return why = "the lobby never came (screen " + std::to_string(manager_->GetCurrentScreen()) + ")", 1;
  Mark("lobby");
  Await* await = Lobby();
  if (!NetUntil(
          [await] {
            return await->GetCard(0)->GetState() >= Card::kEntered && await->GetCard(1)->GetState() >= Card::kEntered;
          },
          2 * kPathStepFrames))
    return why = "the other's card never came (cards " + std::to_string(await->GetCard(0)->GetState()) + " " +
                 std::to_string(await->GetCard(1)->GetState()) + ", records " +
                 std::to_string(net_.playerRecords.size()) + ", members " +
                 std::to_string(net_.session != nullptr ? net_.session->GetMemberTable().memberCount : -1) +
                 ", lobby state " + std::to_string(await->GetScreenState()) + ", " + Records() + ")",
           2;
  // Decide, again while the screen is not ready to take it.
  for (int32_t i = 0; i < kPathStepFrames && TimeLeft() && await->GetChoiceSync()->localDecided == 0; ++i) {
    NetFrame(i % 10 == 0 ? kxGetDecideButton() : 0u);
  }
  if (await->GetChoiceSync()->localDecided == 0) return why = "the decision was not taken", 3;
  if (!NetUntil(
          [this, await] {
            return await->GetScreenState() == Await::kMatchStart || manager_->GetCurrentScreen() == kVsOnlineMatchStart;
          },
          2 * kPathStepFrames))
    return why = "the match never started (lobby state " + std::to_string(await->GetScreenState()) + ")", 4;
  // The battle-menu scene prepares the match as it leaves the menus, and
  // the menus end; the session stays for the match.
  net_.CreateMatchInfo();
  manager_->PrepareMatch();
  side_ = net_.localSide;
  // The two players' records take their sides: the button maps the
  // fighters read their buttons through, the match info's profiles the
  // settlement rates from.
  {
    const kxNetPlayerRecord* own = net_.FindOwnRecord();
    const kxNetPlayerRecord* peer = nullptr;
    for (const kxNetPlayerRecord& record : net_.playerRecords)
      if (&record != own) peer = &record;
    const kxNetPlayerProfile* ownSide = net_.GetSideProfile(side_);
    const kxNetPlayerProfile* peerSide = net_.GetSideProfile(1 - side_);
    if (own == nullptr || peer == nullptr || ownSide == nullptr || peerSide == nullptr ||
        !ownSide->userId.Equals(own->profile.userId) || !peerSide->userId.Equals(peer->profile.userId) ||
        ownSide->userId.Equals(peerSide->userId))
      return why = "the match info's sides do not hold the two records (" + Records() + ")", 4;
    const uint8_t none[sizeof own->buttonMap] = {};
    if (std::memcmp(net_.buttonMaps[side_], own->buttonMap, sizeof none) != 0 ||
        std::memcmp(net_.buttonMaps[1 - side_], peer->buttonMap, sizeof none) != 0 ||
        std::memcmp(net_.buttonMaps[1 - side_], none, sizeof none) == 0)
      return why = "the sides' button maps are not the records' ones", 4;
  }
  Manager::Destroy();
  manager_ = nullptr;
  // The online character select: each side's pick goes to the other.
  PickedChara chara(instance_);
  kxNetBattleSelectChar charaExchange;
  charaExchange.StartWith(&chara);
  for (int32_t i = 0; i < kPathStepFrames && TimeLeft() && charaExchange.GetStep() < 4; ++i) {
    NetFrame();
    charaExchange.TaskStep();
    if (charaExchange.Poll()) break;
  }
  if (charaExchange.GetStep() < 4 || chara.peer.charaId != kRosterChara || chara.peer.appearanceA != 3 - instance_ ||
      chara.peerSide != 1 - side_)
    return why = "the characters were not swapped (step " + std::to_string(charaExchange.GetStep()) + ", peer " +
                 std::to_string(chara.peer.charaId) + "/" + std::to_string(chara.peer.appearanceA) + ")",
           5;
  // The stage select: the owner's choice on both machines.
  PickedStage stage;
  kxNetBattleSelectStage stageExchange;
  stageExchange.StartWith(&stage);
  for (int32_t i = 0; i < kPathStepFrames && TimeLeft() && stageExchange.GetStep() < 4; ++i) {
    NetFrame();
    stageExchange.TaskStep();
    if (stageExchange.Poll()) break;
  }
  if (stageExchange.GetStep() < 4 || (instance_ == 2 && stage.shownRow != 3))
    return why = "the stage was not taken (step " + std::to_string(stageExchange.GetStep()) + ", row " +
                 std::to_string(stage.shownRow) + ")",
           6;
  // The loading's hand-shake: both start the battle's synchronisation with
  // the owner's seed and one delay.
  kxNetBattleLoadSync load;
  if (!load.Begin()) return why = "no hand-shake to run", 7;
  for (int32_t i = 0; i < 2 * kPathStepFrames && TimeLeft() && !load.IsReady(); ++i) {
    load.Step();
    if (!load.IsReady()) NetFrame();
  }
  const kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  if (!load.IsReady() || net_.endCode != 0 || sync == nullptr || !sync->IsRunning())
    return why = "the hand-shake ended in state " + std::to_string(load.GetState()) + " with end code " +
                 std::to_string(net_.endCode),
           7;
  seed_ = load.GetSeed();
  delay_ = sync->GetDelay();
  return kPathLastStage;
}

QEL_CHILD_CASE_F(MenuPathSide, OneSide, kPathRunEnv) {
  std::string why;
  const int32_t stage = Run(why);
  const kxDuelRule& rule = Rule();
  std::ofstream(dir_ + "result-" + std::to_string(instance_) + ".txt")
      << kPathStages[stage] << "\n"
      << rule.roundCount << " " << rule.timeLimit << "\n"
      << why << "\n"
      << side_ << "\n"
      << seed_ << " " << delay_ << "\n";
  kxSceneNetwork::DestroyBattleSync();
  // The host stays until the guest is through: leaving earlier would end the
  // guest's lobby.
  Mark("ended");
  NetUntil([this] { return OtherMarked("ended"); });
  EXPECT_EQ(stage, kPathLastStage) << why;
}

std::string ResultLine(const testsupport::TwoProcessRun& run, int32_t instance, int32_t line) {
  std::ifstream in(run.Dir() / ("result-" + std::to_string(instance) + ".txt"));
  std::string text = "no result";
  for (int32_t i = 0; i <= line && std::getline(in, text); ++i) {
  }
  return text;
}

TEST(MenuPathTwoProcesses, OneCreatesTheOtherQuickMatchesAndBothDecideIntoTheMatch) {
  testsupport::TwoProcessRun run;
  std::string error;
  ASSERT_TRUE(run.Open(error)) << error;
  const auto [first, second] = run.RunBoth("MenuPathSide.OneSide", kPathRunEnv);
  const int status[2] = {first, second};
  for (int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(ResultLine(run, i, 0), kPathStages[kPathLastStage]) << "instance " << i << ": " << ResultLine(run, i, 2);
    EXPECT_TRUE(testsupport::ExitedCleanly(status[i - 1])) << "instance " << i;
  }
  // Both play by the lobby's rule, the host on side 0.
  EXPECT_EQ(ResultLine(run, 1, 1), ResultLine(run, 2, 1));
  EXPECT_EQ(ResultLine(run, 1, 3), "0");
  EXPECT_EQ(ResultLine(run, 2, 3), "1");
  // One seed and one delay on both machines.
  EXPECT_EQ(ResultLine(run, 1, 4), ResultLine(run, 2, 4));
  EXPECT_NE(ResultLine(run, 1, 4).substr(0, 2), "0 ");
}

}  // namespace
