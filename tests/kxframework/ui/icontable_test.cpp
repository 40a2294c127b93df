// The icon table reader on payloads of the content builder: fields and the
// previous-record strings, truncated payloads, and offsets that leave the
// payload; then the framework table's loader on a loaded file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "icontablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuiiconmarkup.h"
#include "zokxhash.h"

namespace {

using testsupport::IconTableRecord;

std::vector<IconTableRecord> ThreeRecords() {
  IconTableRecord a{"arr_r", "data/ui/a.tgbin", "tex_a", 1, 2, 3, 4, 1.5f, 0.25f, 1, 0};
  IconTableRecord b{"arr_l", "", "", 5, 6, 7, 8, 2.0f, -0.5f, 0, 1};  // the previous strings
  IconTableRecord c{"btn_x", "", "tex_c", 9, 10, 11, 12, 1.0f, 0.0f, 0, 0};
  return {a, b, c};
}

// The records of a payload; their strings point into an exact-size copy
// (a read past the payload is an error under ASan) kept for the test.
std::vector<kxUiIconRecord> Read(const std::vector<uint8_t>& bytes) {
  static std::vector<std::vector<uint8_t>> kept;
  kept.push_back(bytes);
  zokxVector<kxUiIconRecord> out;
  kxReadIconTable(kept.back().data(), static_cast<uint32_t>(kept.back().size()), &out);
  return std::vector<kxUiIconRecord>(out.begin(), out.end());
}

std::string Str(const char* s) { return s != nullptr ? s : "(none)"; }

TEST(IconTable, RecordsAndInheritedStrings) {
  const std::vector<uint8_t> payload = testsupport::BuildIconTablePayload(ThreeRecords());
  const std::vector<uint8_t> before = payload;
  zokxVector<kxUiIconRecord> out;
  kxReadIconTable(payload.data(), static_cast<uint32_t>(payload.size()), &out);
  EXPECT_EQ(payload, before);  // read, not swapped in place
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Str(out[0].name), "arr_r");
  EXPECT_EQ(Str(out[0].filePath), "data/ui/a.tgbin");
  EXPECT_EQ(Str(out[0].chunkName), "tex_a");
  EXPECT_EQ(out[0].left, 1);
  EXPECT_EQ(out[0].top, 2);
  EXPECT_EQ(out[0].width, 3);
  EXPECT_EQ(out[0].height, 4);
  EXPECT_FLOAT_EQ(out[0].scale, 1.5f);
  EXPECT_FLOAT_EQ(out[0].verticalOffset, 0.25f);
  EXPECT_EQ(out[0].tint, 1u);
  EXPECT_EQ(out[1].effectPasses, 1u);
  EXPECT_FLOAT_EQ(out[1].verticalOffset, -0.5f);
  EXPECT_EQ(Str(out[1].filePath), "data/ui/a.tgbin");
  EXPECT_EQ(Str(out[1].chunkName), "tex_a");
  EXPECT_EQ(Str(out[2].filePath), "data/ui/a.tgbin");
  EXPECT_EQ(Str(out[2].chunkName), "tex_c");

  // A first record with zero offsets has no path and no chunk name.
  std::vector<IconTableRecord> bare = ThreeRecords();
  bare[0].path.clear();
  bare[0].chunk.clear();
  const std::vector<kxUiIconRecord> none = Read(testsupport::BuildIconTablePayload(bare));
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[0].filePath, nullptr);
  EXPECT_EQ(none[1].chunkName, nullptr);
  EXPECT_EQ(Str(none[2].chunkName), "tex_c");
}

TEST(IconTable, TruncatedPayloadsGiveWholeRecordsOnly) {
  const std::vector<uint8_t> full = testsupport::BuildIconTablePayload(ThreeRecords());
  const size_t records = 12 + 3 * 44;
  struct Case {
    size_t size;
    size_t maxRecords;
  };
  const Case cases[] = {{0, 0},          {11, 0},          {12, 0},          {12 + 43, 0},
                        {12 + 44, 0},    {records - 1, 0}, {records + 3, 0}, {full.size() - 1, 3},
                        {full.size(), 3}};
  for (const Case& c : cases) {
    const std::vector<kxUiIconRecord> out = Read(std::vector<uint8_t>(full.begin(), full.begin() + c.size));
    EXPECT_LE(out.size(), c.maxRecords) << c.size;
    for (const kxUiIconRecord& r : out) EXPECT_NE(r.name, nullptr) << c.size;
  }
  // Cut inside the strings: names that end past the cut are not read.
  const std::vector<kxUiIconRecord> cut = Read(std::vector<uint8_t>(full.begin(), full.begin() + records + 6));
  for (const kxUiIconRecord& r : cut) EXPECT_EQ(Str(r.name), "arr_r");
}

TEST(IconTable, OffsetsOutsideThePayload) {
  const std::vector<uint8_t> good = testsupport::BuildIconTablePayload(ThreeRecords());
  auto put = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
  };
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    size_t records;
  };
  const Case cases[] = {
      {"count far beyond the records", 4, 0xFFFFFFFFu, 3},  {"first record past the end", 8, 0x7FFFFFF0u, 0},
      {"first record before the start", 8, 0xFFFFFF00u, 0}, {"name offset past the end", 12, 0x00100000u, 2},
      {"name offset before the start", 12, 0xFFFFFFF0u, 2}, {"path offset past the end", 16, 0x00100000u, 3},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    put(b, c.at, c.value);
    const std::vector<kxUiIconRecord> out = Read(b);
    EXPECT_EQ(out.size(), c.records) << c.name;
  }
  // A string without its zero inside the payload is none.
  std::vector<uint8_t> b = good;
  b.resize(b.size() - 1);  // the last string loses its zero
  const std::vector<kxUiIconRecord> out = Read(b);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].chunkName, nullptr);
  // A path that is not valid is none for its record and the next.
  std::vector<uint8_t> p = good;
  put(p, 16, 0x00100000u);
  const std::vector<kxUiIconRecord> paths = Read(p);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].filePath, nullptr);
  EXPECT_EQ(paths[1].filePath, nullptr);
}

TEST(IconTable, FrameworkTableLoadsOnceFromTheLoadedFile) {
  testsupport::TgbinLoadSystem sys;
  auto load = [&](const std::vector<IconTableRecord>& records) {
    testsupport::TgbinWriter w;
    w.AddBinaryChunk(testsupport::kIconTableChunk, testsupport::BuildIconTablePayload(records));
    ASSERT_TRUE(sys.Write(testsupport::kIconTableFile, w.Write()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxIconTablePath, false), nullptr);
  };
  const uint32_t arrow = NameCrc32String("arr_l>"), other = NameCrc32String("other>");
  kxClearFrameworkIconTable();
  kxLoadFrameworkIconTable();  // the file is not loaded: nothing
  EXPECT_FALSE(kxIsFrameworkIconTableLoaded());

  load(ThreeRecords());
  kxLoadFrameworkIconTable();
  EXPECT_TRUE(kxIsFrameworkIconTableLoaded());
  const kxUiIconRecord* r = kxFindFrameworkIcon(arrow);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 7);
  EXPECT_EQ(r->height, 8);

  // While loaded, another file's table is not read ...
  zokxTgbinDocManager::Get().Release(kxIconTablePath);
  load({{"other", "data/ui/o.tgbin", "o", 0, 0, 1, 1}});
  kxLoadFrameworkIconTable();
  EXPECT_NE(kxFindFrameworkIcon(arrow), nullptr);
  EXPECT_EQ(kxFindFrameworkIcon(other), nullptr);
  // ... until the table is cleared.
  kxClearFrameworkIconTable();
  EXPECT_FALSE(kxIsFrameworkIconTableLoaded());
  kxLoadFrameworkIconTable();
  EXPECT_EQ(kxFindFrameworkIcon(arrow), nullptr);
  EXPECT_NE(kxFindFrameworkIcon(other), nullptr);
  kxClearFrameworkIconTable();
  zokxTgbinDocManager::Get().Release(kxIconTablePath);
}

}  // namespace
