// The situation the computer chooses its rows by: the common condition keys
// of a fighter at their boundaries, the distance band and the opponent's
// state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "characterdatabuilder.h"
#include "duelsetup.h"

namespace {

using namespace testsupport;
using Names = std::set<std::string>;

// Every common key, to read a key list back as names.
const std::vector<std::string>& AllKeys() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v = {"HH_OVER0.5",
                                  "HH_OVER1",
                                  "HH_OVER2",
                                  "HH_MAX",
                                  "HH_UNDER0.5",
                                  "HH_UNDER1",
                                  "HH_UNDER2",
                                  "HH_UNDER3",
                                  "OPHH_OVER1",
                                  "OPHH_OVER2",
                                  "OPHH_MAX",
                                  "OPHH_UNDER1",
                                  "OPHH_UNDER2",
                                  "HH_OVER_OP",
                                  "HH_EQ_UNDER_OP",
                                  "CROUCH_ON",
                                  "CROUCH_OFF",
                                  "GRD_SUCCESS",
                                  "JST_GRD_SUCCESS",
                                  "AFTER_GRD_SUCCESS",
                                  "TIME_STOP_BOTH",
                                  "TIME_STOP",
                                  "TIME_STOPPED",
                                  "ZEPZEP_ON",
                                  "ZEPZEP_OFF",
                                  "OP_AIR_VERT",
                                  "OP_AIR_ESCAPE",
                                  "OP_AIR_COME",
                                  "DNG_SKL_NEAR_TRAP",
                                  "DNG_SKL_NEAR",
                                  "DNG_SKL_MIDDLE",
                                  "DNG_SKL_FAR",
                                  "DNG_SKL_NONE",
                                  "DNG_SKL_MID_TRAP",
                                  "DNG_TRAP_NOT_EXIST_MIDDLE",
                                  "ITM_PICKUPPOS",
                                  "ITM_FRONT",
                                  "ITM_BACK",
                                  "ITM_FRONT_S",
                                  "ITM_BACK_S",
                                  "ITM_FAR",
                                  "ITM_NEAR",
                                  "GMK_IN_DNG",
                                  "GMK_GP_FRONT",
                                  "GMK_GP_BACK",
                                  "GMK_GP_FAR",
                                  "GMK_GP_NEAR"};
    for (const char* prefix : {"HP_", "OPHP_"})
      for (const char* s : {"OVER25", "OVER50", "OVER75", "MAX", "UNDER25", "UNDER50", "UNDER75"})
        v.push_back(std::string(prefix) + s);
    for (const char* s : {"050", "100", "150", "200", "250"}) {
      v.push_back(std::string("EN_DIST_BELOW_") + s);
      v.push_back(std::string("EN_DIST_OVER_") + s);
    }
    return v;
  }();
  return all;
}

// The names of a key list whose text begins with one of the prefixes; an
// unknown hash reads as "?".
Names Family(const zokxVector<uint32_t>& keys, std::initializer_list<const char*> prefixes) {
  Names out;
  for (uint32_t key : keys) {
    std::string name = "?";
    for (const std::string& candidate : AllKeys())
      if (kxHashedName(candidate.c_str()).hash == key) name = candidate;
    for (const char* prefix : prefixes)
      if (name.rfind(prefix, 0) == 0 || name == "?") out.insert(name);
  }
  return out;
}

class CpuConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterSpec fighter;
    fighter.id = 7;
    fighter.code = "7str";
    fighter.row.modelCodes = {"7str00"};
    ASSERT_TRUE(chars_.Add(fighter).Install());
    setup_.Start(5, {7, 0, 0, false}, {7, 0, 1, false});
    me_ = setup_.Duel().GetPlayer(0);
    them_ = setup_.Duel().GetPlayer(1);
    ASSERT_NE(me_, nullptr);
    ASSERT_NE(them_, nullptr);
    me_->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    them_->SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
  }
  zokxVector<uint32_t> Keys() const {
    zokxVector<uint32_t> keys;
    me_->EvaluateCpuConditions(&keys);
    return keys;
  }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  DuelSetup setup_;
  kxPlayer* me_ = nullptr;
  kxPlayer* them_ = nullptr;
};

TEST_F(CpuConditions, GaugeKeysAtTheirBoundaries) {
  struct Case {
    float own, theirs;
    Names expected;
  };
  const Case cases[] = {
      {100.0f,
       100.0f,
       {"HH_OVER0.5", "HH_OVER1", "HH_UNDER2", "HH_UNDER3", "OPHH_OVER1", "OPHH_UNDER1", "OPHH_UNDER2",
        "HH_EQ_UNDER_OP"}},
      {49.0f, 0.0f, {"HH_UNDER0.5", "HH_UNDER1", "HH_UNDER2", "HH_UNDER3", "OPHH_UNDER1", "OPHH_UNDER2", "HH_OVER_OP"}},
      {200.0f,
       200.0f,
       {"HH_OVER0.5", "HH_OVER1", "HH_OVER2", "HH_UNDER3", "OPHH_OVER1", "OPHH_OVER2", "OPHH_UNDER2",
        "HH_EQ_UNDER_OP"}},
  };
  for (const Case& c : cases) {
    me_->SetGauge(c.own);
    them_->SetGauge(c.theirs);
    ASSERT_EQ(me_->GetGauge(), c.own);
    ASSERT_EQ(them_->GetGauge(), c.theirs);
    EXPECT_EQ(Family(Keys(), {"HH_", "OPHH_"}), c.expected) << c.own << " " << c.theirs;
  }
}

TEST_F(CpuConditions, LifeKeysInPercentOfTheMaximum) {
  struct Case {
    float own, theirs;  // of a maximum of 1000
    Names expected;
  };
  const Case cases[] = {
      {500.0f,
       1000.0f,
       {"HP_OVER25", "HP_OVER50", "HP_UNDER50", "HP_UNDER75", "OPHP_OVER25", "OPHP_OVER50", "OPHP_OVER75", "OPHP_MAX"}},
      {250.0f,
       750.0f,
       {"HP_OVER25", "HP_UNDER25", "HP_UNDER50", "HP_UNDER75", "OPHP_OVER25", "OPHP_OVER50", "OPHP_OVER75",
        "OPHP_UNDER75"}},
  };
  for (const Case& c : cases) {
    me_->SetMaxLife(1000.0f);
    them_->SetMaxLife(1000.0f);
    me_->SetLife(c.own, 0);
    them_->SetLife(c.theirs, 0);
    ASSERT_EQ(me_->GetLife(), c.own);
    EXPECT_EQ(Family(Keys(), {"HP_", "OPHP_"}), c.expected) << c.own;
  }
  // No maximum: a ratio of 0.
  me_->SetMaxLife(0.0f);
  EXPECT_EQ(me_->GetLifeRatio(), 0.0f);
}

TEST_F(CpuConditions, DistanceKeysOverlapAtTheThresholdAndIgnoreHeight) {
  struct Case {
    zokxVector3 at;
    Names expected;
  };
  const Case cases[] = {
      {zokxVector3(100.0f, 0.0f, 40.0f),
       {"EN_DIST_BELOW_100", "EN_DIST_BELOW_150", "EN_DIST_BELOW_200", "EN_DIST_BELOW_250", "EN_DIST_OVER_050",
        "EN_DIST_OVER_100"}},
      {zokxVector3(0.0f, 260.0f, 0.0f),
       {"EN_DIST_OVER_050", "EN_DIST_OVER_100", "EN_DIST_OVER_150", "EN_DIST_OVER_200", "EN_DIST_OVER_250"}},
  };
  for (const Case& c : cases) {
    them_->SetPosition(c.at);
    EXPECT_EQ(Family(Keys(), {"EN_DIST_"}), c.expected) << c.at.x << " " << c.at.y;
  }
}

TEST_F(CpuConditions, TimeStopAndStyleWord) {
  struct Case {
    int32_t stoppedByMe, stoppedByThem, style;
    Names expected;
  };
  const Case cases[] = {
      {1, 1, 0, {"TIME_STOP_BOTH", "ZEPZEP_OFF"}},
      {1, 0, 0, {"TIME_STOP", "ZEPZEP_OFF"}},
      {0, 1, 2, {"TIME_STOPPED", "ZEPZEP_ON"}},
      {0, 0, 0, {"ZEPZEP_OFF"}},
  };
  kxDuelTimeStopManager& stops = setup_.Duel().GetTimeStopManager();
  for (const Case& c : cases) {
    stops.stopping[0] = c.stoppedByMe;
    stops.stopping[1] = c.stoppedByThem;
    me_->styleWord = c.style;
    EXPECT_EQ(Family(Keys(), {"TIME_STOP", "ZEPZEP"}), c.expected) << c.stoppedByMe << c.stoppedByThem;
  }
  stops.stopping[0] = stops.stopping[1] = 0;
}

TEST_F(CpuConditions, WithoutAnOpponentOnlyOwnKeysAndDistanceZero) {
  me_->SetGauge(100.0f);
  me_->SetEnemy(nullptr);
  const zokxVector<uint32_t> keys = Keys();
  EXPECT_EQ(Family(keys, {"OP", "CROUCH"}), Names{});
  EXPECT_EQ(Family(keys, {"HH_"}), (Names{"HH_OVER0.5", "HH_OVER1", "HH_UNDER2", "HH_UNDER3"}));
  EXPECT_EQ(Family(keys, {"EN_DIST_"}), (Names{"EN_DIST_BELOW_050", "EN_DIST_BELOW_100", "EN_DIST_BELOW_150",
                                               "EN_DIST_BELOW_200", "EN_DIST_BELOW_250"}));

  kxCpuPlayer cpu;
  cpu.Reset();
  cpu.EvaluateSituation(me_);
  EXPECT_EQ(cpu.GetSituation().band, kxCpuBandNear);
  EXPECT_EQ(cpu.GetSituation().opponentState, kxCpuStateNeutral);
  EXPECT_EQ(cpu.GetSituation().keys, keys);
  cpu.Release();
  me_->SetEnemy(them_);
}

TEST_F(CpuConditions, SituationBandAndOpponentState) {
  kxCpuPlayer cpu;
  cpu.Reset();
  // Without a pattern both band limits are 0: any distance is far.
  cpu.EvaluateSituation(me_);
  EXPECT_EQ(cpu.GetSituation().band, kxCpuBandFar);
  EXPECT_EQ(cpu.GetSituation().opponentState, kxCpuStateNeutral);
  them_->SetPosition(zokxVector3(0.0f, 0.0f, 50.0f));
  cpu.EvaluateSituation(me_);
  EXPECT_EQ(cpu.GetSituation().band, kxCpuBandNear);

  // A down opponent in the air is down; one only in the air is aerial.
  them_->groundState = 0;
  cpu.EvaluateSituation(me_);
  EXPECT_EQ(cpu.GetSituation().opponentState, kxCpuStateAerial);
  them_->SetDownKind(1);
  cpu.EvaluateSituation(me_);
  EXPECT_EQ(cpu.GetSituation().opponentState, kxCpuStateDown);
  them_->SetDownKind(0);
  them_->groundState = 1;
  cpu.Release();
}

}  // namespace
