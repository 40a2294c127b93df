// The gallery's tables: the dictionary, the art with its state tests, the
// character viewer's groups and display names, the sound test's lists; and
// their bounded reading of cut chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "database/kxplayerparam.h"
#include "galleryparambuilder.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "std/zokxstring.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

namespace {

using testsupport::CharViewerParamBuilder;
using testsupport::CharViewerRow;
using testsupport::DictionaryParamBuilder;
using testsupport::DictionaryRow;
using testsupport::GalleryArtParamBuilder;
using testsupport::GalleryArtRow;
using testsupport::ParamPayloadShape;
using testsupport::SoundTestParamBuilder;
using testsupport::SoundTestRow;

// Two characters with collection slots 0 and 1, installed as the game's
// character table while it lives.
class GalleryRoster : public kxPlayerParam {
 public:
  GalleryRoster() : previous_(kxGame::Get().owned.playerParam) {
    Add(3, "3gal01", 0);
    Add(4, "4gal01", 1);
    kxGame::Get().owned.playerParam = this;
  }
  ~GalleryRoster() override { kxGame::Get().owned.playerParam = previous_; }
  GalleryRoster(const GalleryRoster&) = delete;
  GalleryRoster& operator=(const GalleryRoster&) = delete;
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

testsupport::UnlockItemRow GalleryInfo(int32_t id, int32_t kind = 0, const char* code = "3gal01") {
  testsupport::UnlockItemRow info;
  info.code = code;
  info.id = id;
  info.kind = kind;
  return info;
}

// The four tables for a case (made when the game has none, then emptied
// and destroyed again), the roster, a message table and the save rows the
// tables publish.
class GalleryParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    made_ = GetDictionaryParam() == nullptr;
    kxDictionaryParam::Create()->Clear();
    kxGalleryParam::Create()->Clear();
    CreateCharViewerParam()->Clear();
    kxSoundTestParam::Create()->Clear();
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"gallery_model_name", "<string 1 /> / <string 2 />"},
                                                          {"cmn_costume_03", "Third"},
                                                          {"c_name_3gal01", "Galen"},
                                                          {"c_name_4gal01", "Ione"},
                                                          {"own_costume", "Festival"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    messagePayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageGallery"), "messageGallery", -1, messagePayload_.data(),
                              static_cast<uint32_t>(messagePayload_.size()));
    savedMessages_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
  }
  void TearDown() override {
    kxFramework::Get().messages = savedMessages_;
    GetDictionaryParam()->Clear();
    GetGalleryParam()->Clear();
    GetCharViewerParam()->Clear();
    GetSoundTestParam()->Clear();
    if (made_) {
      kxDictionaryParam::Destroy();
      kxGalleryParam::Destroy();
      DestroyCharViewerParam();
      kxSoundTestParam::Destroy();
    }
    GetSaveContentTables().Clear();
  }
  template <class Table, class Builder>
  void Load(Table* table, const Builder& b, const ParamPayloadShape& shape = {}) {
    payloads_.push_back(b.Build(shape));
    table->LoadPayload(payloads_.back().data(), payloads_.back().size());
  }

  GalleryRoster roster_;
  kxMessageManager messages_;
  kxMessageManager* savedMessages_ = nullptr;
  std::vector<uint8_t> messagePayload_;
  std::vector<std::vector<uint8_t>> payloads_;
  bool made_ = false;
};

DictionaryRow DictionaryEntry(const char* name, const char* group, int32_t id, int32_t category) {
  DictionaryRow row;
  row.name = name;
  row.group = group;
  row.titleTextId = std::string("title_") + name;
  if (category >= 0) row.categories[category] = 1;
  row.info = GalleryInfo(id);
  return row;
}

TEST_F(GalleryParamTest, DictionaryEntriesAreFoundByNameIndexItemAndGroup) {
  kxDictionaryParam* table = GetDictionaryParam();
  // An empty table: every look-up null, no group.
  Load(table, DictionaryParamBuilder{}, {0, static_cast<size_t>(-1)});
  EXPECT_EQ(table->GetCount(), 0);
  EXPECT_EQ(table->GetByIndex(0), nullptr);
  EXPECT_EQ(table->FindByName("A"), nullptr);
  std::vector<const kxDictionaryEntry*> out = {nullptr};
  table->CollectByGroup(&out, "G");
  EXPECT_TRUE(out.empty());

  DictionaryParamBuilder b;
  b.Add(DictionaryEntry("A", "G", 7, 0))
      .Add(DictionaryEntry("B", "H", 7, -1))
      .Add(DictionaryEntry("A", "G", 9, 2))
      .Add(DictionaryEntry("C", "G", 8, 1));
  DictionaryRow unnamed = DictionaryEntry("", "G", 10, 0);
  unnamed.name.clear();
  b.Add(unnamed);
  Load(table, b);
  // The repeated name is stored once and listed at both of its records;
  // the unnamed record is skipped.
  ASSERT_EQ(table->GetCount(), 4);
  EXPECT_EQ(table->GetByIndex(0), table->GetByIndex(2));
  EXPECT_EQ(table->GetByIndex(2)->unlock.id, 7) << "the first record's entry";
  EXPECT_EQ(table->GetByIndex(4), nullptr);
  EXPECT_EQ(table->GetByIndex(-1), nullptr);
  // No category, still found.
  ASSERT_NE(table->FindByName("B"), nullptr);
  for (int32_t flag : table->FindByName("B")->categories) EXPECT_EQ(flag, 0);
  EXPECT_STREQ(table->GetTitleTextId("C"), "title_C");
  EXPECT_EQ(table->GetTitleTextId("D"), nullptr);
  EXPECT_EQ(table->FindByItemIndex(7)->name, "A") << "the first entry of an item index";
  EXPECT_EQ(table->FindByItemIndex(9)->name, "A");
  EXPECT_EQ(table->FindByItemIndex(10), nullptr);
  table->CollectByGroup(&out, "G");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->name, "A");
  EXPECT_EQ(out[1]->name, "A");
  EXPECT_EQ(out[2]->name, "C");
  table->CollectByGroup(&out, nullptr);
  EXPECT_TRUE(out.empty());
  // The save record's rows: each stored entry once, with its group key.
  const kxSaveContentTable& rows = GetSaveContentTables().dictionary;
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_EQ(rows.FindByName("C")->group, NameCrc32String("G"));
  EXPECT_EQ(rows.FindBySaveIndex(8)->name, "C");
  // A payload without records leaves the table as it was.
  std::vector<uint8_t> none(16, 0);
  table->LoadPayload(none.data(), none.size());
  EXPECT_EQ(table->GetCount(), 4);
}

TEST_F(GalleryParamTest, ArtTestsAndChangesFollowTheArtsSaveWord) {
  ScopedSaveRecord save;
  GalleryArtParamBuilder b;
  for (int32_t k = 0; k < 4; ++k) {
    GalleryArtRow row;
    row.name = "ART_" + std::to_string(k);
    row.info = GalleryInfo(k, k == 3 ? 6 : 0);
    b.Add(row);
  }
  GalleryArtRow outside;
  outside.name = "ART_OUTSIDE";
  outside.info = GalleryInfo(300);
  b.Add(outside);
  Load(GetGalleryParam(), b);
  ASSERT_EQ(GetGalleryParam()->GetCount(), 5);
  uint32_t* w[4];
  for (int32_t k = 0; k < 4; ++k) w[k] = &save->collection.GetGalleryArtEntry(k)->state;

  struct Case {
    const char* name;
    uint32_t word;
    bool owned, isNew, inShop, newInShop, listed;
  } const cases[] = {
      {"untouched", 0x20000u, false, false, false, false, false},
      {"in the shop, no route", 0x1u, false, false, true, true, true},
      {"seen in the shop", 0x20002u, false, false, true, false, true},
      {"owned and new", 0x20020u, true, true, false, false, true},
      {"owned and seen", 0x10040u, true, false, false, false, true},
      {"owned, no route bit", 0x40u, false, false, false, false, false},
      {"owned and withdrawn (0x400)", 0x20420u, false, false, false, false, false},
      {"in the shop and withdrawn (0x800)", 0x20801u, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *w[0] = c.word;
    EXPECT_EQ(IsArtOwned(0), c.owned);
    EXPECT_EQ(IsArtNew(0), c.isNew);
    EXPECT_EQ(IsArtInShop(0), c.inShop);
    EXPECT_EQ(IsArtNewInShop(0), c.newInShop);
    EXPECT_EQ(IsArtListed(0), c.listed);
    EXPECT_FALSE(IsArtKind6(0));
  }
  // Kind 6 is listed even untouched, and only while available.
  EXPECT_TRUE(IsArtKind6(3));
  EXPECT_TRUE(IsArtListed(3));
  EXPECT_FALSE(IsArtKind6(-1));

  // A shop art without a route bit stays unowned after the grant.
  *w[0] = 0x1u;
  GrantArt(0);
  EXPECT_EQ(*w[0], 0x20u);
  EXPECT_FALSE(IsArtOwned(0));
  // Granting an owned art changes nothing; seeing always clears 0x63.
  *w[1] = 0x20040u;
  GrantArt(1);
  EXPECT_EQ(*w[1], 0x20040u);
  *w[1] = 0x20023u;
  MarkArtSeen(1);
  EXPECT_EQ(*w[1], 0x20040u);
  MarkArtSeenInShop(1);
  EXPECT_EQ(*w[1], 0x20002u);
  // Any art new; then every art seen.
  for (uint32_t* word : w) *word = 0x20000u;
  EXPECT_FALSE(IsArtNew(-1));
  *w[2] = 0x20020u;
  EXPECT_TRUE(IsArtNew(-1));
  MarkArtSeen(-1);
  for (uint32_t* word : w) EXPECT_EQ(*word, 0x20040u);
  EXPECT_FALSE(IsArtNew(-1));
  EXPECT_TRUE(IsArtOwned(-1));
  // The art whose save index lies past the table: every test fails and no
  // change writes a byte of the record.
  std::vector<uint8_t> before(sizeof(kxSaveData));
  std::memcpy(before.data(), &save.Get(), before.size());
  EXPECT_FALSE(IsArtOwned(4) || IsArtNew(4) || IsArtInShop(4) || IsArtNewInShop(4) || IsArtListed(4) || IsArtKind6(4));
  GrantArt(4);
  MarkArtSeen(4);
  MarkArtSeenInShop(4);
  EXPECT_EQ(std::memcmp(before.data(), &save.Get(), before.size()), 0);
  EXPECT_EQ(FindGalleryArt("ART_2"), GetGalleryArt(2));
  EXPECT_EQ(GetGalleryParam()->FindByItemIndex(300)->name, "ART_OUTSIDE");
}

CharViewerRow ViewerRow(const std::string& name, uint32_t key, const char* code = "3gal01") {
  CharViewerRow row;
  row.name = name;
  row.groupKey = key;
  row.info = GalleryInfo(0, 0, code);
  return row;
}

TEST(CharViewerSplitList, PiecesOfACommaList) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } const cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,,b,", {"a", "", "b"}},
      {",", {""}},
      {"a,b", {"a", "b"}},
      // The piece the 256th character cuts is dropped.
      {std::string(250, 'x') + ",yyyyyyyyyy", {std::string(250, 'x')}},
      {std::string(255, 'x') + ",", {std::string(255, 'x')}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitList(c.text.c_str()), c.pieces) << c.text.size() << " " << c.text;
  EXPECT_TRUE(SplitList(nullptr).empty());
}

TEST_F(GalleryParamTest, ViewerRowsFormGroupsOfConsecutiveKeysAndNameTheirModels) {
  kxCharViewerParam* table = GetCharViewerParam();
  CharViewerRow a = ViewerRow("A", 5), b = ViewerRow("B", 5, "4gal01"), c = ViewerRow("C", 7, "4gal01"),
                d = ViewerRow("D", 5);
  a.viewPairKeys = "k1,k2,k3";
  a.viewPairValues = "v1,v2";
  a.lists[0] = "x,,y,";
  a.costumeIndex = 2;
  b.costumeIndex = 2;
  b.info.nameText = "own_costume";
  c.nameTextId = "own_costume";
  d.costumeIndex = 9;
  Load(table, CharViewerParamBuilder{}.Add(a).Add(b).Add(c).Add(d));
  ASSERT_EQ(table->GetGroupCount(), 3);
  EXPECT_EQ(table->GetVariantCount(0), 2);
  EXPECT_EQ(table->GetVariantCount(1), 1);
  EXPECT_EQ(table->GetVariantCount(2), 1);
  EXPECT_EQ(table->GetVariantCount(3), 0);
  // The group takes its first row's character: "B" (code of 4) is 3's.
  EXPECT_EQ(table->Find(0, 1)->name, "B");
  EXPECT_EQ(table->Find(0, 1)->charaId, 3);
  EXPECT_EQ(table->Find(1, 0)->charaId, 4);
  EXPECT_EQ(table->Find(2, 0)->charaId, 3);
  EXPECT_EQ(table->GetGroupOfChara(3), 0);
  EXPECT_EQ(table->GetGroupOfChara(4), 1);
  EXPECT_EQ(table->GetGroupOfChara(5), -1);
  EXPECT_EQ(table->FindByChara(3, 1)->name, "B") << "a character's first group";
  EXPECT_EQ(table->FindByChara(4, 0)->name, "C");
  const std::vector<std::pair<std::string, std::string>> pairs = {{"k1", "v1"}, {"k2", "v2"}};
  EXPECT_EQ(table->Find(0, 0)->viewPairs, pairs);
  EXPECT_EQ(table->Find(0, 0)->viewList1, (std::vector<std::string>{"x", "", "y"}));
  // Display names: the row's character's name and costume index 2's text;
  // the costume's own text; the entry's own name without a costume; none.
  struct NameCase {
    int32_t group, variant;
    const char* text;
    int32_t result;
  } const names[] = {
      {0, 0, "Galen / Third", 1}, {0, 1, "Ione / Festival", 1}, {1, 0, "Festival", 1},
      {2, 0, "Galen", 1},         {5, 0, "dummy", 0},
  };
  for (const NameCase& n : names) {
    zokxString out = "before";
    EXPECT_EQ(GetCharViewerDisplayName(n.group, n.variant, out), n.result) << n.group << "/" << n.variant;
    EXPECT_EQ(out, n.text) << n.group << "/" << n.variant;
  }
  zokxString byName;
  EXPECT_EQ(GetCharViewerDisplayNameByName("C", byName), 1);
  EXPECT_EQ(byName, "Festival");
  // The selection.
  EXPECT_EQ(GetCurrentCharViewerEntry(), nullptr);
  table->SetSelection(1, 0);
  EXPECT_EQ(GetCurrentCharViewerEntry()->name, "C");
  table->SetSelection(-1, 0);
  EXPECT_EQ(GetCurrentCharViewerEntry(), nullptr);
}

TEST_F(GalleryParamTest, AViewerVariantBehindACardFollowsTheCardsOwnership) {
  ScopedSaveRecord save;
  kxCustomCardParam* cards = kxCustomCardParam::Create();
  cards->Clear();
  testsupport::CustomCardRow card;
  card.name = "CARD_FESTIVAL";
  card.kind = 2;
  card.variation = "B";
  card.info = GalleryInfo(40);
  const std::vector<uint8_t> cardPayload = testsupport::CustomCardParamBuilder{}.Add(card).Build();
  cards->LoadPayload(cardPayload.data(), cardPayload.size());
  CharViewerRow base = ViewerRow("BASE", 1), festival = ViewerRow("FESTIVAL", 1), shop = ViewerRow("SHOP", 1);
  festival.requiredCardName = "CARD_FESTIVAL";
  shop.requiredCardName = "CARD_FESTIVAL_SHOP";
  shop.info.kind = 3;
  Load(GetCharViewerParam(), CharViewerParamBuilder{}.Add(base).Add(festival).Add(shop));
  EXPECT_EQ(GetCharViewerParam()->FindByCardName(3, "FESTIVAL")->name, "FESTIVAL");
  EXPECT_EQ(GetCharViewerParam()->FindByCardName(3, "NONE"), nullptr);
  EXPECT_EQ(IsCharViewerVariantAvailable(0, 0), 1);
  EXPECT_EQ(IsCharViewerVariantAvailable(0, 1), 0);
  save->GetCardRecord(40)->state = 0x20040u;
  EXPECT_EQ(IsCharViewerVariantAvailable(0, 1), 1);
  EXPECT_EQ(IsCharViewerVariantAvailable(0, 7), 0);

  // The card's ownership brought into the variants naming it.
  struct Case {
    const char* name;
    uint32_t before;
    bool cardOwned;
    uint32_t festivalAfter;
  } const cases[] = {
      {"owned variant, card lost: withheld", 0x20040u, false, 0x20440u},
      {"owned variant, card kept", 0x20040u, true, 0x20040u},
      {"withheld, card owned again", 0x20440u, true, 0x20040u},
      {"withheld, card still lost", 0x20C40u, false, 0x20C40u},
      {"untouched, card owned: listed new (kind 0)", 0x20000u, true, 0x20001u},
      {"untouched, card not owned", 0x20000u, false, 0x20000u},
      {"in the shop, card lost: not owned, kept", 0x20002u, false, 0x20002u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSaveItemEntry* festivalWord = GetCharViewerSaveItem(0, 1);
    kxSaveItemEntry* shopWord = GetCharViewerSaveItemByName("SHOP");
    ASSERT_NE(festivalWord, nullptr);
    ASSERT_NE(shopWord, nullptr);
    festivalWord->state = c.before;
    shopWord->state = 0x20000u;
    save->GetCardRecord(40)->state = c.cardOwned ? 0x20040u : 0x20000u;
    UpdateCharViewerSaveItems(3, "FESTIVAL", &save.Get(), 40, &save.Get());
    EXPECT_EQ(festivalWord->state, c.festivalAfter);
    // The second variant's card name contains the text too; its unlock
    // kind 3 makes it owned and new.
    EXPECT_EQ(shopWord->state, c.cardOwned ? 0x20020u : 0x20000u);
  }
  // A new model counts only while the character is owned and the variant
  // available.
  save->GetCardRecord(40)->state = 0x20000u;
  GetCharViewerSaveItem(0, 0)->state = 0x20000u;
  GetCharViewerSaveItem(0, 1)->state = 0x20020u;
  GetCharViewerSaveItem(0, 2)->state = 0x20000u;
  save->collection.charas[0].state = 0x20040u;
  EXPECT_EQ(AnyNewCharViewerModel(), 0) << "the new variant's card is not owned";
  save->GetCardRecord(40)->state = 0x20040u;
  EXPECT_EQ(AnyNewCharViewerModel(), 1);
  EXPECT_EQ(IsCharViewerModelNew(0, 1), 1);
  save->collection.charas[0].state = 0x20000u;
  EXPECT_EQ(AnyNewCharViewerModel(), 0) << "the character is not owned";
  cards->Clear();
  kxCustomCardParam::Destroy();
}

SoundTestRow SoundRow(const char* name, int32_t list, int32_t id, const char* code = "3gal01") {
  SoundTestRow row;
  row.name = name;
  row.list = list;
  row.info = GalleryInfo(id, 0, code);
  return row;
}

TEST_F(GalleryParamTest, SoundTestListsAndVoiceMaps) {
  kxSoundTestParam* table = GetSoundTestParam();
  SoundTestRow repeated = SoundRow("M0", 0, 5);
  repeated.repeat = 1;
  SoundTestRow twice = SoundRow("M2", 2, 6);
  twice.repeat = 2;
  Load(table, SoundTestParamBuilder{}
                  .Add(repeated)
                  .Add(SoundRow("V0", 1, 11))
                  .Add(twice)
                  .Add(SoundRow("V1", 1, 11))
                  .Add(SoundRow("BOTH", 1, 12, "9zzz01"))
                  .Add(SoundRow("BOTH", 7, 13, "4gal01")));
  // List values 0, 2 and 7 are music.
  ASSERT_EQ(table->GetMusicCount(), 3);
  EXPECT_EQ(table->GetVoiceCount(), 3);
  EXPECT_TRUE(table->GetMusic(0)->repeat);
  EXPECT_FALSE(table->GetMusic(1)->repeat) << "only 1 repeats";
  EXPECT_EQ(table->GetMusicItemIndex(1), 6);
  EXPECT_EQ(table->GetMusicItemIndex(3), -1);
  EXPECT_EQ(table->FindMusicByItemIndex(13)->name, "BOTH");
  EXPECT_EQ(table->FindMusicByCharaId(4)->name, "BOTH");
  EXPECT_EQ(table->FindMusicByName("M2")->unlock.id, 6);
  EXPECT_EQ(table->FindMusicByName("M"), nullptr);
  // Two voices of one code share one list in record order.
  const kxSoundTestParam::VoiceList* voices = table->GetVoicesOfCharacter("3gal01");
  ASSERT_NE(voices, nullptr);
  ASSERT_EQ(voices->size(), 2u);
  EXPECT_EQ((*voices)[0]->name, "V0");
  EXPECT_EQ((*voices)[1]->name, "V1");
  EXPECT_EQ(table->GetVoicesOfCharaId(3), voices);
  // An unknown code is character 0.
  ASSERT_NE(table->GetVoicesOfCharaId(0), nullptr);
  EXPECT_EQ((*table->GetVoicesOfCharaId(0))[0]->name, "BOTH");
  EXPECT_EQ(table->GetVoicesOfCharacter("nope"), nullptr);
  // The first voice of an item index.
  EXPECT_EQ(table->FindVoiceByItemIndex(11)->name, "V0");
  EXPECT_EQ(table->FindVoiceByItemIndex(99), nullptr);
  // A name of a voice and of a track finds the voice.
  ASSERT_NE(FindSoundTestEntry("BOTH"), nullptr);
  EXPECT_EQ(FindSoundTestEntry("BOTH")->unlock.id, 12);
  EXPECT_EQ(FindSoundTestEntry("M0")->unlock.id, 5);
  EXPECT_EQ(FindSoundTestEntry("none"), nullptr);
  // The save record's music and voice rows.
  EXPECT_EQ(GetSaveContentTables().music.rows.size(), 3u);
  EXPECT_EQ(GetSaveContentTables().soundItems.rows.size(), 3u);
}

// A chunk cut inside a record, or declaring more records than it holds,
// gives only its whole records; texts pointing outside read empty.
TEST_F(GalleryParamTest, CutChunksLoadOnlyTheirWholeRecords) {
  DictionaryParamBuilder dictionary;
  GalleryArtParamBuilder art;
  CharViewerParamBuilder viewer;
  SoundTestParamBuilder sound;
  for (int32_t k = 0; k < 3; ++k) {
    const std::string name = "N" + std::to_string(k);
    dictionary.Add(DictionaryEntry(name.c_str(), "G", k, 0));
    GalleryArtRow a;
    a.name = name;
    a.info = GalleryInfo(k);
    art.Add(a);
    viewer.Add(ViewerRow(name, static_cast<uint32_t>(k)));
    sound.Add(SoundRow(name.c_str(), 0, k));
  }
  struct Case {
    const char* name;
    size_t recordSize;
    int64_t declared;
    int32_t cutRecords;  // the payload ends inside record `cutRecords`
    int32_t expected;
  } const cases[] = {
      {"declared 1,000, all three written", 0, 1000, -1, 3},
      {"cut inside the second record", 0, -1, 1, 1},
      {"cut inside the first record", 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = [&](size_t size) {
      ParamPayloadShape s;
      s.declaredCount = c.declared;
      if (c.cutRecords >= 0) s.cutTo = 16 + size * static_cast<size_t>(c.cutRecords) + size / 2;
      return s;
    };
    GetDictionaryParam()->Clear();
    Load(GetDictionaryParam(), dictionary, shape(kxDictionaryParam::kRecordSize));
    EXPECT_EQ(GetDictionaryParam()->GetCount(), c.expected) << "dictionary";
    GetGalleryParam()->Clear();
    Load(GetGalleryParam(), art, shape(kxGalleryParam::kRecordSize));
    EXPECT_EQ(GetGalleryParam()->GetCount(), c.expected) << "art";
    GetCharViewerParam()->Clear();
    Load(GetCharViewerParam(), viewer, shape(kxCharViewerParam::kRowSize));
    EXPECT_EQ(GetCharViewerParam()->GetGroupCount(), c.expected) << "viewer";
    GetSoundTestParam()->Clear();
    Load(GetSoundTestParam(), sound, shape(kxSoundTestParam::kRecordSize));
    EXPECT_EQ(GetSoundTestParam()->GetMusicCount(), c.expected) << "sound test";
    // The texts of the records kept lie after every record: cut away, they
    // read empty.
    if (c.expected > 0 && c.cutRecords >= 0) {
      EXPECT_EQ(GetSoundTestParam()->GetMusic(0)->name, "");
    }
  }
}

}  // namespace
