#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "constparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::ConstParamBuilder;
using testsupport::TgbinLoadSystem;

class ConstParamTable : public ::testing::Test {
 protected:
  // Writes the file and loads its document; the test releases nothing, the
  // load system drops every document at its end.
  void Put(const std::string& path, const ConstParamBuilder& builder) {
    ASSERT_TRUE(sys.Write(path, builder.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  }
  TgbinLoadSystem sys;
};

TEST_F(ConstParamTable, FighterFileOverridesCommonValuesInLoadOrder) {
  Put("data/spc_param/0cmn01_constParam.tgbin", ConstParamBuilder("0cmn01_constParam").Add("A", "1").Add("B", "2"));
  Put("data/spc_param/1abc01_constParam.tgbin", ConstParamBuilder("1abc01_constParam").Add("B", "5").Add("C", "7"));
  struct Order {
    const char* what;
    std::vector<const char*> files;  // base names, loaded in this order
    float a, b, c;
  };
  const Order orders[] = {
      {"common first", {"0cmn01_constParam", "1abc01_constParam"}, 1, 5, 7},
      {"fighter first: the common file wins", {"1abc01_constParam", "0cmn01_constParam"}, 1, 2, 7},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.what);
    kxConstParamTable table;
    for (const char* name : order.files)
      ASSERT_TRUE(table.Load(("data/spc_param/" + std::string(name) + ".tgbin").c_str(), name));
    EXPECT_EQ(table.GetFloat("A"), order.a);
    EXPECT_EQ(table.GetFloat("B"), order.b);
    EXPECT_EQ(table.GetFloat("C"), order.c);
    EXPECT_EQ(table.GetCount(), 3u);
  }
}

TEST_F(ConstParamTable, ValuesNamesAndLookups) {
  Put("data/p.tgbin", ConstParamBuilder("p")
                          .Add("Twice", "1")
                          .Add("Twice", "3")
                          .Add("Exp", "1e3")
                          .Add("Neg", "-0.5")
                          .Add("Word", "abc")
                          .Add("Unit", "12px")
                          .Add("Blank", " 4")
                          .Add("", "9")
                          .Add("GrdPowRcvRate", "2")
                          .AddRaw("<data name=\"NoValue\"/>")
                          .AddRaw("<data value=\"8\"/>")
                          .AddRaw("<other name=\"Other\" value=\"1\"/>")
                          .AddRaw("<group><data name=\"Deep\" value=\"1\"/></group>"));
  kxConstParamTable table;
  ASSERT_TRUE(table.Load("data/p.tgbin", "p"));
  struct Lookup {
    const char* name;
    bool found;
    float value;  // the preset 30 when not found
  };
  const Lookup lookups[] = {
      {"Twice", true, 3},
      {"Exp", true, 1000},
      {"Neg", true, -0.5f},
      {"Word", true, 0},
      {"Unit", true, 12},
      {"Blank", true, 4},
      {"GrdPowRcvRate", true, 2},
      {"grdpowrcvrate", false, 30},
      {"GrdPowRcvRate ", false, 30},
      {"", false, 30},
      {"NoValue", false, 30},
      {"Other", false, 30},
      {"Deep", false, 30},
      {"Absent", false, 30},
  };
  for (const Lookup& l : lookups) {
    SCOPED_TRACE(l.name);
    float value = 30.0f;
    EXPECT_EQ(table.Find(l.name, value), l.found);
    EXPECT_EQ(value, l.value);
    EXPECT_EQ(table.GetFloat(l.name), l.found ? l.value : 0.0f);
  }
  // The empty name is stored, though never found.
  EXPECT_EQ(table.GetCount(), 8u);
}

TEST_F(ConstParamTable, LoadFailuresLeaveTheTableAlone) {
  ASSERT_TRUE(sys.Write("data/late.tgbin", ConstParamBuilder("late").Add("X", "4").Build()));
  Put("data/empty.tgbin", ConstParamBuilder("empty").WithoutPayload());
  Put("data/bare.tgbin", ConstParamBuilder("bare"));
  Put("data/open.tgbin", ConstParamBuilder("open").Add("Y", "6").Add("Z", "8").WithoutFinalZero());
  kxConstParamTable table;
  struct Case {
    const char* what;
    const char* path;
    const char* chunk;
    bool result;
    size_t count;
  };
  const Case cases[] = {
      {"empty path", "", "late", false, 0},
      {"empty chunk name", "data/late.tgbin", "", false, 0},
      {"document not loaded yet", "data/late.tgbin", "late", false, 0},
      {"missing chunk", "data/bare.tgbin", "other", false, 0},
      {"chunk without payload", "data/empty.tgbin", "empty", true, 0},
      {"root without data children", "data/bare.tgbin", "bare", true, 0},
      {"payload without a zero byte", "data/open.tgbin", "open", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(table.Load(c.path, c.chunk), c.result);
    EXPECT_EQ(table.GetCount(), c.count);
  }
  EXPECT_EQ(table.GetFloat("Z"), 8.0f);
  // Once the document has arrived the same call succeeds.
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/late.tgbin", false), nullptr);
  EXPECT_TRUE(table.Load("data/late.tgbin", "late"));
  EXPECT_EQ(table.GetFloat("X"), 4.0f);
}

}  // namespace
