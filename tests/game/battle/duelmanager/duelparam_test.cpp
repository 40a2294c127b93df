#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "battle/duelmanager/kxduelparam.h"
#include "database/kxdatabasesupportitem.h"
#include "network/kxnetmanager.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "supportitemparambuilder.h"

namespace {

using testsupport::SupportItemParamBuilder;
using testsupport::SupportItemParamRow;

TEST(DuelParam, TeamModeFollowsNextMemberAndStopsAtTheLast) {
  kxDuelParam param;
  for (int m = 0; m < 4; ++m) param.GetMemberParam(1, m)->SetCharaId(10 + m);
  struct Case {
    int32_t mode;
    int32_t nexts;
    int32_t expectedChara;
  } const cases[] = {{13, 0, 10}, {13, 1, 11}, {13, 3, 13}, {13, 6, 13}, {1, 2, 10}, {4, 3, 10}};
  for (const Case& c : cases) {
    param.SetMode(c.mode);
    param.ClearMemberIndices();
    for (int i = 0; i < c.nexts; ++i) param.NextMember(1);
    EXPECT_EQ(param.GetPlayerParam(1)->GetCharaId(), c.expectedChara) << c.mode << " " << c.nexts;
    EXPECT_LE(param.GetMemberIndex(1), 3);
    EXPECT_EQ(param.GetPlayerParam(0)->GetCharaId(), 0);
  }
}

class NetStub : public kxNetManager {
 public:
  bool IsOnlinePlay() const override { return true; }
  int32_t GetLocalSide() const override { return local; }
  int32_t local = 1;
};

TEST(DuelParam, HumanSidesFollowCpuFlagsAndTheOnlineLocalSide) {
  NetStub net;
  // The network manager's own answer: the side the match gave this machine.
  kxNetManager guest, host, away;
  guest.localSide = 1;
  host.localSide = 0;
  away.localSide = -1;
  struct Case {
    const char* name;
    int32_t mode;
    bool cpu0, cpu1;
    kxNetManager* net;
    int32_t humanSide, humanCount;
    bool human0, human1, local0;
  } const cases[] = {
      {"both CPU offline", 1, true, true, nullptr, 0, 0, false, false, true},
      {"side 1 human", 1, true, false, nullptr, 1, 1, false, true, true},
      {"side 0 human", 1, false, true, nullptr, 0, 1, true, false, true},
      {"both human offline", 1, false, false, nullptr, 0, 2, true, true, true},
      {"online, local side 1", 6, false, false, &net, 1, 2, false, true, false},
      {"online without a manager", 7, false, false, nullptr, 0, 2, true, false, true},
      {"the manager's guest", 7, false, false, &guest, 1, 2, false, true, false},
      {"the manager's lobby owner", 7, false, false, &host, 0, 2, true, false, true},
      {"the manager without a match", 6, false, false, &away, 0, 2, true, false, true},
  };
  for (const Case& c : cases) {
    kxNetManager::SetInstance(c.net);
    kxDuelParam param;
    param.SetMode(c.mode);
    if (c.cpu0) param.GetPlayerParam(0)->SetCpu(5, 3, 0, 0);
    if (c.cpu1) param.GetPlayerParam(1)->SetCpu(6, 3, 0, 0);
    EXPECT_EQ(param.GetHumanSide(), c.humanSide) << c.name;
    EXPECT_EQ(param.CountHumanSides(), c.humanCount) << c.name;
    EXPECT_EQ(param.IsHumanSide(0), c.human0) << c.name;
    EXPECT_EQ(param.IsHumanSide(1), c.human1) << c.name;
    EXPECT_FALSE(param.IsHumanSide(2)) << c.name;
    EXPECT_EQ(param.IsLocalSide(0), c.local0) << c.name;
  }
  kxNetManager::SetInstance(nullptr);
}

TEST(DuelParam, CostumeAndColourAreClamped) {
  kxDuelInput input;
  struct Case {
    int32_t given, stored;
  } const cases[] = {{40000, 32767}, {-5, 0}, {7, 7}, {32767, 32767}};
  for (const Case& c : cases) {
    input.SetCpu(3, 1, c.given, c.given);
    EXPECT_EQ(input.GetColour(), c.stored) << c.given;
    EXPECT_EQ(input.GetCostume(), c.stored) << c.given;
  }
}

TEST(DuelParam, TheStagesThirdValueSwitchesItsGimmicks) {
  kxDuelParam param;
  for (int32_t gimmicks : {0, 1}) {
    param.SetStage(0, 0x1234, gimmicks);
    EXPECT_EQ(param.GetStageId(), 0x1234);
    EXPECT_EQ(param.stageGimmicks, gimmicks);
  }
}

TEST(DuelParam, ResetGivesTheDocumentedDefaults) {
  kxDuelParam param;
  const kxDuelInput* p = param.GetPlayerParam(1);
  EXPECT_EQ(p->GetSide(), 1);
  EXPECT_EQ(p->GetSlot(), 1);
  EXPECT_STREQ(p->GetName(), "no setting");
  EXPECT_STREQ(p->GetCardName(), "WWWWWWWWWWWWWWW");
  EXPECT_TRUE(p->IsSupportAllowed());
  EXPECT_EQ(p->GetSupportItems()[0].id, -1);
  EXPECT_EQ(param.stageGimmicks, 1);
  EXPECT_EQ(param.GetRule().options.percentages[3], 100);
  EXPECT_EQ(param.GetRule().options.unloadedB, -1);
}

TEST(DuelParam, OptionsLoadFromTheSaveRecord) {
  struct Case {
    int32_t at58684;
    int32_t expected;
  } const cases[] = {{4, 80}, {3, 76}, {0, 76}};
  for (const Case& c : cases) {
    ScopedSaveRecord save;
    for (int32_t off = kxSaveData::kPracticeBlockOffset; off < 58724; off += 4) save.Put(off, off - 58600);
    save.Put(58684, c.at58684);
    const float v[3] = {1.5f, -2.0f, 3.25f};
    for (int i = 0; i < 3; ++i) save.Put(58664 + 4 * i, std::bit_cast<int32_t>(v[i]));
    kxDuelParam param;
    param.ReloadRule();
    const kxDuelOptions& o = param.GetRule().options;
    EXPECT_EQ(o.value12, c.expected) << c.at58684;
    EXPECT_EQ(o.value13, c.at58684);
    EXPECT_EQ(o.values[7], 32);
    EXPECT_EQ(o.value9, 44);
    EXPECT_EQ(o.value10, 36);
    EXPECT_EQ(o.percentages[0], 1040);
    EXPECT_EQ(o.value14, 120);
    EXPECT_EQ(o.vectors[1].z, 3.25f);
    EXPECT_EQ(o.values5[0], 48);
    EXPECT_EQ(o.values5[4], 100);
  }
  {
    // Percent words whose tenfold no int holds stop at the int's ends.
    ScopedSaveRecord save;
    save.Put(58704, 1448498774);
    save.Put(58708, -214748365);
    kxDuelParam param;
    param.ReloadRule();
    EXPECT_EQ(param.GetRule().options.percentages[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(param.GetRule().options.percentages[1], std::numeric_limits<int32_t>::min());
  }
  kxDuelParam param;
  param.ReloadRule();  // without save data (no character tables) the defaults stay
  EXPECT_EQ(param.GetRule().options.value10, 2);
}

int32_t Bits(float f) { return std::bit_cast<int32_t>(f); }

SupportItemParamRow Item(int32_t id, int32_t cond0, float arg0, float arg1, int32_t target, int32_t cond1 = -1,
                         float arg10 = 0.0f) {
  SupportItemParamRow r;
  r.id = id;
  r.itemNumber = id;
  r.effects[0] = {cond0, {Bits(arg0), Bits(arg1), 0, 0, 0}, target};
  r.effects[1] = {cond1, {Bits(arg10), 0, 0, 0, 0}, target};
  return r;
}

class ItemModifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    SupportItemParamBuilder b;
    b.Add(Item(1, 13, 0.5f, 0, 1))               // halves condition 13 on side 0
        .Add(Item(2, 35, 0.5f, 4.0f, 1))         // 13 and 14 together
        .Add(Item(3, 7, 2.0f, 0, 2, 26, 4.0f))   // a plain condition and a CPU level, side 1
        .Add(Item(4, 8, 1.0f, 0, 1, 19, 3.0f));  // plain then rate
    for (int i = 0; i < 60; ++i) b.Add(Item(100 + i, 40 + i % 5, 1.0f, 0, 1, 41, 1.0f));
    const std::vector<uint8_t> payload = b.Build();
    ASSERT_TRUE(db.BuildFromPayload(payload.data(), payload.size()));
  }
  void TearDown() override { db.Clear(); }
  static void Slots(kxDuelSupportItemSlot (&slots)[50], std::initializer_list<int32_t> ids) {
    int i = 0;
    for (int32_t id : ids) slots[i++].id = id;
  }
  kxDatabaseSupportItem& db = kxDatabaseSupportItem::GetInstance();
};

struct Expected {
  int32_t id;
  float arg0;
};

void ExpectRequests(const kxDuelInput* p, std::initializer_list<Expected> want, const char* what) {
  EXPECT_EQ(p->CountItemRequests(), static_cast<int32_t>(want.size())) << what;
  int i = 0;
  for (const Expected& e : want) {
    EXPECT_EQ(p->GetItemRequests()[i].conditionId, e.id) << what << " #" << i;
    EXPECT_FLOAT_EQ(p->GetItemRequests()[i].args[0], e.arg0) << what << " #" << i;
    ++i;
  }
}

TEST_F(ItemModifiers, RateConditionsMergeAfterThePlainOnes) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> ids;
    std::initializer_list<Expected> side0, side1;
    int32_t cpuLevel1;
  } const cases[] = {
      {"two halvings of 13", {1, 1}, {{13, 0.25f}}, {}, 0},
      {"35 multiplies 13 and 14", {1, 2}, {{13, 0.25f}, {14, 4.0f}}, {}, 0},
      {"plain first, merged in id order, target 2 to side 1",
       {4, 2, 3},
       {{8, 1.0f}, {13, 0.5f}, {14, 4.0f}, {19, 3.0f}},
       {{7, 2.0f}, {26, 4.0f}},
       4},
      {"unknown and empty slots give nothing", {999}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    kxDuelParam param;
    kxDuelSupportItemSlot slots[50];
    Slots(slots, c.ids);
    kxDuelParam::BuildItemModifiers(&param, slots);
    ExpectRequests(param.GetPlayerParam(0), c.side0, c.name);
    ExpectRequests(param.GetPlayerParam(1), c.side1, c.name);
    EXPECT_EQ(param.GetPlayerParam(1)->GetCpuLevel(), c.cpuLevel1) << c.name;
  }
}

TEST_F(ItemModifiers, AFullListKeepsTheFirstFifty) {
  // 50 items of two plain requests each plus a rate: 100 plain requests.
  kxDuelParam param;
  kxDuelSupportItemSlot slots[50];
  for (int i = 0; i < 49; ++i) slots[i].id = 100 + i;
  slots[49].id = 1;
  kxDuelParam::BuildItemModifiers(&param, slots);
  const kxDuelInput* p = param.GetPlayerParam(0);
  EXPECT_EQ(p->CountItemRequests(), 50);
  EXPECT_EQ(p->GetItemRequests()[0].conditionId, 40);
  EXPECT_EQ(p->GetItemRequests()[1].conditionId, 41);
  EXPECT_EQ(p->GetItemRequests()[49].conditionId, 41);
}

TEST(DuelParam, DistributedRequestsGoToTheirSideAndOtherSidesAreDropped) {
  kxDuelParam param;
  kxHealthRequest f[3], s[3];
  for (int i = 0; i < 3; ++i) {
    f[i].conditionId = 10 + i;
    s[i].conditionId = 20 + i;
  }
  const int32_t fighterSides[3] = {1, 2, 0};
  const int32_t supportSides[3] = {-1, 1, 1};
  param.DistributeRequests(fighterSides, f, supportSides, s);
  const kxDuelInput* p0 = param.GetPlayerParam(0);
  const kxDuelInput* p1 = param.GetPlayerParam(1);
  EXPECT_EQ(p0->GetFighterRequests()[0].conditionId, 12);
  EXPECT_EQ(p0->GetFighterRequests()[1].conditionId, 0);
  EXPECT_EQ(p0->GetSupportRequests()[0].conditionId, 0);
  EXPECT_EQ(p1->GetFighterRequests()[0].conditionId, 10);
  EXPECT_EQ(p1->GetFighterRequests()[1].conditionId, 0);
  EXPECT_EQ(p1->GetSupportRequests()[0].conditionId, 21);
  EXPECT_EQ(p1->GetSupportRequests()[1].conditionId, 22);
}

TEST(DuelParam, PendingValueMovesOnlyInModes3And10) {
  struct Case {
    int32_t mode, current;
  } const cases[] = {{3, 7}, {10, 7}, {1, 0}};
  for (const Case& c : cases) {
    kxDuelParam param;
    param.SetMode(c.mode);
    param.pendingValue = 7;
    param.Update();
    EXPECT_EQ(param.currentValue, c.current) << c.mode;
  }
}

}  // namespace
