// The battle loading scene and its versus screen with the generated
// layouts: the percentage digits, the endless win count, the arcade
// counter, the team panels, the introductory battle, a lost peer and the
// online loading's hand-shake against a peer over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/kxbattleloadingctrl.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battleselect/kxscenebattleloading.h"
#include "battleselect/kxuibattleloading.h"
#include "battleselectfixture.h"
#include "characterdatabuilder.h"
#include "kxpadinput.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistoryframe.h"
#include "network/kxbuttonsetting.h"
#include "storydemobuilder.h"
#include "ui/kxuimanager.h"
#include "system/stage/kxstageid.h"
#include "zokxhash.h"
#include "arcade/kxarcademanager.h"
#include "gameservice/gameservice.h"
#include "network/kxnetbattleloadsync.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetinputring.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "network/scene/kxscenenetwork.h"
#include "peerpairfixture.h"

namespace {

using battleselecttest::g_selectEntered;

int g_introNotified = 0;
void CountIntroNotice() { ++g_introNotified; }

class BattleLoadingScene : public battleselecttest::BattleSelectChainTest {
 protected:
  BattleLoadingScene() { realLoading_ = true; }
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    testsupport::CharacterSpec fighter;
    fighter.id = testsupport::kSyntheticFighterId;
    fighter.code = testsupport::kSyntheticFighterCode;
    fighter.row = testsupport::SyntheticFighterRow();
    chars_.Add(fighter);
    ASSERT_TRUE(chars_.Install());
    g_introNotified = 0;
    kxSceneBattleLoading::SetIntroBattleNotifier(&CountIntroNotice);
    for (int32_t side = 0; side < 2; ++side)
      Duel().GetDuelParam().GetPlayerParam(side)->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
  }
  void TearDown() override {
    kxSceneBattleLoading::SetIntroBattleNotifier(nullptr);
    kxArcadeManager::SetInstance(nullptr);
    kxNetManager::SetInstance(nullptr);
    BattleSelectChainTest::TearDown();
  }
  testsupport::CharacterDataBuilder chars_{load_};
  kxSceneBattleLoading* Loading() { return SceneOf<kxSceneBattleLoading>(kxSceneBattleLoading::kSceneId); }
  // Opens scene 13 and runs frames until its screen exists.
  kxUiCmnBase* OpenScreen() {
    Scenes().SceneChange(kxSceneBattleLoading::kSceneId);
    for (int i = 0; i < 100; ++i) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (Loading() != nullptr && Loading()->GetScreen() != nullptr) return Loading()->GetScreen();
    }
    return nullptr;
  }
  kxUiBattleLoading* Versus() { return static_cast<kxUiBattleLoading*>(OpenScreen()); }
  // Frames with the load reported done until scene 13 has gone.
  void FinishLoading() {
    for (int i = 0; i < 300 && Loading() != nullptr; ++i) {
      if (Loading()->GetLoading() != nullptr) Loading()->GetLoading()->finished = 1;
      RunFrame();
    }
  }
};

TEST_F(BattleLoadingScene, PercentagesShowOnlyTheDigitsTheyNeed) {
  Duel().GetDuelParam().SetMode(1);
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  struct Row {
    int32_t percent;
    bool visible[3];
    int32_t times[3];
  } const rows[] = {{5, {true, false, false}, {500, 0, 0}},
                    {40, {true, true, false}, {0, 400, 0}},
                    {100, {true, true, true}, {0, 0, 100}},
                    {0, {true, false, false}, {0, 0, 0}}};
  for (const Row& r : rows) {
    screen->ShowPercent(r.percent);
    for (int32_t k = 0; k < 3; ++k) {
      kxUiAnm* digit = screen->GetDigit(k);
      ASSERT_NE(digit, nullptr);
      EXPECT_EQ(digit->visible != 0, r.visible[k]) << r.percent << " digit " << k;
      if (r.visible[k]) {
        EXPECT_EQ(digit->GetTime(), r.times[k]) << r.percent << " digit " << k;
      }
    }
  }
  // The digits are dimmest one second into the loading text.
  kxUiAnm* text = screen->GetPartAnm(kxUiBattleLoading::kLoadingText);
  ASSERT_NE(text, nullptr);
  text->SetTime(3000);
  screen->ShowPercent(42);
  EXPECT_NEAR(screen->GetDigit(0)->GetAlpha(), 0.3f, 1e-4f);
}

TEST_F(BattleLoadingScene, EndlessWinsArcadeCounterAndTeamPanels) {
  // 1,234 endless wins: the four-digit layout with the digits 1 2 3 4.
  Duel().GetDuelParam().SetMode(5);
  kxVersusModeManager::CreateInstance();
  kxVersusModeManager::GetInstance()->GetEndless().wins = 1234;
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen->GetWinDigitNode(), "vs_wins_num04");
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_NE(screen->GetWinDigit(i), nullptr) << i;
    EXPECT_EQ(screen->GetWinDigit(i)->GetTime(), (i + 1) * 100) << i;
  }
  ResetChain();
  kxVersusModeManager::GetInstance()->GetEndless().wins = 7;
  screen = Versus();
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen->GetWinDigitNode(), "vs_wins_num");
  EXPECT_EQ(screen->GetWinDigit(0), nullptr);
  ASSERT_NE(screen->GetWinDigit(3), nullptr);
  EXPECT_EQ(screen->GetWinDigit(3)->GetTime(), 700);
  ResetChain();

  // Arcade: the counter shows the battle, the last one its end.
  kxArcadeManager arcade;
  kxArcadeManager::SetInstance(&arcade);
  Duel().GetDuelParam().SetMode(4);
  for (int32_t n : {2, 7}) {
    arcade.battleIndex = n;
    screen = Versus();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetArcadeText(), nullptr);
    const int32_t expected = n + 1 < arcade.battleCount ? n * 100 : screen->GetArcadeText()->GetEndTime();
    EXPECT_EQ(screen->GetArcadeText()->GetTime(), expected) << n;
    ResetChain();
  }

  // Team battle: three panels a side; side 2's bust-up is "<code>_2p_team".
  Duel().GetDuelParam().SetMode(13);
  for (int32_t m = 0; m < 3; ++m)
    for (int32_t side = 0; side < 2; ++side)
      Duel().GetDuelParam().GetMemberParam(side, m)->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
  screen = Versus();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GetPanelCount(), 6);
  int32_t perSide[2] = {};
  for (int32_t i = 0; i < screen->GetPanelCount(); ++i) {
    const kxUiBattleLoadingSide* panel = screen->GetPanel(i);
    ++perSide[panel->GetSide()];
    const std::string expected =
        std::string("bu_") + testsupport::kSyntheticFighterCode + (panel->GetSide() == 1 ? "_2p_team" : "_team");
    EXPECT_EQ(panel->GetNodeName(kxUiBattleLoadingSide::kImage), expected);
  }
  EXPECT_EQ(perSide[0], 3);
  EXPECT_EQ(perSide[1], 3);
}

TEST_F(BattleLoadingScene, AnUnknownCharacterLoadsNoPanelFiles) {
  Duel().GetDuelParam().SetMode(1);
  Duel().GetDuelParam().GetPlayerParam(1)->SetHuman(119, 0, 1, 0, 0, 0);
  kxUiBattleLoading* screen = Versus();
  ASSERT_NE(screen, nullptr);
  const std::string ownBu = std::string("data/ui/btlsel/char/bu_") + testsupport::kSyntheticFighterCode + ".tgbin";
  EXPECT_EQ(Loading()->GetFiles().Contains(ownBu.c_str()), 1);
  const kxUiBattleLoadingSide* unknown = screen->GetPanel(1);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown->GetNodeName(kxUiBattleLoadingSide::kImage), "");
  EXPECT_STREQ(unknown->GetNodeName(kxUiBattleLoadingSide::kName), "");
  EXPECT_EQ(unknown->GetPart(kxUiBattleLoadingSide::kImage), nullptr);
}

TEST_F(BattleLoadingScene, TheIntroductoryBattleLoadsNoFilesAndTellsTheTitle) {
  Duel().GetDuelParam().SetMode(15);
  kxUiCmnBase* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(dynamic_cast<kxUiIntroBattleLoadingProgress*>(screen), nullptr);
  EXPECT_EQ(Loading()->GetFiles().GetFileCount(), 0u);
  sound_.music.clear();
  g_selectEntered.clear();
  FinishLoading();
  EXPECT_EQ(g_introNotified, 1);
  EXPECT_NE(std::find(sound_.music.begin(), sound_.music.end(), 46), sound_.music.end());
  EXPECT_EQ(g_selectEntered, std::vector<int32_t>{8}) << "the battle follows";
}

TEST_F(BattleLoadingScene, ALostPeerPopsTheLoading) {
  Duel().GetDuelParam().SetMode(6);
  kxNetSession session;
  session.GetMemberTable().memberCount = 2;
  net_.session = &session;
  kxNetManager::SetInstance(&net_);
  ASSERT_NE(OpenScreen(), nullptr);
  session.GetMemberTable().memberCount = 1;  // the peer leaves while loading
  g_selectEntered.clear();
  FinishLoading();
  EXPECT_EQ(Loading(), nullptr);
  EXPECT_TRUE(g_selectEntered.empty()) << "no battle after a lost peer";
  kxSceneNetwork::DestroyBattleSync();
  net_.session = nullptr;
}

}  // namespace

namespace {

// A story battle (duel mode 2) loads the stage's picture instead of the
// versus files, shows the story loading screen under the story frame, and
// once loaded waits for the player's decide with the frame's next key.
TEST_F(BattleLoadingScene, AStoryBattleShowsItsStagePictureAndWaitsForThePlayer) {
  kxUiManager manager;
  manager.Init();
  kxFramework::Get().uiManager = &manager;
  for (const testsupport::GameDataFile& f : testsupport::BuildStoryDemoFiles())
    ASSERT_TRUE(load_.Write(f.path, f.bytes));
  Duel().GetDuelParam().SetMode(kxSceneBattleLoading::kStoryMode);
  Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageKeyToId("STAGE_1_YEKCASTLE")), 0);
  kxUiCmnBase* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  auto* story = dynamic_cast<kxUiStoryBattleLoading*>(screen);
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(Loading()->IsStoryBattle());
  EXPECT_EQ(Loading()->GetFiles().GetFileCount(), 1u) << "only the stage's picture";
  EXPECT_EQ(Loading()->GetFiles().Contains(testsupport::kStoryLoadingPath), 1);
  EXPECT_EQ(story->GetPictureNode(), "story_demo_load_img_01_01");
  EXPECT_NE(GetStoryFrame(), nullptr);
  g_selectEntered.clear();
  for (int i = 0; i < 60; ++i) {
    Loading()->GetLoading()->finished = 1;
    RunFrame();
  }
  ASSERT_NE(Loading(), nullptr) << "a loaded story battle waits for the player";
  EXPECT_EQ(story->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_TRUE(story->IsInputEnabled());
  manager.padInput->ClearMasks();
  manager.padInput->AddMasks(kxGetDecideButton(), 0, kxGetDecideButton(), 0, kxGetDecideButton());
  RunFrame();
  manager.padInput->ClearMasks();
  EXPECT_FALSE(story->IsInputEnabled());
  FinishLoading();
  EXPECT_EQ(Loading(), nullptr);
  EXPECT_EQ(g_selectEntered, std::vector<int32_t>{85}) << "the story mission menu follows";
  EXPECT_EQ(GetStoryFrame(), nullptr) << "the screen took the frame with it";
  kxFramework::Get().uiManager = nullptr;
  manager.Terminate();
}

}  // namespace

namespace {

namespace gs = platform::gameservice;
using testsupport::PeerPairFixture;

// An online battle's loading scene against a peer the test plays over
// loopback: the peer's message 21 and its battle inputs come on the frames a
// row gives, the online root's network step runs the input synchronisation
// and its input hold, and the fade plate runs as in the game.
class OnlineBattleLoading : public BattleLoadingScene {
 protected:
  static constexpr int32_t kNever = -1;
  // The loading control's step that waits for the opponent.
  static constexpr int32_t kLoadedStep = 6;

  void SetUp() override {
    BattleLoadingScene::SetUp();
    if (HasFatalFailure()) return;
    gs::AcceptPeerSession(PeerPairFixture::kRemote);
    Duel().GetDuelParam().SetMode(6);
    socket_.Setup({0, kNetChannelMessages}, kxNetTCPSocket::kModeList);
    socket_.AddPeer(PeerPairFixture::kRemote);
    net_.BindMessageSocket(&socket_);
    net_.session = &session_;
    kxNetManager::SetInstance(&net_);
    root_ = std::make_unique<kxSceneNetwork>();
    root_->AddNetworkStep();
  }
  void TearDown() override {
    ResetChain();
    kxSceneNetwork::DestroyBattleSync();
    if (root_ != nullptr) root_->ReleaseInputHold();
    root_.reset();
    net_.BindMessageSocket(nullptr);
    net_.session = nullptr;
    BattleLoadingScene::TearDown();
  }
  void SetSides(bool localHosts) {
    session_.GetImpl().SetHostForTests(localHosts);
    kxNetSessionInfo& table = session_.GetMemberTable();
    table.Clear();
    table.memberCount = 2;
    table.members[0].userId = localHosts ? PeerPairFixture::kLocal : PeerPairFixture::kRemote;
    table.members[0].memberNumber = 10;
    table.members[1].userId = localHosts ? PeerPairFixture::kRemote : PeerPairFixture::kLocal;
    table.members[1].memberNumber = 11;
    table.owner.Set(table.members[0].userId);
    net_.localSide = localHosts ? 0 : 1;
    net_.endCode = 0;
    net_.battleLatency = 0;
    peerSlot_ = localHosts ? 1 : 0;
    nextPeerFrame_ = 0;
  }
  void PeerSendsStart() {
    uint8_t m[16] = {};
    const kxNetGameMessageHeader header{16, kNetMessageBattleStart, 0};
    std::memcpy(m, &header, sizeof header);
    const uint32_t seed = peerSlot_ == 0 ? 0x5EEDu : 0u;
    std::memcpy(m + 12, &seed, 4);
    ASSERT_TRUE(peers_.remote.Send(PeerPairFixture::kLocal, m, 16, gs::kSendReliable, kNetChannelMessages));
  }
  // The peer's inputs of every frame up to a delay ahead of the local
  // play position, each sent once, as a peer playing along sends them.
  void PeerSendsInputs() {
    const kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
    const kxNetInputRing* ring = net_.GetInputRing();
    if (sync == nullptr || !sync->IsRunning() || ring == nullptr) return;
    if (nextPeerFrame_ < sync->GetDelay()) nextPeerFrame_ = sync->GetDelay();
    std::vector<uint8_t> datagram;
    for (; nextPeerFrame_ <= ring->position + sync->GetDelay() + 1; ++nextPeerFrame_) {
      kxNetInputRecord r;
      r.frame = nextPeerFrame_;
      r.slot = static_cast<uint8_t>(peerSlot_);
      r.flag = 1;
      r.check = 10 + static_cast<uint32_t>(peerSlot_);  // a nonzero word: the peer's member number
      uint8_t item[32];
      const uint8_t* end = EncodeInputFrame(item, r);
      datagram.insert(datagram.end(), static_cast<const uint8_t*>(item), end);
    }
    if (!datagram.empty()) {
      ASSERT_TRUE(peers_.remote.Send(PeerPairFixture::kLocal, datagram.data(), static_cast<uint32_t>(datagram.size()),
                                     gs::kSendUnreliable, kNetChannelBattleInput));
    }
  }
  bool BattleEntered() const {
    return std::find(g_selectEntered.begin(), g_selectEntered.end(), 8) != g_selectEntered.end();
  }
  const kxNetBattleLoadSync* HandShake() {
    kxSceneBattleLoading* scene = Loading();
    return scene != nullptr && scene->GetLoading() != nullptr ? scene->GetLoading()->loadSync : nullptr;
  }

  PeerPairFixture peers_;
  kxNetSession session_;
  kxNetTCPSocket socket_;
  std::unique_ptr<kxSceneNetwork> root_;
  int32_t peerSlot_ = 1;
  int32_t nextPeerFrame_ = 0;
};

// The loading hand-shake of an online battle for every order of the
// peer's message 21, the end of this machine's loading (its message 21
// goes out when the scene opens and again on every frame from then on) and
// the loading scene's fade-in: the peer's message comes first (the peer
// waited and repeats it), during the fade-in or after it; the loading ends
// during the fade-in or after it; the peer's first input comes at once,
// late or never. The loading scene never waits for the peer's input: it
// leaves for the battle within its two fades of the hand-shake's end (its
// fade-in, and the fade-out the hand-shake starts when the screen is
// still), and a peer whose input never comes ends the match at the
// synchronisation's time-out (end code 6), which the battle acts on.
TEST_F(OnlineBattleLoading, NoOrderOfMessagesAndFadesWaitsForGood) {
  const struct Row {
    const char* name;
    bool localHosts;
    int32_t loadedAt;       // frame of the scene's opening at which the battle's files are in
    int32_t peerMessageAt;  // -1: before the scene opens
    bool peerRepeats;       // every frame from then until the hand-shake ends
    int32_t inputAfter;     // frames after the peer's message, or kNever
    bool readyInFadeIn;     // the hand-shake ends before the fade-in
  } rows[] = {
      {"host; the peer waited, loaded in the fade-in, plays at once", true, 3, -1, true, 0, true},
      {"guest; the peer waited, loaded in the fade-in, never plays", false, 3, -1, true, kNever, true},
      {"host; loaded, then the peer in the fade-in, plays late", true, 3, 6, false, 150, true},
      {"guest; the peer, then loaded in the fade-in, never plays", false, 8, 4, false, kNever, true},
      {"host; loaded in the fade-in, the peer after it, never plays", true, 3, 80, false, kNever, false},
      {"guest; the peer in the fade-in, loaded after it, plays late", false, 80, 4, false, 150, false},
      {"host; the peer in the fade-in, loaded after it, never plays", true, 80, 4, false, kNever, false},
  };
  // The loading scene's fade-in and the hand-shake's fade-out, with room.
  constexpr int32_t kLeaveFrames = 75;
  const int32_t timeOut = 60 * 30;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetSides(row.localHosts);
    g_selectEntered.clear();
    peers_.RemoteReceived(kNetChannelMessages);
    if (row.peerMessageAt < 0) PeerSendsStart();
    Scenes().SceneChange(kxSceneBattleLoading::kSceneId);
    int32_t readyAt = -1;
    int32_t fadeInDoneAt = -1;
    bool fadingIn = false;
    int32_t leftAt = -1;
    int32_t advancedAt = -1;
    const int32_t inputFrom = row.inputAfter == kNever ? -1 : std::max(row.peerMessageAt, 0) + row.inputAfter;
    const int32_t limit = 200 + timeOut + 120;
    for (int32_t f = 0; f < limit; ++f) {
      const bool ready = readyAt >= 0 || (HandShake() != nullptr && HandShake()->IsReady());
      if (f == row.peerMessageAt || (row.peerRepeats && f > row.peerMessageAt && !ready)) PeerSendsStart();
      if (inputFrom >= 0 && f >= inputFrom) PeerSendsInputs();
      // The battle's own files are not built here: from its frame on the
      // loading control is at its last step, the wait for the opponent.
      kxSceneBattleLoading* scene = Loading();
      if (f >= row.loadedAt && scene != nullptr && scene->GetLoading() != nullptr &&
          scene->GetLoading()->state < kLoadedStep)
        scene->GetLoading()->state = kLoadedStep;
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      peers_.RemoteReceived(kNetChannelBattleInput);
      if (fade_.direction == 2) fadingIn = true;
      if (fadingIn && fadeInDoneAt < 0 && fade_.direction != 2) fadeInDoneAt = f;
      if (readyAt < 0 && HandShake() != nullptr && HandShake()->IsReady()) readyAt = f;
      if (leftAt < 0 && BattleEntered()) leftAt = f;
      const kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
      if (advancedAt < 0 && sync != nullptr && net_.GetInputRing() != nullptr &&
          net_.GetInputRing()->position > sync->GetDelay())
        advancedAt = f;
      if (leftAt >= 0 && (row.inputAfter == kNever ? net_.endCode != 0 : advancedAt >= 0)) break;
    }
    ASSERT_GE(readyAt, 0) << "the hand-shake never ended";
    EXPECT_EQ(fadeInDoneAt < 0 || readyAt < fadeInDoneAt, row.readyInFadeIn)
        << "the row's order: ready at " << readyAt << ", fade-in done at " << fadeInDoneAt;
    EXPECT_GE(leftAt, 0) << "the loading scene never left; the hand-shake ended at frame " << readyAt;
    if (leftAt >= 0) {
      EXPECT_LE(leftAt - readyAt, kLeaveFrames) << "the loading waited for the peer's input";
    }
    if (row.inputAfter == kNever) {
      EXPECT_EQ(net_.endCode, 6) << "the synchronisation's time-out";
      EXPECT_EQ(kxSceneNetwork::GetBattleSync()->GetEndState(), kxNetFreeBattleSync::kEndTimeOut);
    } else {
      EXPECT_GE(advancedAt, 0) << "the battle's frames never moved";
      EXPECT_EQ(net_.endCode, 0);
    }
    ResetChain();
    kxSceneNetwork::DestroyBattleSync();
    root_->ReleaseInputHold();
  }
}

// The battle scene that follows holds its fades in the frames the input
// wait holds, as the synchronisation's start set them to.
TEST_F(OnlineBattleLoading, TheBattleHoldsItsFadesAgain) {
  SetSides(true);
  PeerSendsStart();
  Scenes().SceneChange(kxSceneBattleLoading::kSceneId);
  for (int32_t f = 0; f < 200 && !BattleEntered(); ++f) {
    if (kxSceneBattleLoading* scene = Loading(); scene != nullptr && scene->GetLoading() != nullptr)
      scene->GetLoading()->state = std::max(scene->GetLoading()->state, kLoadedStep);
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_TRUE(BattleEntered());
  EXPECT_EQ(fade_.holdWhileBlocked, 0) << "the loading's fades ran";
  ASSERT_NE(kxNetBattleSceneCtrl::Create(true), nullptr);
  EXPECT_EQ(fade_.holdWhileBlocked, 1);
  kxNetBattleSceneCtrl::Destroy();
}

}  // namespace
