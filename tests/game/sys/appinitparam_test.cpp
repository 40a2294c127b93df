#include <gtest/gtest.h>

#include <string>

#include "sys/kxappinitparam.h"
#include "testtempdir.h"

namespace {

struct Values {
  int32_t readDrive, readCpk;
  float move, approach, rot;
  int32_t speedUp, lsr, bindWithId;
};

Values Of(const kxAppInitParam& p) {
  return {p.readDrive, p.readCpk, p.moveSpdScale, p.approachSpdScaleInitial, p.rotSpeed, p.speedUp, p.lsr,
          p.bindCpkWithId};
}

void ExpectEq(const Values& a, const Values& b) {
  EXPECT_EQ(a.readDrive, b.readDrive);
  EXPECT_EQ(a.readCpk, b.readCpk);
  EXPECT_FLOAT_EQ(a.move, b.move);
  EXPECT_FLOAT_EQ(a.approach, b.approach);
  EXPECT_FLOAT_EQ(a.rot, b.rot);
  EXPECT_EQ(a.speedUp, b.speedUp);
  EXPECT_EQ(a.lsr, b.lsr);
  EXPECT_EQ(a.bindWithId, b.bindWithId);
}

const Values kDefaults{0, 1, 200.0f, 200.0f, 2.0f, 1, 1, 1};

TEST(AppInitParam, NoPathOrMissingFileKeepsDefaults) {
  kxAppInitParam param;
  param.Load(nullptr);
  ExpectEq(Of(param), kDefaults);
  testsupport::TestTempDir dir;
  param.Load((dir / "absent.xml").c_str());
  ExpectEq(Of(param), kDefaults);
}

TEST(AppInitParam, FileCases) {
  struct Case {
    const char* name;
    const char* xml;
    Values expected;
  };
  const Case cases[] = {
      {"every element",
       "<Root><Debug><Camera><moveSpdScale v='12.5'/><approachSpdScaleInitial x='3'/><rotSpeed v='0.25'/>"
       "<speedUp v='FALSE'/></Camera><Data><readDrive v='HDD'/><readCpk v='FALSE'/><LSR v='FALSE'/></Data>"
       "</Debug></Root>",
       {1, 0, 12.5f, 3.0f, 0.25f, 0, 0, 1}},
      {"lower-case switches and unknown words change nothing",
       "<Root><Debug><Data><readCpk v='true'/><readDrive v='hdd'/><LSR v='TRUE'/></Data>"
       "<Camera><speedUp v='yes'/></Camera></Debug></Root>",
       kDefaults},
      {"camera outside Debug is ignored", "<Root><Camera><rotSpeed v='9'/></Camera></Root>", kDefaults},
      {"elements without attributes are skipped; non-numbers give 0",
       "<Root><Debug><Camera><rotSpeed>5</rotSpeed><moveSpdScale v='fast'/></Camera></Debug></Root>",
       {0, 1, 0.0f, 200.0f, 2.0f, 1, 1, 1}},
      {"a later Debug element applies after an earlier one",
       "<Root><Debug><Data><readDrive v='HDD'/></Data></Debug><Debug><Data><readDrive v='DEFAULT'/>"
       "<readCpk v='FALSE'/></Data></Debug></Root>",
       {0, 0, 200.0f, 200.0f, 2.0f, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestTempDir dir;
    ASSERT_TRUE(dir.WriteFile("init.xml", std::string(c.xml)));
    kxAppInitParam param;
    param.Load((dir / "init.xml").c_str());
    ExpectEq(Of(param), c.expected);
  }
}

}  // namespace
