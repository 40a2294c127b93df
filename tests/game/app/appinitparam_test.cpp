#include <gtest/gtest.h>

#include <string>

#include "file/rxfilesystem.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "app/kxappinitparam.h"
#include "testtempdir.h"

namespace {

struct Values {
  int32_t readDrive, readCpk;
  float move, approach, rot;
  int32_t speedUp, lsr, bindWithId;
};

Values Of(const kxAppInitParam& p) {
  return {p.readDrive, p.readCpk, p.moveSpdScale, p.approachSpdScaleInitial,
          p.rotSpeed,  p.speedUp, p.lsr,          p.bindCpkWithId};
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

// Files are read through the engine's mount table: "sim:" is a fresh folder.
class AppInitParam : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();
    zokxFileMountManager::Create();
    ASSERT_EQ(zokxFileMountManager::Mount("sim:", dir_.path().c_str()), 0);
    zokxCriFsManager::Initialize();
  }
  void TearDown() override {
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
  }
  testsupport::TestTempDir dir_;
};

TEST_F(AppInitParam, NoPathOrMissingFileKeepsDefaults) {
  kxAppInitParam param;
  param.Load(nullptr);
  ExpectEq(Of(param), kDefaults);
  param.Load("sim:absent.xml");
  ExpectEq(Of(param), kDefaults);
}

TEST_F(AppInitParam, FileCases) {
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
    ASSERT_TRUE(dir_.WriteFile("init.xml", std::string(c.xml)));
    kxAppInitParam param;
    param.Load("sim:init.xml");
    ExpectEq(Of(param), c.expected);
  }
}

}  // namespace
