// Parsing container files from memory: layout, pages, scrambling, chunk
// loaders, and the refusal of truncated and inconsistent files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "effects/zokxchunklayerset.h"
#include "effects/zokxlayerset.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "tgbin/zokxbinarystream.h"

using testsupport::LayerSetPayload;
using testsupport::TgbinWriter;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class TgbinParserTest : public testsupport::TgbinParseFixture {
 protected:
  static const uint8_t* BinaryOf(zokxTgbinDocument* d, const char* name, uint32_t* size) {
    auto* c = static_cast<zokxChunkBinary*>(d->FindChunk(&zokxChunkTypeBinary, name));
    if (!c) return nullptr;
    *size = c->dataSize;
    return c->data;
  }
};

TEST_F(TgbinParserTest, PagesVersionsAndScramblingRoundTrip) {
  struct Case {
    const char* name;
    uint16_t version;
    bool scrambled;
  } cases[] = {
      {"v98 plain", 98, false}, {"v98 scrambled", 98, true}, {"v97 plain", 97, false}, {"v97 scrambled", 97, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w(c.version, c.scrambled);
    w.AddBinaryChunk("alpha", Bytes("first payload"));
    w.AddChunk("zokxChunkMystery", "skipped", Bytes("unknown type, skipped by size"));
    w.AddBinaryChunk("odd", Bytes("abcde"));  // not a multiple of four
    const uint32_t beta = w.AddBinaryChunk("beta", Bytes("page one"));
    const uint32_t extra = w.AddExtraReference("beta-alias", beta);
    w.EndPage();
    w.AddBinaryChunk("gamma", Bytes("second page"));
    w.AddBinaryChunk("empty", {});
    zokxTgbinDocument* d = Parse(w.Write());
    ASSERT_NE(d, nullptr);
    for (auto [name, text] : {std::pair{"alpha", "first payload"},
                              {"odd", "abcde"},
                              {"beta", "page one"},
                              {"gamma", "second page"},
                              {"empty", ""}}) {
      uint32_t size = 0;
      const uint8_t* data = BinaryOf(d, name, &size);
      ASSERT_NE(data, nullptr) << name;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), text) << name;
    }
    EXPECT_EQ(d->FindChunk(&zokxChunkTypeUnknown, "skipped"), nullptr);
    // Only the unknown-type and page entries carry no chunk, and nothing
    // stays pending.
    EXPECT_EQ(d->GetPendingCount(), 0u);
    ASSERT_EQ(d->GetAliasCount(), 1u);
    EXPECT_STREQ(d->GetAlias(extra)->GetName(), "beta-alias");
    EXPECT_EQ(d->GetAlias(extra)->GetChunk(), d->FindChunk(&zokxChunkTypeBinary, "beta"));
  }
}

// A file of a format version the parser has no layout for is refused whole,
// however well its structure would read: a newer writer's page records could
// carry anything, and a damaged header must not pass as current.
TEST_F(TgbinParserTest, AnUnreadFormatVersionIsRefused) {
  struct Case {
    const char* name;
    uint16_t version;
  } cases[] = {{"newer by one", 99}, {"low byte 0xff", 0xff}, {"zero", 0}, {"older", 96}, {"high byte set", 0x162}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w(c.version);
    w.AddBinaryChunk("alpha", Bytes("first payload"));
    EXPECT_EQ(Parse(w.Write()), nullptr);
  }
}

TEST_F(TgbinParserTest, LookupsByTypeNameAndPattern) {
  TgbinWriter w;
  for (const char* n : {"param_a", "param_b", "other"}) w.AddBinaryChunk(n, Bytes(n));
  w.AddReference("zokxChunkBinary", "elsewhere");  // pending: no chunk
  LayerSetPayload ls;
  ls.pool = std::string("set\0main\0PLAIN\0SEL_OPACITY\0a,b\0", 31);
  ls.layers = {{3, 4, 9, -5}, {200, 4, 9, 7}};
  ls.selectors = {{1, 4, 15, 27}};
  w.AddChunk("zokxChunkLayerSet", "layers", ls.Bytes());
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);

  zokxChunkList list;
  zokxTgbinDocument::FindChunksByPattern(d, &zokxChunkTypeBinary, "param_*", &list);
  EXPECT_EQ(list.Count(), 2u);
  list.Clear();
  zokxTgbinDocument::FindChunksByPattern(d, &zokxChunkTypeBinary, "*", &list);
  EXPECT_EQ(list.Count(), 3u);  // the pending reference has no chunk
  EXPECT_EQ(list.At(3), nullptr);
  list.Clear();
  zokxTgbinDocument::FindChunksByType(d, &zokxChunkTypeLayerSet, &list);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(d->GetPendingCount(), 1u);
  EXPECT_EQ(d->FindChunk(&zokxChunkTypeLayerSet, "param_a"), nullptr);  // type matters

  auto* set = static_cast<zokxChunkLayerSet*>(d->FindChunk(&zokxChunkTypeLayerSet, "layers"));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->maxLayerId, 200);
  EXPECT_STREQ(set->setString, "set");
  ASSERT_EQ(set->table.GetRowCount(), 2);
  EXPECT_EQ(set->table.GetRow(0).name, "main");
  EXPECT_EQ(set->table.GetRow(0).kind, "PLAIN");
  EXPECT_EQ(set->table.GetRow(0).key, -5);
  EXPECT_EQ(set->table.GetRow(0).flag, 1);
  ASSERT_EQ(set->table.GetRuleCount(), 1);
  EXPECT_EQ(set->table.GetRule(0).option, "a,b");
  auto* instance = static_cast<zokxLayerSet*>(set->CreateInstance(nullptr));
  ASSERT_NE(instance, nullptr);
  EXPECT_STREQ(instance->GetName(), "layers");
  // Kinds that are not registered ("PLAIN" here) give no layer.
  EXPECT_EQ(instance->GetLayerCount(), 0u);
  zokxDestroy(instance);
}

// Entries of one type, name and path: lookups answer with the first of them
// in map order; a different path is a different key.
TEST_F(TgbinParserTest, EntriesOfOneKeyAnswerWithTheFirst) {
  TgbinWriter w;
  w.AddBinaryChunk("twice", Bytes("first"));
  w.AddBinaryChunk("twice", Bytes("second"));
  w.AddChunk("zokxChunkBinary", "pathed", {0, 0, 0, 1, 'x'}, 0, "dir/a");
  w.AddChunk("zokxChunkBinary", "pathed", {0, 0, 0, 1, 'y'}, 0, "dir/b");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* c = static_cast<zokxChunkBinary*>(d->FindChunk(&zokxChunkTypeBinary, "twice"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(c->data), c->dataSize), "first");
  zokxChunkList list;
  zokxTgbinDocument::FindChunksByPattern(d, &zokxChunkTypeBinary, "*", &list);
  EXPECT_EQ(list.Count(), 3u);
  list.Clear();
  zokxTgbinDocument::FindChunksByName(d, &zokxChunkTypeBinary, zokxChunkKey::Make("pathed"), &list);
  EXPECT_EQ(list.Count(), 2u);
}

// One name on many paths, each (name, path) twice: the lookup keeps one
// entry per key, the first in map order.
TEST_F(TgbinParserTest, ANameOnManyPathsKeepsTheFirstEntryOfEachPath) {
  constexpr int kPaths = 40;
  TgbinWriter w;
  for (const char* payload : {"first", "second"})
    for (int p = 0; p < kPaths; ++p) {
      std::vector<uint8_t> bytes = {0, 0, 0, static_cast<uint8_t>(std::strlen(payload))};
      bytes.insert(bytes.end(), payload, payload + std::strlen(payload));
      w.AddChunk("zokxChunkBinary", "shared", bytes, 0, "dir/" + std::to_string(p));
    }
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxChunkList list;
  zokxTgbinDocument::FindChunksByName(d, &zokxChunkTypeBinary, zokxChunkKey::Make("shared"), &list);
  ASSERT_EQ(list.Count(), static_cast<uint32_t>(kPaths));
  for (uint32_t i = 0; i < list.Count(); ++i) {
    auto* c = static_cast<zokxChunkBinary*>(list.At(i));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c->data), c->dataSize), "first") << c->entry->GetPath();
  }
}

// A large file of one chunk type on one path: its chunks fill many blocks of
// the document's chunk memory, and its lookup is sorted by name alone; every
// chunk is found with its own payload, the first of a repeated name answers,
// and the names' keys are those of the name texts.
TEST_F(TgbinParserTest, ManyChunksOfOneTypeAndPathAreAllFound) {
  constexpr int kChunks = 5000;
  TgbinWriter w;
  for (int i = 0; i < kChunks; ++i) {
    const std::string name = "many_chunk_name_" + std::to_string(i * 7919 % kChunks);
    w.AddBinaryChunk(name, Bytes("payload " + name));
  }
  w.AddBinaryChunk("many_chunk_name_17", Bytes("repeated"));
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < kChunks; ++i) {
    const std::string name = "many_chunk_name_" + std::to_string(i);
    uint32_t size = 0;
    const uint8_t* data = BinaryOf(d, name.c_str(), &size);
    ASSERT_NE(data, nullptr) << name;
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(data), size), "payload " + name);
  }
  EXPECT_EQ(d->FindChunk(&zokxChunkTypeBinary, "many_chunk_name_"), nullptr);
  for (uint32_t i = 0; i < d->GetEntryCount(); ++i) {
    const zokxChunkMapEntry* e = d->GetEntry(i);
    if (e->GetType() != &zokxChunkTypeBinary) continue;
    ASSERT_EQ(e->GetNameKey().hash, zokxChunkKey::Make(e->GetName()).hash) << e->GetName();
    ASSERT_EQ(e->GetPathKey().hash, zokxChunkKey::Make(e->GetPath()).hash) << e->GetName();
    ASSERT_EQ(e->GetOwnChunk()->entry, e);
  }
}

TEST_F(TgbinParserTest, EndOfRecords) {
  TgbinWriter w;
  w.AddBinaryChunk("a", Bytes("x"));
  w.SetTerminator(false);
  std::vector<uint8_t> file = w.Write();
  // The end of the file right after a complete record ends the records.
  ASSERT_NE(Parse(file), nullptr);
  // Twelve zero bytes end them even when more data follows.
  file.resize(file.size() + 12, 0);
  file.insert(file.end(), 40, 0xAB);
  ASSERT_NE(Parse(file), nullptr);
}

TEST_F(TgbinParserTest, TruncatedAndCorruptFilesFail) {
  TgbinWriter w;
  w.AddBinaryChunk("a", Bytes("some payload bytes"));
  w.AddBinaryChunk("b", Bytes("more"));
  w.SetTerminator(false);
  const std::vector<uint8_t> good = w.Write();
  ASSERT_NE(Parse(good), nullptr);
  // Header 16, table header 52, then the string tables: cuts in each part.
  const size_t tablesEnd = 16 + 52 + std::string("zokxChunkBinary\0zokxChunkPage\0").size();
  for (size_t cut : {size_t(0), size_t(8), size_t(15), size_t(16), size_t(40), size_t(68), tablesEnd, good.size() - 45,
                     good.size() - 30, good.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Parse(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut))), nullptr);
  }

  // Records: "a" 34 bytes, "b" 20, the page record 20. A cut right after
  // "a" is a complete file.
  EXPECT_NE(Parse(std::vector<uint8_t>(good.begin(), good.end() - 40)), nullptr);

  struct Corruption {
    const char* name;
    size_t offset;
    uint32_t value;
  } corruptions[] = {
      {"type table size huge", 16 + 16, 0x7FFFFFF0u}, {"name count above table", 16 + 28, 1000},
      {"map count huge", 16 + 36, 0x10000000u},       {"index count huge", 16 + 44, 0x40000000u},
      {"extra count huge", 16 + 48, 0x20000000u},
  };
  for (const Corruption& c : corruptions) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    for (int i = 0; i < 4; ++i) bad[c.offset + i] = static_cast<uint8_t>(c.value >> (24 - 8 * i));
    EXPECT_EQ(Parse(bad), nullptr);
  }
}

TEST_F(TgbinParserTest, InconsistentRecordsFail) {
  struct Case {
    const char* name;
    void (*build)(TgbinWriter*);
  } cases[] = {
      {"binary size word beyond the record",
       [](TgbinWriter* w) {
         const uint32_t e = w->AddReference("zokxChunkBinary", "a");
         w->AddRecord(e, {0, 0, 0, 9, 'x'});  // says 9 bytes, has 1 then the next header
         w->AddBinaryChunk("b", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
       }},
      {"record longer than its loader reads",
       [](TgbinWriter* w) {
         const uint32_t e = w->AddReference("zokxChunkBinary", "a");
         w->AddRecord(e, {0, 0, 0, 1, 'x', 'y', 'z'});
       }},
      {"declared size past the end",
       [](TgbinWriter* w) {
         const uint32_t e = w->AddReference("zokxChunkMystery", "a");
         w->AddRecordWithSize(e, {1, 2}, 5000);
       }},
      {"layer set offset outside the pool",
       [](TgbinWriter* w) {
         LayerSetPayload ls;
         ls.pool = std::string("a\0", 2);
         ls.layers = {{1, 7, 0, 0}};
         w->AddChunk("zokxChunkLayerSet", "l", ls.Bytes());
       }},
      {"layer set pool without its last zero",
       [](TgbinWriter* w) {
         LayerSetPayload ls;
         ls.pool = "abc";
         ls.layers = {{1, 0, 0, 0}};
         w->AddChunk("zokxChunkLayerSet", "l", ls.Bytes());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbinWriter w;
    c.build(&w);
    EXPECT_EQ(Parse(w.Write()), nullptr);
  }
}

TEST_F(TgbinParserTest, RecordIndexOutsideTheMapIndexListFails) {
  TgbinWriter w;
  w.AddBinaryChunk("a", Bytes("x"));
  w.SetTerminator(false);
  std::vector<uint8_t> file = w.Write();
  // The first record header's local index sits 4 bytes into the header;
  // the file ends with the page record (12 + 8) after the binary record
  // (12 + 5).
  const size_t record = file.size() - 20 - 17;
  file[record + 7] = 0x50;
  EXPECT_EQ(Parse(file), nullptr);
}

TEST(TgbinKeystreamTest, ShortGroupsDiscardTheRestOfTheirWord) {
  zokxTgbinKeystream a, b;
  uint8_t five[5] = {};
  uint8_t eight[8] = {};
  a.Apply(five, five, 5);
  b.Apply(eight, eight, 8);
  EXPECT_EQ(std::memcmp(five, eight, 5), 0);
  EXPECT_EQ(a.w, b.w);  // both took two steps
  a.Apply(five, five, 0);
  EXPECT_EQ(a.w, b.w);
}

}  // namespace
