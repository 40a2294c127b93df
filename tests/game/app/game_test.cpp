#include <gtest/gtest.h>

#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "std/zokxreplacepathmanager.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    zokxReplacePathManager::Create();
  }
  void TearDown() override {
    zokxReplacePathManager::Destroy();
    zokxSystem::Destroy();
  }
  std::string Apply(const char* path) {
    char out[256];
    EXPECT_TRUE(zokxReplacePathManager::Get()->Apply(path, out, sizeof out));
    return out;
  }
  zokxSystem* system_ = nullptr;
};

TEST_F(GameStateTest, LanguageChoiceAndPathTokensByRegionAndPlatformLanguage) {
  constexpr const char* kPath = "data/PLAT/_SPEC/REGION/LANG/font_%LANG_FONT%.tgbin";
  struct Case {
    const char* name;
    int32_t region;
    int32_t current;           // language id before the choice
    const char* platformName;  // null: no platform language
    int32_t language;
    const char* path;
  } const cases[] = {
      {"Japan keeps Japanese", 0, 0, nullptr, 0, "data/WIN64/HIGH_SPEC/JP/jpn/font_jpn.tgbin"},
      {"Japan turns German into Japanese", 0, 4, nullptr, 0, "data/WIN64/HIGH_SPEC/JP/jpn/font_jpn.tgbin"},
      {"America keeps id 19, read as English", 1, 19, nullptr, 19, "data/WIN64/HIGH_SPEC/NA/eng/font_cmn.tgbin"},
      {"America with koreana selects Korean", 1, 1, "koreana", 9, "data/WIN64/HIGH_SPEC/NA/kor/font_kor.tgbin"},
      {"Europe turns Japanese into English", 2, 0, nullptr, 1, "data/WIN64/HIGH_SPEC/EU/eng/font_cmn.tgbin"},
      {"Europe keeps Italian", 2, 5, nullptr, 5, "data/WIN64/HIGH_SPEC/EU/ita/font_cmn.tgbin"},
      {"Europe with german", 2, 1, "german", 4, "data/WIN64/HIGH_SPEC/EU/ger/font_cmn.tgbin"},
      {"China defaults to traditional", 3, 1, nullptr, 10, "data/WIN64/HIGH_SPEC/CH/cht/font_cht.tgbin"},
      {"China with schinese", 3, 10, "schinese", 11, "data/WIN64/HIGH_SPEC/CH/chs/font_chs.tgbin"},
      {"an unknown name keeps the region's choice", 2, 3, "English", 3, "data/WIN64/HIGH_SPEC/EU/spa/font_cmn.tgbin"},
      {"a region outside the table reads as America", 7, 2, "french", 2, "data/WIN64/HIGH_SPEC/NA/fre/font_cmn.tgbin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SelectLanguage(c.current);
    kxGame::ChooseLanguage(c.region, c.platformName);
    EXPECT_EQ(kxGame::GetLanguage(), c.language);
    zokxReplacePathManager::Get()->Clear();
    kxGame::RegisterPathTokens(c.region, kxGame::GetLanguage());
    EXPECT_EQ(Apply(kPath), c.path);
  }
}

TEST_F(GameStateTest, DuelFramesAtThirtyAndSixtyFramesPerSecond) {
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  EXPECT_FALSE(kxGame::IsEvenDuelFrame());  // no duel manager
  EXPECT_FALSE(kxGame::IsOddDuelFrame());
  EXPECT_EQ(kxGame::GetDuelFrame(), 0);
  kxDuelManager duel;
  kxPlayer p0, p1;
  duel.GetSideSlot(0).AddPlayer(&p0);
  duel.GetSideSlot(1).AddPlayer(&p1);
  owned.duelManager = &duel;
  struct Case {
    uint32_t rate;
    int32_t counter;
    bool even, odd;
  } const cases[] = {
      {30, 4, true, true},  {30, 7, true, true},    {60, 4, true, false},
      {60, 7, false, true}, {60, -3, false, false}, {60, -4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " fps, frame " + std::to_string(c.counter));
    system_->SetFrameRate(c.rate);
    duel.GetTimerManager().allFrames = c.counter;
    EXPECT_EQ(kxGame::IsEvenDuelFrame(), c.even);
    EXPECT_EQ(kxGame::IsOddDuelFrame(), c.odd);
    EXPECT_EQ(kxGame::GetDuelFrame(), c.counter);
  }
  EXPECT_EQ(kxGame::GetDuelPlayer(0), &p0);
  EXPECT_EQ(kxGame::GetDuelPlayer2(1), &p1);
  EXPECT_EQ(kxGame::GetDuelPlayer(2), nullptr);
  EXPECT_EQ(kxGame::GetDuelPlayer(-1), nullptr);
  // Both ready only at 60 frames per second and when neither fighter is busy.
  system_->SetFrameRate(60);
  EXPECT_TRUE(kxGame::BothPlayersReady());
  p1.SetPinnedMatrix(zokxMatrix44());
  EXPECT_FALSE(kxGame::BothPlayersReady());
  p1.ClearPinnedMatrix();
  system_->SetFrameRate(30);
  EXPECT_FALSE(kxGame::BothPlayersReady());
  owned.duelManager = nullptr;
}

TEST(GameState, PlayKindTwoAlsoCountsAsOne) {
  kxGame::Fields& game = kxGame::Get();
  struct Case {
    int32_t playKind, asked;
    bool result;
  } const cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {2, 1, true}, {2, 2, true}, {1, 2, false}};
  for (const Case& c : cases) {
    game.playKind = c.playKind;
    EXPECT_EQ(kxGame::IsPlayKind(c.asked), c.result) << c.playKind << " " << c.asked;
  }
  game.playKind = 0;
}

}  // namespace
