// The object table: keys by name and chunk type, ownership of what it holds,
// and the replacement and suffix lookups that let one animation bind to
// differently named objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

struct CountedObject : zokxChunkObject {
  explicit CountedObject(int* deletions) : deleted(deletions) {}
  ~CountedObject() override { ++*deleted; }
  int* deleted;
};

class ObjectTableTest : public ::testing::Test {
 protected:
  zokxChunkMapEntry* Entry(const std::string& name, zokxChunkType* type = &zokxChunkTypeCoord) {
    names_.push_back(std::make_unique<std::string>(name));
    entries_.push_back(std::make_unique<zokxChunkMapEntry>());
    entries_.back()->SetName(names_.back()->c_str());
    entries_.back()->SetType(type);
    return entries_.back().get();
  }
  CountedObject* Object(const std::string& name, zokxChunkType* type = &zokxChunkTypeCoord) {
    auto* o = ZOKX_NEW CountedObject(&deleted_);
    o->entry = Entry(name, type);
    return o;
  }
  CountedObject* Filed(zokxObjectTable& table, const std::string& name, zokxChunkType* type = &zokxChunkTypeCoord) {
    CountedObject* o = Object(name, type);
    table.Add(o);
    return o;
  }
  zokxChunkObject* FindName(const zokxObjectTable& table, const char* name) {
    return table.Find(&zokxChunkTypeCoord, zokxChunkKey::Make(name));
  }

  int deleted_ = 0;
  std::vector<std::unique_ptr<std::string>> names_;
  std::vector<std::unique_ptr<zokxChunkMapEntry>> entries_;
};

TEST_F(ObjectTableTest, ReplacementAndSuffixChooseTheLookupNames) {
  const std::string longName = std::string(200, 'z') + "1cmn";
  const std::string longReplaced = std::string(200, 'z') + "abcd_x";
  struct Case {
    const char* name;
    const char* suffix;  // null: none
    bool replace;        // "1cmn" -> "abcd"
    std::vector<std::string> filed;
    std::string asked;
    std::string expected;  // name of the object found, empty: none
  };
  const Case cases[] = {
      {"given key first without a suffix", nullptr, true, {"1cmn_head", "abcd_head"}, "1cmn_head", "1cmn_head"},
      {"replaced name second", nullptr, true, {"abcd_head"}, "1cmn_head", "abcd_head"},
      {"neither", nullptr, true, {"other"}, "1cmn_head", ""},
      {"replaced and suffixed first", "_x", true, {"aabcd_x", "aabcd", "a1cmn"}, "a1cmn", "aabcd_x"},
      {"then replaced", "_x", true, {"aabcd", "a1cmn"}, "a1cmn", "aabcd"},
      {"the given name is never tried", "_x", true, {"a1cmn"}, "a1cmn", ""},
      {"suffix alone is ignored", "_x", false, {"head_x", "head"}, "head", "head"},
      {"suffix alone, nothing else", "_x", false, {"head_x"}, "head", ""},
      {"long names are built whole", "_x", true, {longReplaced}, longName, longReplaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxObjectTable table;
    if (c.replace) table.SetReplacement("1cmn", "abcd");
    table.SetSuffix(c.suffix);
    for (const std::string& n : c.filed) Filed(table, n);
    zokxChunkObject* found = FindName(table, c.asked.c_str());
    if (c.expected.empty()) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(std::string(found->entry->GetName()), c.expected);
    }
  }
}

TEST_F(ObjectTableTest, KeysAreUniqueByNameAndTypeAndTheTableOwnsWhatItHolds) {
  {
    zokxObjectTable table;
    CountedObject* first = Filed(table, "head");
    CountedObject* model = Filed(table, "head", &zokxChunkTypeModel);  // same name, other type
    CountedObject* dropped = Filed(table, "head");                     // duplicate: the first stays
    CountedObject* unnamed = Filed(table, "");                         // not filed
    zokxChunkType blank("", nullptr);
    CountedObject* typeless = Filed(table, "x", &blank);  // type without a name: not filed
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(FindName(table, "head"), first);
    EXPECT_EQ(table.Find(&zokxChunkTypeModel, zokxChunkKey::Make("head")), model);
    EXPECT_EQ(table.Find(&blank, zokxChunkKey::Make("x")), nullptr);
    EXPECT_TRUE(table.Holds(first));
    for (CountedObject* o : {dropped, unnamed, typeless}) EXPECT_FALSE(table.Holds(o));
    for (CountedObject* o : {dropped, unnamed, typeless}) zokxDestroy(o);  // the creator's to free
    EXPECT_EQ(deleted_, 3);

    // A bound entry's name wins over the object's own.
    CountedObject* bound = Object("own");
    bound->boundEntry = Entry("bound");
    table.Add(bound);
    EXPECT_EQ(FindName(table, "bound"), bound);
    EXPECT_EQ(FindName(table, "own"), nullptr);

    // Remove erases the entry and leaves the object to the caller.
    table.Remove(first);
    EXPECT_EQ(FindName(table, "head"), nullptr);
    EXPECT_EQ(deleted_, 3);
    zokxDestroy(first);

    // Clear deletes what is held; the table stays usable.
    table.Clear();
    EXPECT_EQ(deleted_, 6);
    EXPECT_EQ(table.Count(), 0u);
    CountedObject* again = Filed(table, "head");
    EXPECT_EQ(FindName(table, "head"), again);
  }
  EXPECT_EQ(deleted_, 7);  // the destructor deletes the rest
}

TEST_F(ObjectTableTest, CollectByTypeWalksInKeyOrder) {
  zokxObjectTable table;
  std::vector<CountedObject*> coords = {Filed(table, "a"), Filed(table, "b"), Filed(table, "c")};
  Filed(table, "b", &zokxChunkTypeModel);
  zokxObjectList list;
  table.CollectByType(&zokxChunkTypeCoord, &list);
  table.CollectByType(&zokxChunkTypeCoord, nullptr);  // nothing to fill
  ASSERT_EQ(list.size(), 3u);
  std::vector<uint32_t> crcs;
  for (zokxChunkObject* o : list) {
    EXPECT_EQ(o->entry->GetType(), &zokxChunkTypeCoord);
    crcs.push_back(o->entry->GetNameKey().hash);
  }
  EXPECT_TRUE(std::is_sorted(crcs.begin(), crcs.end()));
}

}  // namespace
