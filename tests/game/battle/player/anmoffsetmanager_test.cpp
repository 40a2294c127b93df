// The battle's store of pairwise animation offsets: one read per pair, the
// partner's second form under the plain pair, and records that cannot be
// read from their chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "anmoffsetbuilder.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "characterdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::AnmOffsetBuilder;
using testsupport::AnmOffsetRecordSpec;
using testsupport::TgbinLoadSystem;

// The record of an animation name among a pair's records (chunk order is
// the document's), null when none.
const kxAnmOffsetRecord* Named(const kxAnmOffsetRecord* records, int32_t count, const char* name) {
  for (int32_t i = 0; records != nullptr && i < count; ++i)
    if (std::strcmp(records[i].name, name) == 0) return &records[i];
  return nullptr;
}

class AnmOffsetStore : public ::testing::Test {
 protected:
  void SetUp() override { store_ = kxPlayerAnmOffsetManager::CreateInstance(); }
  void TearDown() override { kxPlayerAnmOffsetManager::DestroyInstance(); }
  void Put(const AnmOffsetBuilder& b) {
    ASSERT_TRUE(sys_.Write(b.Path(), b.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
  }
  TgbinLoadSystem sys_;
  kxPlayerAnmOffsetManager* store_ = nullptr;
};

TEST_F(AnmOffsetStore, APairIsReadOnceAndTheSecondFormComesInUnderThePlainPair) {
  Put(AnmOffsetBuilder("1own")
          .Add({"throw_2abc", "1own_throw", "2abc", {{0, {1, 2, 3}, {4, 5, 6}}, {5, {7, 8, 9}, {0, 0, 0}}}})
          .Add({"grab_2abcd", "1own_grab", "2abcd", {}})
          .Add({"throw_3xyz", "1own_throw", "3xyz", {{0, {1, 1, 1}, {1, 1, 1}}}}));
  EXPECT_EQ(store_->GetRecordCount("1own", "2abc"), 0);
  EXPECT_EQ(store_->GetRecords("1own", "2abc"), nullptr);

  store_->Load("1own", "2abc");
  const kxAnmOffsetRecord* first = store_->GetRecords("1own", "2abc");
  ASSERT_EQ(store_->GetRecordCount("1own", "2abc"), 2);
  const kxAnmOffsetRecord* thrown = Named(first, 2, "1own_throw");
  ASSERT_NE(thrown, nullptr);
  ASSERT_EQ(thrown->keyCount, 2);
  EXPECT_EQ(thrown->keys[1].frame, 5);
  EXPECT_EQ(thrown->keys[1].first[2], 9.0f);
  EXPECT_EQ(thrown->keys[0].second[0], 4.0f);
  // The second form's record: marker "d" in the partner code, no keys.
  const kxAnmOffsetRecord* grab = Named(first, 2, "1own_grab");
  ASSERT_NE(grab, nullptr);
  EXPECT_STREQ(grab->partnerCode, "2abcd");
  EXPECT_EQ(grab->keyCount, 0);
  EXPECT_EQ(grab->keys, nullptr);

  // A second load keeps the one entry and its records where they are.
  store_->Load("1own", "2abc");
  EXPECT_EQ(store_->GetEntryCount(), 1);
  EXPECT_EQ(store_->GetRecords("1own", "2abc"), first);
  // Codes compare exactly.
  EXPECT_EQ(store_->GetRecordCount("1OWN", "2abc"), 0);
}

TEST_F(AnmOffsetStore, WhatLeavesNoEntryIsTriedAgain) {
  // Not loaded yet, then loaded: the second call reads it.
  store_->Load("1late", "2abc");
  EXPECT_EQ(store_->GetEntryCount(), 0);
  Put(AnmOffsetBuilder("1late").Add({"a_2abc", "x", "2abc", {}}));
  store_->Load("1late", "2abc");
  EXPECT_EQ(store_->GetRecordCount("1late", "2abc"), 1);
  // No matching chunk: nothing.
  store_->Load("1late", "9zzz");
  EXPECT_EQ(store_->GetEntryCount(), 1);
}

TEST_F(AnmOffsetStore, RecordsThatCannotBeReadAreEmptyAndLongCodesMakeNoEntry) {
  const std::string name64(64, 'n');
  struct Row {
    const char* what;
    AnmOffsetRecordSpec spec;
    int32_t declared;  // -1: the keys' number
    int32_t truncate;
    bool readable;
  };
  const Row rows[] = {
      {"a count of 1000 in 108 bytes", {"a_2abc", "huge", "2abc", {{1, {1, 1, 1}, {1, 1, 1}}}}, 1000, 0, false},
      {"a payload shorter than its header", {"b_2abc", "short", "2abc", {}}, -1, 1, false},
      {"a key cut short", {"c_2abc", "cut", "2abc", {{1, {1, 1, 1}, {1, 1, 1}}}}, -1, 1, false},
      {"a negative count reads no keys", {"d_2abc", "negative", "2abc", {}}, -4, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    kxPlayerAnmOffsetManager::DestroyInstance();
    store_ = kxPlayerAnmOffsetManager::CreateInstance();
    AnmOffsetRecordSpec spec = row.spec;
    spec.declaredCount = row.declared;
    spec.truncate = row.truncate;
    const std::string owner = std::string("1b") + row.spec.chunkName[0];
    Put(AnmOffsetBuilder(owner).Add(spec));
    store_->Load(owner.c_str(), "2abc");
    ASSERT_EQ(store_->GetRecordCount(owner.c_str(), "2abc"), 1);
    const kxAnmOffsetRecord* r = store_->GetRecords(owner.c_str(), "2abc");
    EXPECT_STREQ(r->name, row.readable ? spec.anmName.c_str() : "");
    EXPECT_STREQ(r->partnerCode, row.readable ? "2abc" : "");
    EXPECT_EQ(r->keyCount, 0);
    EXPECT_EQ(r->keys, nullptr);
  }
  // Texts without a terminator end within their fields.
  Put(AnmOffsetBuilder("1bad").Add({"e_2abc", name64, "2abcdefgh", {}}));
  store_->Load("1bad", "2abc");
  const kxAnmOffsetRecord* r = store_->GetRecords("1bad", "2abc");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::strlen(r->name), 63u);
  EXPECT_STREQ(r->partnerCode, "2abcdef");

  // Codes of 8 or more characters do not fit the entry: no entry, no read.
  const int32_t entries = store_->GetEntryCount();
  store_->Load("1badcode", "2abc");
  store_->Load("1bad", "2abcdefg");
  EXPECT_EQ(store_->GetEntryCount(), entries);
}

// The fighters hand each other the records their files define for the
// other, those of the other's second form after them.
TEST_F(AnmOffsetStore, FightersAppendTheirPairsToTheOpponentsList) {
  testsupport::CharacterDataBuilder chars(sys_);
  testsupport::CharacterSpec a, b;
  a.id = 1;
  a.code = "1aaa";
  b.id = 2;
  b.code = "2bbb";
  ASSERT_TRUE(chars.Add(a).Add(b).Install());
  Put(AnmOffsetBuilder("1aaa")
          .Add({"x_2bbbd", "second", "2bbbd", {}})
          .Add({"y_2bbb_", "plain", "2bbb", {}})
          .Add({"z_3ccc", "other", "3ccc", {}}));
  kxPlayer own, other;
  own.SetCharaId(1);
  other.SetCharaId(2);
  own.ApplyAnmOffsetsTo(&other);
  other.ApplyAnmOffsetsTo(&own);  // 2bbb has no file
  // Both chunks match "*_2bbb*": they are the plain pair's records.
  ASSERT_EQ(other.GetAnmOffsetRecords().size(), 2u);
  const std::string names =
      std::string(other.GetAnmOffsetRecords()[0]->name) + "," + other.GetAnmOffsetRecords()[1]->name;
  EXPECT_TRUE(names == "second,plain" || names == "plain,second") << names;
  EXPECT_TRUE(own.GetAnmOffsetRecords().empty());
}

}  // namespace
