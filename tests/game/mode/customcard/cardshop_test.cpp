// The card shop's rules over a prepared save record and custom card table:
// the grid cursor's wraps and holds, the character wrap, which items are
// listed and in what order (at most 24, an item without a number left out),
// the medal states, the two record changes, and the rows of the detail list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customcard/kxcustomcardshop.h"
#include "mode/customcard/kxuimedal.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissions.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"

namespace {

using testsupport::CustomCardParamBuilder;
using testsupport::CustomCardRow;

constexpr const char* kCode = "3tnt01";
constexpr int32_t kChara = 3;

// The character codes of the cases, installed as the game's character
// table while the roster lives.
class ShopRoster : public kxPlayerParam {
 public:
  ShopRoster() : previous_(kxGame::Get().owned.playerParam) { kxGame::Get().owned.playerParam = this; }
  ~ShopRoster() override { kxGame::Get().owned.playerParam = previous_; }
  ShopRoster(const ShopRoster&) = delete;
  ShopRoster& operator=(const ShopRoster&) = delete;
  ShopRoster& Add(int32_t id, const std::string& code) {
    codes_[id] = code;
    return *this;
  }
  const char* GetCodeById(int32_t id) const override {
    auto it = codes_.find(id);
    return it == codes_.end() ? nullptr : it->second.c_str();
  }

 private:
  kxPlayerParam* previous_;
  std::map<int32_t, std::string> codes_;
};

TEST(CardListCursor, SevenMedalsWrapRowsAndColumns) {
  struct Move {
    const char* name;
    int32_t from;
    int32_t d;
    int32_t to;
  } const moves[] = {
      {"right from 5 wraps to the row's first", 5, 1, 0},
      {"left from 0 wraps to the row's last", 0, -1, 5},
      {"up from 0 goes to the last row", 0, -6, 6},
      {"down from 0 goes to the lone medal", 0, 6, 6},
      {"down from 6 goes back to the top", 6, 6, 0},
      {"right from the lone last medal stays", 6, 1, 6},
      {"down from 1 has no medal below", 1, 6, 1},
      {"up from 3 has no medal above", 3, -6, 3},
      {"right inside a row", 2, 1, 3},
  };
  for (const Move& m : moves) {
    kxCardListCursor c;
    c.cursor = m.from;
    const uint32_t fresh =
        kxCardListCursor::kUp | kxCardListCursor::kDown | kxCardListCursor::kLeft | kxCardListCursor::kRight;
    EXPECT_EQ(c.Move(m.d, 7, fresh), m.to != m.from) << m.name;
    EXPECT_EQ(c.cursor, m.to) << m.name;
  }
}

TEST(CardListCursor, AHeldDirectionStopsAtTheEdgeAndANewPressWraps) {
  kxCardListCursor c;
  const uint32_t right = kxCardListCursor::kRight;
  EXPECT_TRUE(c.Move(1, 12, right));  // the first press
  for (int32_t held = 0; held < 3; ++held) c.Move(1, 12, 0);
  EXPECT_EQ(c.cursor, 4);
  EXPECT_TRUE(c.Move(1, 12, 0));
  EXPECT_EQ(c.cursor, 5) << "held into the row's last column";
  EXPECT_TRUE(c.holdHorizontal);
  EXPECT_FALSE(c.Move(1, 12, 0)) << "held on, it stays";
  EXPECT_EQ(c.cursor, 5);
  EXPECT_TRUE(c.Move(1, 12, right)) << "a new press wraps";
  EXPECT_EQ(c.cursor, 0);
  // Down to the last row, held, stops there; a new press goes back up.
  EXPECT_TRUE(c.Move(6, 12, 0));
  EXPECT_EQ(c.cursor, 6);
  EXPECT_FALSE(c.Move(6, 12, 0));
  EXPECT_TRUE(c.Move(6, 12, kxCardListCursor::kDown));
  EXPECT_EQ(c.cursor, 0);
  kxCardListCursor none;
  EXPECT_FALSE(none.Move(1, 0, right)) << "no medals, no move";
}

TEST(CardListChara, LbAndRbWrapAroundTheList) {
  EXPECT_EQ(kxCardListWrapChara(0, -1, 4), 3);
  EXPECT_EQ(kxCardListWrapChara(3, 1, 4), 0);
  EXPECT_EQ(kxCardListWrapChara(1, 1, 4), 2);
  EXPECT_EQ(kxCardListWrapChara(0, 1, 0), 0);
}

class CardShopRules : public ::testing::Test {
 protected:
  void SetUp() override {
    roster_.Add(kChara, kCode).Add(109, "9wrd01");
    created_ = kxCustomCardParam::Get() == nullptr;
    table_ = kxCustomCardParam::Create();
    table_->Clear();
  }
  void TearDown() override {
    kxOnlineMissionManager::SetInstance(nullptr);
    table_->Clear();
    if (created_) kxCustomCardParam::Destroy();
  }
  static CustomCardRow Item(const std::string& name, int32_t kind, const char* variation, int32_t id,
                            int32_t infoKind = 0, int32_t price = 100) {
    CustomCardRow row;
    row.name = name;
    row.kind = kind;
    row.variation = variation;
    row.info.code = kCode;
    row.info.id = id;
    row.info.kind = infoKind;
    row.info.shopValueB = price;
    return row;
  }
  void Load(const CustomCardParamBuilder& b) {
    payload_ = b.Build();
    table_->LoadPayload(payload_.data(), payload_.size());
  }
  const kxCustomCardItem* Find(const char* name) const {
    return table_->FindByNameHash(kxCustomCardParam::HashName(name));
  }
  std::vector<std::string> FilledNames() const {
    std::vector<std::string> names;
    for (const kxCustomCardItem* item : kxCardListFill(kCode)) names.push_back(item->name);
    return names;
  }
  kxSaveItemEntry& Record(int32_t id) { return *save_->GetCardRecord(id); }

  ShopRoster roster_;
  ScopedSaveRecord save_;
  std::vector<uint8_t> payload_;
  kxCustomCardParam* table_ = nullptr;
  bool created_ = false;
};

TEST_F(CardShopRules, ListingFollowsOwnershipSaleAndOnlineRewards) {
  CustomCardParamBuilder b;
  b.Add(Item("HIDDEN_TAUNT", kCustomCardTaunt, "A", 1, 3))
      .Add(Item("LETTER_SALE", kCustomCardLettering, "A", 2, 5))
      .Add(Item("LETTER_REWARD", kCustomCardLettering, "B", 3, 5))
      .Add(Item("PLAIN_WIN", kCustomCardWinPose, "A", 4, 0));
  Load(b);
  struct Case {
    const char* name;
    const char* item;
    bool listed;
  };
  const Case before[] = {{"a kind-3 item not owned", "HIDDEN_TAUNT", false},
                         {"a lettering not for sale", "LETTER_SALE", false},
                         {"a lettering without its reward", "LETTER_REWARD", false},
                         {"an item of another kind", "PLAIN_WIN", true}};
  for (const Case& c : before) EXPECT_EQ(kxCardListIsListed(Find(c.item)), c.listed) << c.name;

  Record(1).state = kItemObtainedSeen | 0x8000u;
  Record(2).state = 0x20001u;  // unlocked for sale
  testsupport::ScopedOnlineMissions missions;
  testsupport::OnlineMissionRow reward;
  reward.rewardKind = 3;
  reward.rewardName = "LETTER_REWARD";
  missions.Load(testsupport::OnlineMissionParamBuilder().Add(reward));
  const Case after[] = {{"the kind-3 item once owned", "HIDDEN_TAUNT", true},
                        {"the lettering for sale", "LETTER_SALE", true},
                        {"the lettering whose reward is reached", "LETTER_REWARD", true}};
  for (const Case& c : after) EXPECT_EQ(kxCardListIsListed(Find(c.item)), c.listed) << c.name;
  EXPECT_EQ(FilledNames(), (std::vector<std::string>{"HIDDEN_TAUNT", "PLAIN_WIN", "LETTER_SALE", "LETTER_REWARD"}))
      << "taunts, win poses, then letterings";
}

TEST_F(CardShopRules, MedalStatesByCountGoldKindAndSale) {
  CustomCardParamBuilder b;
  b.Add(Item("SOLD", kCustomCardWinPose, "A", 1, 0, 50))
      .Add(Item("DEAR", kCustomCardWinPose, "B", 2, 0, 500))
      .Add(Item("EXACT", kCustomCardWinPose, "C", 3, 0, 300))
      .Add(Item("GIFT_ONLY", kCustomCardWinPose, "D", 4, 6, 10))
      .Add(Item("LOCKED_LETTER", kCustomCardLettering, "A", 5, 5, 10));
  Load(b);
  Record(1).state = kItemObtainedSeen | 0x8000u;
  Record(1).value = 1;  // the stock limit of one reached
  struct Case {
    const char* name;
    const char* item;
    bool soldOut, locked, tooDear, canBuy;
    int32_t price;
  } const cases[] = {
      {"sold out", "SOLD", true, false, false, false, 50},
      {"too dear", "DEAR", false, false, true, false, 500},
      {"exactly the price", "EXACT", false, false, false, true, 300},
      {"given, never sold", "GIFT_ONLY", false, true, false, false, 10},
      {"a lettering not for sale", "LOCKED_LETTER", false, true, false, false, 10},
      {"no item", nullptr, false, false, true, false, kCardListNoItemPrice},
  };
  for (const Case& c : cases) {
    const kxCardListMedalState s = kxCardListGetMedalState(c.item != nullptr ? Find(c.item) : nullptr, 300);
    EXPECT_EQ(s.soldOut, c.soldOut) << c.name;
    EXPECT_EQ(s.locked, c.locked) << c.name;
    EXPECT_EQ(s.tooDear, c.tooDear) << c.name;
    EXPECT_EQ(s.canBuy, c.canBuy) << c.name;
    EXPECT_EQ(s.price, c.price) << c.name;
  }
}

TEST_F(CardShopRules, SeenAndOwnedChangeOnlyTheirRecords) {
  CustomCardParamBuilder b;
  b.Add(Item("NEW_ONE", kCustomCardTaunt, "A", 7)).Add(Item("BOUGHT", kCustomCardTaunt, "B", 8));
  Load(b);
  Record(7).state = kItemObtainedNew | 0x8000u | 0x3u;
  kxCustomCardMarkSeen(7);
  EXPECT_EQ(Record(7).state, kItemObtainedSeen | 0x8000u) << "new and sale bits cleared, seen set";
  EXPECT_FALSE(save_->IsCardNew(7));
  const uint32_t seen = Record(7).state;
  kxCustomCardMarkSeen(7);
  EXPECT_EQ(Record(7).state, seen) << "a seen record stays";
  kxCustomCardMarkSeen(8);
  EXPECT_EQ(Record(8).state, 0x20000u) << "a record not owned stays";

  kxCustomCardAddOwned(8);
  EXPECT_TRUE(save_->IsCardObtained(8));
  EXPECT_TRUE(save_->IsCardNew(8));
  EXPECT_EQ(save_->GetCardCount(8), 1);
}

TEST_F(CardShopRules, TheFillStopsAt24AndLeavesOutItemsWithoutANumber) {
  CustomCardParamBuilder b;
  // 30 taunts lettered A..Z and a..d: numbers 0-25 and 32-35.
  for (int32_t i = 0; i < 30; ++i) {
    const char letter[2] = {static_cast<char>(i < 26 ? 'A' + i : 'a' + (i - 26)), 0};
    b.Add(Item("TAUNT_" + std::to_string(i), kCustomCardTaunt, letter, 100 + i));
  }
  Load(b);
  const std::vector<std::string> names = FilledNames();
  ASSERT_EQ(names.size(), 24u);
  EXPECT_EQ(names.front(), "TAUNT_0");
  EXPECT_EQ(names.back(), "TAUNT_23");

  table_->Clear();
  CustomCardParamBuilder c;
  c.Add(Item("NO_LETTER", kCustomCardColour, "", 1))
      .Add(Item("COLOUR_B", kCustomCardColour, "B", 2))
      .Add(Item("WORD_PLAIN", kCustomCardWord, "", 3))
      .Add(Item("WORD_LETTERED", kCustomCardWord, "A", 4));
  Load(c);
  EXPECT_EQ(FilledNames(), (std::vector<std::string>{"COLOUR_B", "WORD_PLAIN"}))
      << "a number of -1 is never reached; the fill ends";
}

TEST_F(CardShopRules, DetailRowsByKind) {
  CustomCardParamBuilder b;
  CustomCardRow taunt = Item("TAUNT_D", kCustomCardTaunt, "D", 1);
  taunt.tauntLine0 = 3;
  taunt.tauntLine1 = -1;
  CustomCardRow word = Item("WORDS", kCustomCardWord, "", 2);
  word.winLine0 = 2;
  word.tauntLine0 = 1;
  CustomCardRow letters = Item("LETTERS", kCustomCardLettering, "A", 3);
  letters.letteringNames[0] = "gion_a";
  letters.letteringNames[2] = "gion_c";
  b.Add(taunt).Add(word).Add(letters).Add(Item("OTHER", 0, "", 4));
  Load(b);
  struct Case {
    const char* name;
    const char* item;
    std::vector<std::string> rows;
    bool fixedWidth;
  } const cases[] = {
      {"a taunt's lines, -1 left out", "TAUNT_D", {"3tnt01_provoke_03"}, true},
      {"a word set's win lines, then its taunt lines",
       "WORDS",
       {"3tnt01_btlwin_10", "3tnt01_btlwin_11", "3tnt01_provoke_10"},
       true},
      {"a lettering set's names", "LETTERS", {"gion_a", "gion_c"}, false},
      {"a kind without details", "OTHER", {}, false},
  };
  for (const Case& c : cases) {
    const kxCardListDetail detail = kxCardListGetDetail(Find(c.item), kChara);
    std::vector<std::string> rows;
    for (const kxCardListDetailRow& row : detail.rows) {
      rows.push_back(row.text);
      EXPECT_TRUE(row.byId) << c.name;
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(detail.fixedWidth, c.fixedWidth) << c.name;
  }
}

TEST(CardListMedal, IconNamesByKindLetterAndContent) {
  struct Case {
    const char* name;
    int32_t kind;
    const char* variation;
    int32_t infoKind;
    int32_t charaId;
    int32_t content;
    const char* icon;
  } const cases[] = {
      {"colour B counts two on", kCustomCardColour, "B", 0, 3, 1, "customize_icon_color_d"},
      {"taunt C", kCustomCardTaunt, "C", 0, 3, 1, "customize_icon_provocation_c"},
      {"a lettering keeps no letter", kCustomCardLettering, "B", 0, 3, 1, "customize_icon_gion"},
      {"an extra costume", kCustomCardCostume, "C", 3, 3, 1, "customize_icon_costume_ex_a"},
      {"character 20's extra costume F", kCustomCardCostume, "F", 3, 20, 1, "customize_icon_costume_ex_b"},
      {"a special content", kCustomCardWinPose, "A", 0, 3, 20005, "customize_icon_victory_special"},
      {"a player title", kCustomCardPlayerTitle, "", 0, 3, 1, "customize_icon_word"},
      {"kind 6 has none", 6, "", 0, 3, 1, ""},
  };
  for (const Case& c : cases) {
    kxCustomCardItem item;
    item.kind = c.kind;
    item.variation = c.variation;
    item.info.kind = c.infoKind;
    item.info.charaId = c.charaId;
    item.info.contentCode = c.content;
    EXPECT_EQ(kxUiMedal::IconName(item), c.icon) << c.name;
  }
}

}  // namespace
