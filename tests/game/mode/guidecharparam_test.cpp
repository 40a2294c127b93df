// The guide character's table from the content builder: entries by name
// key, the first of a repeated name kept, nameless records skipped, and
// payloads whose counts, offsets and strings point past their end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "guidecharparambuilder.h"
#include "mode/guide/kxguidecharparam.h"
#include "zokxhash.h"

namespace {

using testsupport::GuideCharParamBuilder;
using testsupport::GuideCharRow;

GuideCharParamBuilder ThreeEntries() {
  GuideCharRow menu;
  menu.name = "GUIDE_MENU";
  menu.chara = "guide_chara_a";
  menu.lines = {{"guide_name_a", "guide_menu_000"}, {"guide_name_a", "guide_menu_001"}};
  menu.side = 1;
  menu.stay = 1;
  GuideCharRow again = menu;
  again.chara = "guide_chara_b";
  GuideCharRow nameless;
  nameless.chara = "guide_chara_c";
  GuideCharRow shop;
  shop.name = "GUIDE_SHOP";
  shop.chara = "guide_chara_b";
  shop.lines = {{"guide_name_b", "guide_shop_000"}};
  shop.keepBubble = 1;
  GuideCharParamBuilder b;
  b.Add(menu).Add(again).Add(nameless).Add(shop);
  return b;
}

TEST(GuideCharParamTable, EntriesByKeyFirstOfARepeatedNameKept) {
  const std::vector<uint8_t> payload = ThreeEntries().Build();
  GuideCharParam table;
  table.LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table.GetEntryCount(), 2u);
  const GuideCharEntry* menu = table.Find(NameCrc32String("GUIDE_MENU"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->chara, "guide_chara_a");
  EXPECT_EQ(menu->file, "data/ui/guide/guide.tgbin");
  EXPECT_EQ(menu->lines[1].speechTextId, "guide_menu_001");
  EXPECT_EQ(menu->lines[2].speechTextId, "");
  EXPECT_EQ(menu->side, 1);
  EXPECT_EQ(menu->stay, 1);
  const GuideCharEntry* shop = table.Find(NameCrc32String("GUIDE_SHOP"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->keepBubble, 1);
  EXPECT_EQ(shop->lines[0].nameTextId, "guide_name_b");
  EXPECT_EQ(table.Find(NameCrc32String("GUIDE_NONE")), nullptr);
}

TEST(GuideCharParamTable, OutOfBoundsCountsOffsetsAndStringsAreRefused) {
  const std::vector<uint8_t> good = ThreeEntries().Build();
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    size_t entries;
  };
  std::vector<Case> cases;
  cases.push_back({"count past the end", ThreeEntries().Build(500), 2});
  {
    std::vector<uint8_t> p = good;
    const uint64_t far = uint64_t(1) << 50;
    std::memcpy(p.data() + 8, &far, sizeof far);
    cases.push_back({"first record outside", p, 0});
  }
  {
    // The shop's name points outside: a nameless record, skipped.
    std::vector<uint8_t> p = good;
    const uint64_t far = p.size();
    std::memcpy(p.data() + 16 + 96 * 3, &far, sizeof far);
    cases.push_back({"name outside the payload", p, 1});
  }
  cases.push_back({"records cut off", std::vector<uint8_t>(good.begin(), good.begin() + 16 + 96 + 50), 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuideCharParam table;
    table.LoadPayload(c.payload.data(), c.payload.size());
    EXPECT_EQ(table.GetEntryCount(), c.entries);
  }
}

}  // namespace
