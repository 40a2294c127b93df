#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "duelframe.h"
#include "zokxrandom.h"

namespace {

using testsupport::DuelFrame;

// FNV-1a over the duel state that both machines of an online duel must
// agree on.
class Checksum {
 public:
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

uint64_t DuelState(kxDuelManager& duel) {
  Checksum sum;
  kxDuelJudge& judge = duel.GetJudge();
  sum.Add(judge.GetRemainingFrames());
  sum.Add(judge.GetElapsedSeconds());
  sum.Add(judge.GetTotalSeconds());
  for (int32_t r = 0; r < kxDuelJudge::kRecords; ++r) {
    const kxDuelJudge::RoundRecord& rec = judge.GetRecord(r);
    sum.Add(rec.result), sum.Add(rec.flags), sum.Add(rec.lifePercent), sum.Add(rec.roundTime), sum.Add(rec.firstHit);
  }
  const kxDuelTimerManager& t = duel.GetTimerManager();
  sum.Add(t.allFrames), sum.Add(t.normalFrames), sum.Add(t.timeStoppedFrames);
  sum.Add(t.stopA.countdown), sum.Add(t.stopB.countdown), sum.Add(t.slow.countdown), sum.Add(kxDuelSpeedRate);
  for (int32_t k = 0; k < kxDuelObjectManager::kKinds; ++k) {
    const kxDuelItemKind& kind = duel.GetObjectManager().GetKind(k);
    sum.Add(kind.spawnedCount);
    for (const kxDuelItem& item : kind.items) {
      sum.Add(item.state);
      sum.Add(item.position.x), sum.Add(item.position.y), sum.Add(item.position.z);
      sum.Add(item.velocityX), sum.Add(item.velocityY), sum.Add(item.velocityZ);
    }
  }
  for (int32_t side = 0; side < 2; ++side) {
    sum.Add(duel.GetSideSlot(side).GetLife());
    sum.Add(duel.GetPlayer(side)->itemStock.GetCount(0));
    sum.Add(duel.GetPlayer(side)->itemStock.GetCount(1));
  }
  sum.Add(kxBattleDirectionManager::GetKind());
  return sum.Value();
}

// One duel from `seed` under a fixed script of hits, freezes, slow motion,
// a cinematic, item throws, pick-ups and a final KO: the state checksum of
// every frame.
std::vector<uint64_t> Replay(uint32_t seed) {
  DuelFrame f;
  zokxRandomSeed(seed);
  kxDuelManager& duel = f.Duel();
  duel.SetupJudge();
  duel.GetJudge().BeginRound();
  duel.GetJudge().SetActive();
  kxPlayerItemStock& stock0 = f.Fighter(0).itemStock;
  kxPlayerItemStock& stock1 = f.Fighter(1).itemStock;
  stock0.Mark(0);
  stock0.Mark(1);
  stock0.Reset();
  stock1.ResetCounts();
  std::vector<uint64_t> frames;
  for (int32_t i = 0; i < 2200; ++i) {
    if (i % 37 == 5) duel.GetSideSlot(i % 2).SubLife(static_cast<float>(13 + i % 7));
    if (i == 100) duel.GetTimerManager().RequestStopA(8, false);
    if (i == 140) duel.GetTimerManager().SetSlowMotion(0.5f, 20);
    if (i == 300) kxBattleDirectionManager::BeginDirection(0, 6);
    if (i == 340) kxBattleDirectionManager::EndDirection(6);
    if (i == 400) {
      stock1.Transfer(1, &stock0);
      stock0.Scatter(1, zokxVector3(-100.0f, 0.0f, 0.0f), 1);
    }
    if (i % 200 == 150) {
      // Fighter 1 walks over every item of kind 0 it can reach and throws
      // one back.
      for (const kxDuelItem& item : duel.GetObjectManager().GetKind(0).items)
        if (item.state == kxDuelItem::kLying) stock1.Place(0, item.position);
      stock1.Use(0, zokxVector3(100.0f, 0.0f, 0.0f), 0);
    }
    if (i == 2100) f.Fighter(1).koFlag = 1;
    f.Step();
    frames.push_back(DuelState(duel));
  }
  EXPECT_EQ(duel.GetJudge().GetRecord(0).result, kxDuelJudge::kSide0Won);
  EXPECT_EQ(duel.GetObjectManager().GetKind(0).spawnedCount, 3);
  return frames;
}

TEST(DuelReplay, TheSameSeedAndInputsGiveTheSameStateEveryFrame) {
  const std::vector<uint64_t> first = Replay(42);
  const std::vector<uint64_t> second = Replay(42);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The checksum covers the seeded draws: another seed places the items
  // elsewhere.
  EXPECT_NE(Replay(43).back(), first.back());
}

}  // namespace
