// The shop's item lists over small tables: the page order and the all
// page, the music page of "dmy01", the voice sets' price and state over
// their entries, what is never listed, the state-word writes and the
// missing item.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "galleryparambuilder.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/shop/kxgalleryshoplists.h"
#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

namespace {

using testsupport::GalleryArtParamBuilder;
using testsupport::GalleryArtRow;
using testsupport::SoundTestParamBuilder;
using testsupport::SoundTestRow;

// Characters 3 and 4 on collection slots 0 and 1, installed while it lives.
class ShopRoster : public kxPlayerParam {
 public:
  ShopRoster() : previous_(kxGame::Get().owned.playerParam) {
    Add(3, "3gal01", 0);
    Add(4, "4gal01", 1);
    kxGame::Get().owned.playerParam = this;
  }
  ~ShopRoster() override { kxGame::Get().owned.playerParam = previous_; }
  ShopRoster(const ShopRoster&) = delete;
  ShopRoster& operator=(const ShopRoster&) = delete;
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    const auto it = rows_.find(id);
    return it != rows_.end() ? &it->second.row : nullptr;
  }
  const char* GetCodeById(int32_t id) const override {
    const auto it = rows_.find(id);
    return it != rows_.end() ? it->second.code.c_str() : nullptr;
  }
  int32_t GetIdByCode(const char* code) const override {
    for (const auto& [id, e] : rows_)
      if (code != nullptr && e.code == code) return id;
    return 0;
  }

 private:
  void Add(int32_t id, const char* code, int32_t slot) {
    Entry& e = rows_[id];
    MakeDefaultRow(&e.row);
    e.row.availability = 1;
    e.row.listIndexB = slot;
    e.code = code;
  }
  struct Entry {
    kxPlayerParamRow row;
    std::string code;
  };
  std::map<int32_t, Entry> rows_;
  kxPlayerParam* previous_;
};

testsupport::UnlockItemRow ShopInfo(int32_t id, int32_t price, int32_t kind = 1, const char* code = "3gal01") {
  testsupport::UnlockItemRow info;
  info.code = code;
  info.id = id;
  info.kind = kind;
  info.shopValueB = price;
  return info;
}

class GalleryShopLists : public ::testing::Test {
 protected:
  void SetUp() override {
    made_ = GetGalleryParam() == nullptr;
    kxGalleryParam::Create()->Clear();
    kxSoundTestParam::Create()->Clear();
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"gallery_shop_sys004", "ALL"},
                                                          {"gallery_shop_sys008", "OTHER"},
                                                          {"cmn_part_title_00", "PART 0"},
                                                          {"cmn_part_title_01", "PART 1"},
                                                          {"cmn_part_title_03", "PART 3"},
                                                          {"c_name_s_3gal01", "Galen"},
                                                          {"gallery_shop_voice_txt01", "Voices of <string />"},
                                                          {"gallery_shop_voice_txt02", "Every line of <string />"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    messagePayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageShop"), "messageShop", -1, messagePayload_.data(),
                              static_cast<uint32_t>(messagePayload_.size()));
    savedMessages_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
  }
  void TearDown() override {
    kxFramework::Get().messages = savedMessages_;
    GetGalleryParam()->Clear();
    GetSoundTestParam()->Clear();
    if (made_) {
      kxGalleryParam::Destroy();
      kxSoundTestParam::Destroy();
    }
    GetSaveContentTables().Clear();
  }
  template <class Table, class Builder>
  void Load(Table* table, const Builder& b) {
    payloads_.push_back(b.Build());
    table->LoadPayload(payloads_.back().data(), payloads_.back().size());
  }
  static std::string Title(const kxGalleryShopSelectBase& list, int32_t page) {
    std::string s;
    EXPECT_TRUE(list.GetPageTitle(page, &s));
    return s;
  }

  ShopRoster roster_;
  kxMessageManager messages_;
  kxMessageManager* savedMessages_ = nullptr;
  std::vector<uint8_t> messagePayload_;
  std::vector<std::vector<uint8_t>> payloads_;
  bool made_ = false;
};

TEST_F(GalleryShopLists, ArtPagesFollowThePageOrderAndTheAllPageCollectsThemInThatOrder) {
  ScopedSaveRecord save;
  struct Art {
    int32_t part, price, kind;
  } const arts[] = {
      {3, 400, 1},   // 0: part 3
      {1, 500, 1},   // 1: part 1
      {1, 300, 5},   // 2: part 1, kind 5
      {1, 0, 1},     // 3: price 0, never listed
      {10, 200, 1},  // 4: the all page's own id
      {11, 200, 1},  // 5: outside the pages
      {1, 200, 0},   // 6: not a shop kind
  };
  GalleryArtParamBuilder b;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(arts)); ++i) {
    GalleryArtRow row;
    row.name = "ART_" + std::to_string(i);
    row.tableValue = arts[i].part;
    row.info = ShopInfo(i, arts[i].price, arts[i].kind);
    b.Add(row);
  }
  Load(GetGalleryParam(), b);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(arts)); ++i)
    save->collection.GetGalleryArtEntry(i)->state = 0x20001u;  // new in the shop

  kxGalleryShopSelectArt list;
  EXPECT_EQ(list.Build(), 0);
  list.Sort(0);
  ASSERT_EQ(list.GetPageCount(), 3);
  const struct {
    int32_t pageId;
    const char* title;
    std::vector<int32_t> arts;
  } want[] = {{10, "ALL", {1, 2, 0}}, {1, "PART 1", {1, 2}}, {3, "PART 3", {0}}};
  for (int32_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(want[p].title);
    EXPECT_EQ(list.GetPageId(p), want[p].pageId);
    EXPECT_EQ(Title(list, p), want[p].title);
    ASSERT_EQ(list.GetItemCount(p), static_cast<int32_t>(want[p].arts.size()));
    for (int32_t k = 0; k < list.GetItemCount(p); ++k) {
      EXPECT_EQ(list.GetItem(p, k)->b, want[p].arts[k]);
      EXPECT_EQ(list.GetItem(p, k)->order, k);
    }
  }
  EXPECT_EQ(list.GetPrice(0, 0), 500);
  EXPECT_TRUE(list.IsNew(0, 0));
  EXPECT_TRUE(IsAnyShopArtNew());

  // Buying marks the art owned (the route bit stays); seeing clears the
  // shop's new mark.
  list.SetBought(0, 0, true);
  EXPECT_TRUE(list.IsBought(0, 0));
  EXPECT_EQ(save->collection.GetGalleryArtEntry(1)->state & 0x60u, 0x20u);
  list.SetNew(1, 1, false);
  EXPECT_FALSE(list.IsNew(0, 1)) << "the same art on the all page";

  // Missing items answer 0 and change nothing.
  for (const auto& [page, item] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) {
    std::string text = "kept";
    EXPECT_EQ(list.GetItem(page, item), nullptr);
    EXPECT_EQ(list.GetPrice(page, item), 0);
    EXPECT_FALSE(list.IsBought(page, item) || list.IsNew(page, item) || list.IsLocked(page, item));
    EXPECT_FALSE(list.GetName(page, item, &text));
    list.SetBought(page, item, true);
  }
  EXPECT_EQ(list.GetItemCount(5), 0);
  EXPECT_FALSE(IsArtOwned(0));
}

TEST_F(GalleryShopLists, MusicOfPageZeroWithTheDummyCodeGoesToTheOtherPage) {
  ScopedSaveRecord save;
  SoundTestParamBuilder b;
  const struct {
    const char* code;
    int32_t part, price, rule;
    uint32_t word;
  } tracks[] = {
      {"dmy01", 0, 100, 0, 0x20000u},   // 0: page 9
      {"3gal01", 0, 100, 0, 0x20000u},  // 1: page 0
      {"3gal01", 1, 100, 1, 0x20000u},  // 2: hidden until revealed
      {"3gal01", 1, 100, 1, 0x20002u},  // 3: revealed, listed
      {"3gal01", 1, 0, 0, 0x20002u},    // 4: price 0
  };
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(tracks)); ++i) {
    SoundTestRow row;
    row.name = "M" + std::to_string(i);
    row.tableValue = tracks[i].part;
    row.info = ShopInfo(i, tracks[i].price, 1, tracks[i].code);
    row.info.shopValueA = tracks[i].rule;
    b.Add(row);
  }
  Load(GetSoundTestParam(), b);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(tracks)); ++i)
    save->collection.GetMusicEntry(i)->state = tracks[i].word;

  kxGalleryShopSelectBgm list;
  list.Build();
  list.Sort(0);
  ASSERT_EQ(list.GetPageCount(), 4);
  const int32_t wantIds[] = {10, 1, 0, 9};
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(list.GetPageId(p), wantIds[p]);
  EXPECT_EQ(Title(list, 3), "OTHER");
  ASSERT_EQ(list.GetItemCount(3), 1);
  EXPECT_EQ(list.GetItem(3, 0)->b, 0);
  ASSERT_EQ(list.GetItemCount(1), 1);
  EXPECT_EQ(list.GetItem(1, 0)->b, 3);
  std::string file = "x", node = "y";
  EXPECT_FALSE(list.GetThumbnail(0, 0, &file, &node)) << "music has no thumbnail";
  EXPECT_TRUE(file.empty() && node.empty());

  // The writes clear 0x63 and set their bit; other bits stay.
  uint32_t* word = &save->collection.GetMusicEntry(3)->state;
  const struct {
    bool bought;
    bool value;
    uint32_t before, after;
  } writes[] = {
      {true, true, 0x20043u, 0x20020u},
      {true, false, 0x20060u, 0x20002u},
      {false, true, 0x20022u, 0x20001u},
      {false, false, 0x20001u, 0x20002u},
  };
  for (const auto& w : writes) {
    *word = w.before;
    if (w.bought)
      list.SetBought(1, 0, w.value);
    else
      list.SetNew(1, 0, w.value);
    EXPECT_EQ(*word, w.after) << std::hex << w.before;
  }
}

TEST_F(GalleryShopLists, AVoiceSetSellsAtTheSumOfItsEntriesAndFollowsEveryEntry) {
  ScopedSaveRecord save;
  SoundTestParamBuilder b;
  const int32_t prices[] = {100, 200, 300};
  for (int32_t i = 0; i < 3; ++i) {
    SoundTestRow row;
    row.name = "V" + std::to_string(i);
    row.list = 1;
    row.info = ShopInfo(i, prices[i]);
    b.Add(row);
  }
  Load(GetSoundTestParam(), b);
  // Both characters unlocked; only the first has voices.
  save->collection.charas[0].state = 0x20040u;
  save->collection.charas[1].state = 0x20040u;
  ASSERT_EQ(CollectUnlockedCharacters(), (std::vector<int32_t>{3, 4}));
  uint32_t* words[3];
  for (int32_t i = 0; i < 3; ++i) {
    words[i] = &save->collection.GetSoundItemEntry(i)->state;
    *words[i] = 0x20002u;
  }

  kxGalleryShopSelectVoice list;
  list.Build();
  list.Sort(0);
  ASSERT_EQ(list.GetPageCount(), 1);
  ASSERT_EQ(list.GetItemCount(0), 1) << "character 4 has no voices";
  EXPECT_EQ(list.GetItem(0, 0)->a, 3);
  EXPECT_EQ(Title(list, 0), "ALL");
  EXPECT_EQ(list.GetPrice(0, 0), 600);
  std::string name, description;
  EXPECT_TRUE(list.GetName(0, 0, &name));
  EXPECT_TRUE(list.GetDescription(0, 0, &description));
  EXPECT_EQ(name, "Voices of Galen");
  EXPECT_EQ(description, "Every line of Galen");
  EXPECT_FALSE(list.IsNew(0, 0));
  EXPECT_FALSE(IsAnyShopVoiceNew());

  *words[1] = 0x20001u;
  EXPECT_TRUE(list.IsNew(0, 0)) << "one new entry";
  EXPECT_TRUE(IsAnyShopVoiceNew());
  list.SetBought(0, 0, true);
  for (uint32_t* w : words) EXPECT_EQ(*w, 0x20020u);
  EXPECT_TRUE(list.IsBought(0, 0));
  *words[2] = 0x20002u;
  EXPECT_FALSE(list.IsBought(0, 0)) << "one entry not owned";

  // No unlocked character with voices: no page at all.
  save->collection.charas[0].state = 0x20000u;
  kxGalleryShopSelectVoice none;
  none.Build();
  EXPECT_EQ(none.GetPageCount(), 0);
}

}  // namespace
