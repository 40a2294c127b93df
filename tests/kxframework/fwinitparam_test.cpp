#include "kxfwinitparam.h"

#include <gtest/gtest.h>

#include <string>

#include "file/rxfilesystem.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "testtempdir.h"
#include "zokxrapidxml.h"

namespace {

class FwInitParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();  // the platform file system, as the platform start-up makes it
    zokxFileMountManager::Create();
    ASSERT_EQ(zokxFileMountManager::Mount("sim:", tmp_.path().c_str()), 0);
    zokxCriFsManager::Initialize();
  }
  void TearDown() override {
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
  }
  kxFwInitParam LoadText(const std::string& text) {
    EXPECT_TRUE(tmp_.WriteFile("data/no_release/fw_init.xml", text));
    kxFwInitParam p;
    p.Load(kxFwInitParam::kDefaultPath);
    return p;
  }
  testsupport::TestTempDir tmp_;
};

TEST_F(FwInitParamTest, ConstructedValues) {
  kxFwInitParam p;
  EXPECT_EQ(p.language, 0);
  EXPECT_EQ(p.frameRate, 30);
  EXPECT_EQ(p.zSortQueueCount, 8);
  EXPECT_EQ(p.collision.slotCount, 1024);
  EXPECT_EQ(p.collision.broadPhaseKind, 0);
  EXPECT_EQ(p.cameraModeControllerNo, 1);
  p.Load("sim:data/no_release/missing.xml");  // missing file: nothing changes
  p.Load(nullptr);
  EXPECT_EQ(p.frameRate, 30);
}

TEST_F(FwInitParamTest, ReadsDebugSettings) {
  const kxFwInitParam p = LoadText(
      "<?xml version=\"1.0\"?>\r\n"
      "<Anything>\r\n"
      "\t<Debug><language value=\"german\"/><fps v=\"60\"/><cameraModeControllerNo x=\"3\"/></Debug>\r\n"
      "\t<Other><fps value=\"10\"/></Other>\r\n"
      "\t<Debug><fps value=\"20\"/><language/><unknown value=\"1\"/></Debug>\r\n"
      "</Anything>\r\n");
  EXPECT_EQ(p.language, 4);
  EXPECT_EQ(p.frameRate, 20);  // the later Debug element wins
  EXPECT_EQ(p.cameraModeControllerNo, 3);
}

TEST_F(FwInitParamTest, LanguageNamesAndValues) {
  struct Case {
    const char* body;
    int32_t language;
    int32_t frameRate;
  };
  const Case cases[] = {
      {"<language value=\"japanese\"/>", 0, 30},
      {"<language value=\"english_br\"/>", 17, 30},
      {"<language value=\"chinese_s\"/>", 11, 30},
      {"<language value=\"German\"/>", 0, 30},  // names are case-sensitive
      {"<language value=\"klingon\"/>", 0, 30},
      {"<fps value=\"abc\"/>", 0, 0},
      {"<fps value=\"99999999999\"/>", 0, INT32_MAX},
      {"<fps>45</fps>", 0, 30},  // no attribute: ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const kxFwInitParam p = LoadText(std::string("<r><Debug>") + c.body + "</Debug></r>");
    EXPECT_EQ(p.language, c.language);
    EXPECT_EQ(p.frameRate, c.frameRate);
  }
}

TEST_F(FwInitParamTest, LineEndsAndFullWidthSpacesParseAlike) {
  const std::string lf = "<r>\n<Debug>\n<fps value=\"15\"/>\n</Debug>\n</r>\n";
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(LoadText(lf).frameRate, 15);
  EXPECT_EQ(LoadText(crlf).frameRate, 15);
  EXPECT_EQ(LoadText("<r>\xE3\x80\x80<Debug>\xE3\x80\x80<fps value=\"12\"/></Debug></r>").frameRate, 12);
  EXPECT_EQ(LoadText("").frameRate, 30);
  EXPECT_EQ(LoadText("<r><Debug><fps value=\"14\"/></Debug><Debug><fps value=").frameRate, 14);  // cut off
}

TEST_F(FwInitParamTest, NestingDeeperThanTheReaderTakesKeepsTheDefaultsAndNamesTheFile) {
  // The root holds a Debug setting and a chain of nested elements; the root
  // itself is one level.
  struct Case {
    int chain;
    int32_t frameRate;
    bool named;
  } const cases[] = {
      {zokxXmlDocument::kMaxDepth - 1, 15, false},
      {zokxXmlDocument::kMaxDepth, 30, true},
      {100000, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    std::string text = "<r><Debug><fps value=\"15\"/></Debug>";
    for (int i = 0; i < c.chain; ++i) text += "<a>";
    for (int i = 0; i < c.chain; ++i) text += "</a>";
    text += "</r>";
    testing::internal::CaptureStderr();
    const kxFwInitParam p = LoadText(text);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.frameRate, c.frameRate);
    EXPECT_EQ(said, c.named ? "data: data/no_release/fw_init.xml: elements nested deeper than 256; the settings keep "
                              "their defaults\n"
                            : "");
  }
}

}  // namespace
