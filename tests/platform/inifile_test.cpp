#include <gtest/gtest.h>

#include <string>

#include "os/inifile.h"
#include "testtempdir.h"

namespace {

TEST(IniFile, ReadsIntegersStringsAndDefaults) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("a.ini",
                            "; comment\r\n[Other]\r\nwidth=7\r\n[Sec]\r\n WIDTH = 1280 \r\n"
                            "bad=abc\r\nlead=12px\r\nneg=-3\r\nname=\"KB_A\"\r\n"));
  const std::string path = dir / "a.ini";
  struct Case {
    const char* key;
    int32_t expected;
  } cases[] = {{"width", 1280}, {"bad", 0}, {"lead", 12}, {"neg", -3}, {"missing", 99}};
  for (const Case& c : cases) EXPECT_EQ(os::GetPrivateProfileInt("sec", c.key, 99, path.c_str()), c.expected) << c.key;
  EXPECT_EQ(os::GetPrivateProfileInt("Sec", "width", 5, (dir / "none.ini").c_str()), 5);

  char out[4];
  EXPECT_EQ(os::GetPrivateProfileString("Sec", "name", "", out, sizeof(out), path.c_str()), 3u);
  EXPECT_STREQ(out, "KB_");  // cut to the buffer and terminated
  EXPECT_EQ(os::GetPrivateProfileString("Sec", "nope", "dflt", out, sizeof(out), path.c_str()), 3u);
  EXPECT_STREQ(out, "dfl");
}

// A line that is no setting is named (the first one) and sets nothing; the
// settings around it are read.
TEST(IniFile, DamagedLinesAreNamedAndSetNothing) {
  struct Row {
    const char* name;
    std::string text;
    uint32_t line;
    const char* why;
  };
  const std::string longLine = "width=" + std::string(5000, '7');
  const Row rows[] = {
      {"settings only", "; c\n# c\n\n[S]\nheight=2\n", 0, nullptr},
      {"garbage", "[S]\nheight=2\n\x8f\x13\xa0\xff\n", 3, "holds control bytes"},
      {"text without a key", "[S]\nheight=2\nnot a setting\n", 3, "is neither a [section] nor a key=value line"},
      {"empty key", "[S]\n=5\nheight=2\n", 2, "is neither a [section] nor a key=value line"},
      {"long line", "[S]\n" + longLine + "\nheight=2\n", 2, "is longer than 4096 bytes"},
      {"inverted bytes in a key", "[S]\nheight=2\n\x97\x96\x9b\x8bh=5\n", 3, "holds bytes that are no UTF-8 text"},
      {"a lead byte at the end", "[S]\nheight=2\nname=ab\xc3\n", 3, "holds bytes that are no UTF-8 text"},
      {"UTF-8 values", "[S]\nheight=2\nname=\xe3\x83\x86\xc3\xa9\n", 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::TestTempDir dir;
    ASSERT_TRUE(dir.WriteFile("d.ini", row.text));
    const std::string path = dir / "d.ini";
    const char* why = nullptr;
    EXPECT_EQ(os::FindDamagedProfileLine(path.c_str(), &why), row.line);
    if (row.why != nullptr) EXPECT_STREQ(why, row.why);
    EXPECT_EQ(os::GetPrivateProfileInt("S", "height", 0, path.c_str()), 2);
    EXPECT_EQ(os::GetPrivateProfileInt("S", "width", 9, path.c_str()), 9) << "a damaged line sets nothing";
  }
  EXPECT_EQ(os::FindDamagedProfileLine("/nonexistent/none.ini", nullptr), 0u);
}

TEST(IniFile, WriteCreatesReplacesAndDeletes) {
  testsupport::TestTempDir dir;
  const std::string path = dir / "w.ini";
  // Deleting from a missing file does not create it.
  EXPECT_TRUE(os::WritePrivateProfileString("S", "k", nullptr, path.c_str()));
  EXPECT_EQ(dir.ReadFile("w.ini"), "");
  EXPECT_TRUE(os::WritePrivateProfileString("S", "k", "1", path.c_str()));
  EXPECT_TRUE(os::WritePrivateProfileString("T", "k", "2", path.c_str()));
  EXPECT_TRUE(os::WritePrivateProfileString("S", "j", "3", path.c_str()));
  EXPECT_TRUE(os::WritePrivateProfileString("s", "K", "4", path.c_str()));
  EXPECT_EQ(dir.ReadFile("w.ini"), "[S]\r\nK=4\r\nj=3\r\n[T]\r\nk=2\r\n");
  EXPECT_TRUE(os::WritePrivateProfileString("S", "k", nullptr, path.c_str()));
  EXPECT_EQ(dir.ReadFile("w.ini"), "[S]\r\nj=3\r\n[T]\r\nk=2\r\n");
  EXPECT_FALSE(os::WritePrivateProfileString("S", "k", "1", (dir / "no/such/dir.ini").c_str()));
}

}  // namespace
