// The gimmick damage table read from its payload (rows in file order,
// attribute bits, missing and out-of-bounds strings and rows) and the
// danger area's capsules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stagegimmickbuilder.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageid.h"

namespace {

using testsupport::GimmickDamageRowDesc;
using Table = kxStageGimmickDamageParam;

GimmickDamageRowDesc Row(const std::string& key, float damage) {
  GimmickDamageRowDesc r;
  r.key = key;
  r.damage = damage;
  return r;
}

bool HasBit(const Table::Entry& e, int32_t bit) { return (e.attributes[bit >> 3] >> (bit & 7) & 1) != 0; }
int32_t BitCount(const Table::Entry& e) {
  int32_t n = 0;
  for (int32_t bit = 0; bit < 128; ++bit) n += HasBit(e, bit) ? 1 : 0;
  return n;
}

TEST(GimmickDamageTable, TheFirstRowOfAStageWinsAndEveryFieldIsCopied) {
  GimmickDamageRowDesc first = Row("STAGE_5_TAVELORA", 10.0f);
  first.rate1 = 2.0f;
  first.rate2 = 0.25f;
  first.hitValue = 9;
  first.reactValue = 4;
  first.healthId = 21;
  for (int i = 0; i < 5; ++i) first.healthArgs[i] = 100 + i;
  const std::vector<uint8_t> payload =
      testsupport::BuildGimmickDamagePayload({first, Row("STAGE_5_TAVELORA", 99.0f), Row("STAGE_6_QW", 5.0f)});
  const std::vector<uint8_t> copy = payload;
  Table table;
  table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  ASSERT_EQ(table.GetCount(), 3);
  const Table::Entry* e = table.Find(kxStageKeyToId("STAGE_5_TAVELORA"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->damage, 10.0f);
  EXPECT_STREQ(e->damageName, "DAMAGE_ID_SMASH_ROLL");
  EXPECT_EQ(e->rate1, 2.0f);
  EXPECT_EQ(e->rate2, 0.25f);
  EXPECT_EQ(e->hitValue, 9);
  EXPECT_EQ(e->reactValue, 4);
  EXPECT_EQ(e->healthId, 21);
  EXPECT_EQ(e->healthArgs[4], 104);
  EXPECT_EQ(table.Find(kxStageKeyToId("STAGE_6_QW"))->damage, 5.0f);
  EXPECT_EQ(table.Find(kxStageKeyToId("STAGE_1_YEKCASTLE")), nullptr);
  // Nothing is written into the payload.
  EXPECT_EQ(payload, copy);
}

TEST(GimmickDamageTable, AttributeEntriesSetOnlyBitsZeroTo127) {
  struct Case {
    const char* name;
    int32_t entry;
    int32_t bit;  // the one bit set, -1 none
  } cases[] = {
      {"-1 sets none", -1, -1},
      {"0 sets bit 0", 0, 0},
      {"127 sets bit 127", 127, 127},
      {"128 sets none", 128, -1},
      {"a large value sets none", 4096, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GimmickDamageRowDesc r = Row("STAGE_1_YEKCASTLE", 1.0f);
    r.attributeBits[9] = c.entry;
    const std::vector<uint8_t> payload = testsupport::BuildGimmickDamagePayload({r});
    Table table;
    table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
    ASSERT_EQ(table.GetCount(), 1);
    const Table::Entry& e = *table.GetEntry(0);
    EXPECT_EQ(BitCount(e), c.bit < 0 ? 0 : 1);
    if (c.bit >= 0) {
      EXPECT_TRUE(HasBit(e, c.bit));
    }
  }
}

TEST(GimmickDamageTable, RowsWithoutTheirStringsAreSkipped) {
  GimmickDamageRowDesc noKey = Row("STAGE_6_QW", 1.0f), noName = Row("STAGE_6_VUX", 2.0f);
  noKey.noKey = true;
  noName.noName = true;
  GimmickDamageRowDesc longName = Row("STAGE_7_ZUB", 3.0f);
  longName.damageName = std::string(300, 'N');
  const std::vector<uint8_t> payload =
      testsupport::BuildGimmickDamagePayload({noKey, noName, longName, Row("STAGE_8_QIX", 4.0f)});
  Table table;
  table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  ASSERT_EQ(table.GetCount(), 2);
  // A name too long for the field leaves it empty.
  EXPECT_STREQ(table.Find(kxStageKeyToId("STAGE_7_ZUB"))->damageName, "");
  EXPECT_NE(table.Find(kxStageKeyToId("STAGE_8_QIX")), nullptr);
}

TEST(GimmickDamageTable, ATruncatedPayloadKeepsTheRowsBeforeTheCut) {
  // The strings stand before the rows, so a cut in the second row leaves
  // the first whole.
  const std::vector<uint8_t> whole =
      testsupport::BuildGimmickDamagePayload({Row("STAGE_6_QW", 1.0f), Row("STAGE_6_VUX", 2.0f)}, true);
  const size_t rows = whole.size() - 2 * testsupport::kGimmickDamageRowSize;
  struct Case {
    const char* name;
    size_t size;
    int32_t rows;
  } cases[] = {
      {"inside the header", 10, 0},
      {"inside the strings", testsupport::kGimmickDamageHeaderSize + 4, 0},
      {"inside the first row", rows + 40, 0},
      {"inside the second row", rows + testsupport::kGimmickDamageRowSize + 40, 1},
      {"whole", whole.size(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A buffer of exactly that size: the sanitizer sees a read past it.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.size));
    Table table;
    table.LoadPayload(cut.data(), static_cast<int64_t>(cut.size()));
    EXPECT_EQ(table.GetCount(), c.rows);
    if (c.rows > 0) {
      EXPECT_EQ(table.GetEntry(0)->key, kxStageKeyToId("STAGE_6_QW"));
    }
  }
}

TEST(GimmickDamageTable, AStringOffsetOutsideThePayloadSkipsItsRow) {
  std::vector<uint8_t> payload =
      testsupport::BuildGimmickDamagePayload({Row("STAGE_6_QW", 1.0f), Row("STAGE_6_VUX", 2.0f)});
  // The first row's key points far past the end.
  const int64_t far = 1 << 20;
  std::memcpy(payload.data() + testsupport::kGimmickDamageHeaderSize, &far, 8);
  Table table;
  table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetEntry(0)->key, kxStageKeyToId("STAGE_6_VUX"));
}

TEST(GimmickDamageTable, AHugeRowCountReadsOnlyTheRowsThatArePresent) {
  std::vector<uint8_t> payload = testsupport::BuildGimmickDamagePayload({Row("STAGE_6_QW", 1.0f)});
  const int32_t huge = 0x7FFFFFFF;
  std::memcpy(payload.data() + 4, &huge, 4);
  Table table;
  table.LoadPayload(payload.data(), static_cast<int64_t>(payload.size()));
  EXPECT_EQ(table.GetCount(), 1);
}

TEST(GimmickDangerArea, APointIsInsideOnlyBetweenTheCapsuleEndsAndWithinItsRadius) {
  kxStageGimmickDangerArea area;
  kxStageGimmickDangerArea::Capsule c;
  c.start.Set(0.0f, 0.0f, 200.0f);
  c.end.Set(0.0f, 0.0f, -200.0f);
  c.radius = 100.0f;
  area.AddCapsule(c);
  struct Case {
    const char* name;
    zokxVector3 point;
    bool inside;
  } cases[] = {
      {"on the axis inside", {0, 0, 0}, true},
      {"on the axis beyond the end", {0, 0, -250}, false},
      {"on the axis before the start", {0, 0, 201}, false},
      {"on the end point", {0, 0, -200}, false},
      {"just inside the radius", {99.9f, 0, 0}, true},
      {"on the radius", {100, 0, 0}, false},
  };
  for (const Case& k : cases) EXPECT_EQ(area.Contains(k.point), k.inside) << k.name;
  area.ClearCapsules();
  EXPECT_FALSE(area.Contains(zokxVector3(0, 0, 0)));
}

}  // namespace
