// The chosen support items of a story battle over a small item table: the
// refusal codes of the rows (too many, covered by a chosen item, made
// pointless by the battle's conditions, not usable, too dear, no row), the
// pruning of a weaker item, the random item's candidates, and the hand-over
// to the duel's item slots.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "database/kxdatabasesupportitem.h"
#include "mode/support/kxsupportitem.h"
#include "supportitemparambuilder.h"

namespace {

using testsupport::SupportItemParamRow;

SupportItemParamRow SupportRow(int32_t id, int32_t kind, float valueA, int32_t price = 100) {
  SupportItemParamRow r;
  r.id = id;
  r.itemNumber = id;
  r.values = {1, price, id, 0};
  r.effects[0].conditionId = kind;
  r.effects[0].arguments[0] = std::bit_cast<int32_t>(valueA);
  r.effects[0].target = 1;
  return r;
}

class SupportItemSet : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SupportItemParamBuilder b;
    b.Add(SupportRow(1, 20, 50.0f))
        .Add(SupportRow(2, 20, 50.0f))
        .Add(SupportRow(3, 20, 80.0f))
        .Add(SupportRow(4, 17, 30.0f))
        .Add(SupportRow(5, 19, 10.0f))
        .Add(SupportRow(6, 99, 1.0f))
        .Add(SupportRow(7, 16, 5.0f))
        .Add(SupportRow(8, 44, 0.0f))
        .Add(SupportRow(9, 17, 100.0f))
        .Add(SupportRow(10, 20, 100.0f))
        .Add(SupportRow(kxRandomSupportItemId, -1, 0.0f))
        .Add(SupportRow(24, 20, 1.0f))
        .Add(SupportRow(30, 16, 9.0f, 5000))
        .Add(SupportRow(40, 20, 50.0f))
        .Add(SupportRow(41, 20, 50.0f));
    payload_ = b.Build();
    ASSERT_TRUE(db().BuildFromPayload(payload_.data(), payload_.size()));
    ClearSupportItems();
    kxGame::Get().owned.duelManager = &duel_;
  }
  void TearDown() override {
    kxGame::Get().owned.duelManager = nullptr;
    ClearSupportItems();
    db().Clear();
  }
  static kxDatabaseSupportItem& db() { return kxDatabaseSupportItem::GetInstance(); }
  static int32_t Refusal(int32_t id, int64_t gold = 1000) {
    return GetSupportItemRefusal(db().Find(id), kxStorySupportItemKind, gold);
  }

  std::vector<uint8_t> payload_;
  kxDuelManager duel_;
};

TEST_F(SupportItemSet, RefusalsOfTheRowUnderTheCursor) {
  struct Case {
    const char* name;
    std::vector<int32_t> chosen;
    int32_t id;  // -1: a row outside the list
    int64_t gold;
    int32_t refusal;
  };
  const Case cases[] = {
      {"three chosen, even a stronger one", {1, 4, 7}, 3, 1000, kSupportTooMany},
      {"every pair equalled", {1}, 2, 1000, kSupportNoEffect},
      {"a strictly larger value", {1}, 3, 1000, kSupportSelectable},
      {"no pair: always an effect", {1, 4}, 6, 1000, kSupportSelectable},
      {"high ids are never the other item", {40}, 41, 1000, kSupportSelectable},
      {"kind 44 covers kind 20 up to 100", {8}, 10, 1000, kSupportNoEffect},
      {"kind 44 covers kind 17 up to 100", {8}, 9, 1000, kSupportNoEffect},
      {"already chosen", {1}, 1, 1000, kSupportAlreadyChosen},
      {"category 0", {}, 24, 1000, kSupportNotUsable},
      {"dearer than the gold", {}, 30, 4999, kSupportTooDear},
      {"exactly the gold", {}, 30, 5000, kSupportSelectable},
      {"outside the list", {}, -1, 1000, kSupportNoRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSupportItems();
    for (int32_t id : c.chosen) SetSupportItem(id, 1, 0);
    EXPECT_EQ(Refusal(c.id, c.gold), c.refusal);
    EXPECT_EQ(CountSetSupportItems(), int32_t(c.chosen.size())) << "a refusal changes nothing";
  }
}

TEST_F(SupportItemSet, AStrongerItemUnchoosesTheWeakerAndIdsOutOfRangeDoNothing) {
  SetSupportItem(1, 1, 1);
  SetSupportItem(7, 1, 1);
  SetSupportItem(3, 1, 1);
  EXPECT_EQ(IsSupportItemSet(1), 0) << "left without a surviving pair";
  EXPECT_EQ(IsSupportItemSet(3), 1);
  EXPECT_EQ(IsSupportItemSet(7), 1) << "its own pair survives";
  EXPECT_EQ(CountSetSupportItems(), 2);
  for (int32_t id : {-1, 256, 300}) {
    SCOPED_TRACE(id);
    SetSupportItem(id, 1, 1);
    EXPECT_EQ(IsSupportItemSet(id), 0);
    EXPECT_EQ(CountSetSupportItems(), 2);
  }
}

TEST_F(SupportItemSet, TheBattlesConditionsMakeAnItemPointless) {
  struct Case {
    const char* name;
    int32_t side;
    int32_t condition;
    int32_t id;
    int32_t refusal;
  };
  const Case cases[] = {
      {"kind 17 against side 0's condition 42", 0, 42, 4, kSupportNoEffect},
      {"kind 17 against side 1's condition 42", 1, 42, 4, kSupportSelectable},
      {"kind 19 against side 1's condition 19", 1, 19, 5, kSupportNoEffect},
      {"kind 19 against side 0's condition 19", 0, 19, 5, kSupportSelectable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxHealthRequest requests[kxDuelInput::kRequests];
    requests[0].conditionId = 3;
    requests[2].conditionId = c.condition;
    kxDuelParam& duel = duel_.GetDuelParam();
    duel.GetPlayerParam(c.side)->SetRequests(requests, kxDuelInput::kRequests, nullptr, 0);
    duel.GetPlayerParam(1 - c.side)->SetRequests(nullptr, 0, nullptr, 0);
    EXPECT_EQ(Refusal(c.id), c.refusal);
  }
}

TEST_F(SupportItemSet, RandomCandidatesNeedARecordAnEffectAndNoChoice) {
  // Of the candidates the table holds 1, 2, 4, 5, 6, 7, 8, 9 and 10.
  EXPECT_TRUE(IsRandomSupportCandidate(1));
  EXPECT_FALSE(IsRandomSupportCandidate(13)) << "no record";
  SetSupportItem(3, 1, 1);
  EXPECT_FALSE(IsRandomSupportCandidate(1)) << "covered by item 3";
  EXPECT_FALSE(IsRandomSupportCandidate(3)) << "not a candidate once chosen";
  EXPECT_EQ(Refusal(kxRandomSupportItemId), kSupportSelectable);
  db().Clear();
  EXPECT_FALSE(HasRandomSupportCandidate()) << "no records, no candidates";
  // The random item with nothing to pick is refused before it is paid.
  ASSERT_TRUE(db().BuildFromPayload(payload_.data(), payload_.size()));
  ClearSupportItems();
  for (int32_t id : kxRandomSupportCandidates)
    if (db().Find(id) != nullptr) SetSupportItem(id, 1, 0);
  EXPECT_FALSE(HasRandomSupportCandidate());
  EXPECT_EQ(Refusal(kxRandomSupportItemId), kSupportNoEffect);
}

TEST_F(SupportItemSet, ChosenItemsFillTheDuelsSlotsInIdOrder) {
  const kxDuelInput* human = duel_.GetDuelParam().GetHumanPlayerParam();
  ApplySupportItemsToDuel();
  for (int32_t i = 0; i < kxDuelInput::kItemSlots; ++i) {
    EXPECT_EQ(human->GetSupportItems()[i].id, -1) << i;
    EXPECT_EQ(human->GetSupportItems()[i].count, 9999) << i;
  }
  SetSupportItem(7, 1, 1);
  SetSupportItem(3, 1, 1);
  SetSupportItem(13, 1, 0);  // no record: skipped
  ApplySupportItemsToDuel();
  EXPECT_EQ(human->GetSupportItems()[0].id, 3);
  EXPECT_EQ(human->GetSupportItems()[1].id, 7);
  EXPECT_EQ(human->GetSupportItems()[2].id, -1);
  EXPECT_EQ(CountSetSupportItems(), 3) << "the set stays";
}

}  // namespace
