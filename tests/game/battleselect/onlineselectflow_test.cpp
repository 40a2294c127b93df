// An online free battle's selection as this machine runs it: the real
// select scenes and screens with the game's exchange makers, the lobby
// owner's side against a scripted peer that answers on the message
// channel. (The chain closes an open stage screen by itself.)
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxnetbattleselectchar.h"
#include "battleselect/kxnetbattleselectstage.h"
#include "battleselectfixture.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "selectmessagebuilder.h"

namespace {

namespace sm = testsupport::selectmessages;

class PeerScriptNet : public kxNetManager {
 public:
  int32_t SendGameMessage(const void* data, int32_t length) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    sent.emplace_back(bytes, bytes + length);
    return length;
  }
  std::vector<std::vector<uint8_t>> sent;
};

class OnlineSelectFlow : public battleselecttest::BattleSelectChainTest {
 protected:
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    save_->options.tutorialSwitch = 1;
    roster_.UseAllSyntheticFighters(true);
    kxSetBattleSelectExchangeMakers(&kxMakeNetCharaExchange, &kxMakeNetStageExchange);
    net_.BindMessageSocket(&socket_);
    session_.GetImpl().SetHostForTests(true);
    session_.GetMemberTable().Clear();
    session_.GetMemberTable().memberCount = 2;
    kxNetManager::SetInstance(&net_);
  }
  void TearDown() override {
    ResetChain();
    kxNetManager::SetInstance(nullptr);
    net_.BindMessageSocket(nullptr);
    kxSetBattleSelectExchangeMakers(nullptr, nullptr);
    BattleSelectChainTest::TearDown();
  }
  // The peer's answers to what this machine sent last frame: phase 1 to a
  // phase 1, then its decided character; on the stage channel it waits
  // in phase 1.
  void Answer() {
    std::vector<uint8_t> packet;
    auto put = [&packet](const std::vector<uint8_t>& m) { packet.insert(packet.end(), m.begin(), m.end()); };
    for (const std::vector<uint8_t>& m : net_.sent) {
      const int16_t type = static_cast<int16_t>(m[4] | m[5] << 8);
      if (type == kNetMessageCharaSelect) {
        if (m[8] == 1 && !peerSelecting_) {
          sm::CharaFields selecting;
          selecting.phase = 1;
          put(sm::CharaSelect(selecting));
          peerSelecting_ = true;
        }
        if (m[8] == 3) localRecords_.push_back(m);
      } else if (type == kNetMessageStageSelect) {
        put(sm::StageSelect(1, 0, 0));
        stageMessages_.push_back(m);
      }
    }
    net_.sent.clear();
    // The frame after its phase 1 the peer has decided; a mirroring peer
    // waits for the local pick and takes the same look.
    if (peerSelecting_ && !peerDecided_ && packet.empty() && (!mirror_ || !localRecords_.empty())) {
      sm::CharaFields decided;
      decided.charaId = static_cast<uint8_t>(testsupport::kSyntheticFighterId);
      decided.appearanceB = 2;
      if (mirror_) {
        const std::vector<uint8_t>& local = localRecords_.front();
        decided.charaId = local[9];
        decided.appearanceB = local[10];
        decided.appearanceA = local[11];
      }
      put(sm::CharaSelect(decided));
      peerDecided_ = true;
    }
    if (packet.empty()) return;
    kxNetPacketHeader header;
    net_.GetReceiveCtrl()->DispatchPacket(&header, packet.data(), static_cast<uint32_t>(packet.size()));
  }

  PeerScriptNet net_;
  kxNetSession session_;
  kxNetTCPSocket socket_;
  bool mirror_ = false;
  bool peerSelecting_ = false;
  bool peerDecided_ = false;
  std::vector<std::vector<uint8_t>> localRecords_;
  std::vector<std::vector<uint8_t>> stageMessages_;
};

TEST_F(OnlineSelectFlow, TheOwnerPicksAgainstThePeersDecidedCharacter) {
  Duel().GetDuelParam().SetMode(6);
  net_.session = &session_;
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  const int frames = RunSelection(0, 3000, [this] { Answer(); });
  EXPECT_LT(frames, 3000);
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21, 22, 13}));
  ASSERT_EQ(localRecords_.size(), 1u) << "the local decided record went out once";
  const kxDuelInput* peerSide = Duel().GetDuelParam().GetPlayerParam(1);
  ASSERT_NE(peerSide, nullptr);
  EXPECT_EQ(peerSide->GetCharaId(), testsupport::kSyntheticFighterId) << "the peer's pick on side 1";
  const kxDuelInput* ownSide = Duel().GetDuelParam().GetPlayerParam(0);
  ASSERT_NE(ownSide, nullptr);
  EXPECT_EQ(localRecords_[0][9], ownSide->GetCharaId()) << "the record names the local pick";
  EXPECT_FALSE(stageMessages_.empty()) << "the stage select ran its exchange";
}

TEST_F(OnlineSelectFlow, APeerWithTheSameLookGetsAnotherColourOnSideOne) {
  mirror_ = true;
  Duel().GetDuelParam().SetMode(6);
  net_.session = &session_;
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  RunSelection(0, 3000, [this] { Answer(); });
  ASSERT_EQ(localRecords_.size(), 1u);
  const kxDuelInput* side0 = Duel().GetDuelParam().GetPlayerParam(0);
  const kxDuelInput* side1 = Duel().GetDuelParam().GetPlayerParam(1);
  ASSERT_TRUE(side0 != nullptr && side1 != nullptr);
  const int32_t colour = localRecords_[0][10];
  EXPECT_LE(colour, 3) << "a colour slot";
  EXPECT_EQ(side1->GetCharaId(), side0->GetCharaId());
  EXPECT_EQ(side0->GetColour(), colour) << "the lobby owner keeps its colour";
  EXPECT_EQ(side1->GetColour(), colour == 0 ? 1 : 0) << "as the peer's machine sets it";
}

TEST_F(OnlineSelectFlow, TheGuestsOwnColourGivesWay) {
  mirror_ = true;
  session_.GetImpl().SetHostForTests(false);
  Duel().GetDuelParam().SetMode(6);
  net_.session = &session_;
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  RunSelection(0, 3000, [this] { Answer(); });
  ASSERT_EQ(localRecords_.size(), 1u);
  const kxDuelInput* side0 = Duel().GetDuelParam().GetPlayerParam(0);
  const kxDuelInput* side1 = Duel().GetDuelParam().GetPlayerParam(1);
  ASSERT_TRUE(side0 != nullptr && side1 != nullptr);
  const int32_t colour = localRecords_[0][10];
  EXPECT_EQ(side0->GetColour(), colour) << "the owner's pick keeps the colour";
  EXPECT_EQ(side1->GetColour(), colour == 0 ? 1 : 0);
}

TEST_F(OnlineSelectFlow, WithoutASessionTheSelectionIsLeftAtOnce) {
  Duel().GetDuelParam().SetMode(6);
  net_.session = nullptr;
  Scenes().SceneChange(kxSceneBattleSelect::kSceneId);
  const int frames = RunSelection(0, 3000, [this] { Answer(); });
  EXPECT_LT(frames, 3000);
  EXPECT_EQ(Entered(), (std::vector<int32_t>{20, 21}));
  EXPECT_TRUE(net_.sent.empty() && localRecords_.empty());
}

}  // namespace
