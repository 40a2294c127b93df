#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "cmn/kxstringtable.h"
#include "kxtgbinaccess.h"

namespace {

// Binary chunks by "path|name", standing for loaded documents.
std::map<std::string, std::string> g_chunks;

bool FindChunk(const char* path, const char* name, const uint8_t** data, int32_t* size) {
  auto it = g_chunks.find(std::string(path) + "|" + name);
  if (it == g_chunks.end()) return false;
  *data = reinterpret_cast<const uint8_t*>(it->second.data());
  *size = static_cast<int32_t>(it->second.size());
  return true;
}

class StringTable : public ::testing::Test {
 protected:
  void SetUp() override {
    g_chunks.clear();
    kxTgbinAccess access;
    access.findBinaryChunk = &FindChunk;
    kxSetTgbinAccess(&access);
  }
  void TearDown() override { kxSetTgbinAccess(nullptr); }
};

TEST_F(StringTable, LoadsEntriesAndTheLaterValueWins) {
  // No terminator after the XML: the payload is read by its size.
  g_chunks["a.tgbin|text"] =
      "<root>"
      "<data id=\"3\" kind=\"name\" value=\"first\"/>"
      "<data id=\"3\" kind=\"name\" value=\"second\"/>"
      "<data id=\"3\" kind=\"help\" value=\"h\"/>"
      "<data id=\"8\" value=\"no kind\"/>"
      "<data kind=\"name\" value=\"no id\"/>"
      "<other id=\"9\" kind=\"name\" value=\"not data\"/>"
      "</root>";
  kxStringTable table;
  ASSERT_TRUE(table.Load("a.tgbin", "text"));
  EXPECT_STREQ(table.Get(3, "name"), "second");
  EXPECT_STREQ(table.Get(3, "help"), "h");
  EXPECT_EQ(table.Get(3, ""), nullptr);
  EXPECT_EQ(table.Get(3, nullptr), nullptr);
  EXPECT_EQ(table.Get(3, "other"), nullptr);
  EXPECT_TRUE(table.HasId(8));  // created, though empty
  EXPECT_EQ(table.Get(8, "name"), nullptr);
  EXPECT_FALSE(table.HasId(9));
  EXPECT_EQ(table.Get(4, "name"), nullptr);

  // Entries accumulate across loads until Clear.
  g_chunks["b.tgbin|text"] = "<root><data id=\"4\" kind=\"name\" value=\"four\"/></root>";
  ASSERT_TRUE(table.Load("b.tgbin", "text"));
  EXPECT_STREQ(table.Get(3, "name"), "second");
  EXPECT_STREQ(table.Get(4, "name"), "four");
  table.Clear();
  EXPECT_EQ(table.Get(4, "name"), nullptr);
}

TEST_F(StringTable, FailuresAndEmptyPayload) {
  kxStringTable table;
  g_chunks["e.tgbin|empty"] = "";
  EXPECT_TRUE(table.Load("e.tgbin", "empty"));
  EXPECT_FALSE(table.Load("", "text"));
  EXPECT_FALSE(table.Load("e.tgbin", ""));
  EXPECT_FALSE(table.Load(nullptr, "text"));
  EXPECT_FALSE(table.Load("missing.tgbin", "text"));
  EXPECT_FALSE(table.Load("e.tgbin", "missing"));
}

TEST_F(StringTable, BinaryDataAndByteOffset) {
  g_chunks["p.bin.tgbin|rows"] = std::string("\x01\x02\x03\x04", 4);
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData("p.bin.tgbin", "rows", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(*static_cast<const uint8_t*>(AddByteOffset(data, 2)), 3);
  EXPECT_EQ(GetTgbinBinaryData("p.bin.tgbin", "none"), nullptr);
  EXPECT_EQ(GetTgbinBinaryData(nullptr, "rows"), nullptr);
}

}  // namespace
