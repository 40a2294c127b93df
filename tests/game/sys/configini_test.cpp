#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "app/kxkeyconfigdefaults.h"
#include "os/inifile.h"
#include "sys/kxconfigini.h"
#include "testtempdir.h"

namespace {

void FakeDesktop(int32_t* width, int32_t* height) {
  *width = 2560;
  *height = 1440;
}

int g_resetCalls = 0;
std::string g_resetPath;  // where the stand-in defaults are written

// Stands in for the key configuration's defaults: binds SELECT of every set
// to KB_ESC and writes all sets back.
void FakeReset(bool save) {
  ++g_resetCalls;
  for (int p = 0; p < kKeyBindingProfiles; ++p)
    for (int s = 0; s < kKeyBindingSets; ++s) {
      int32_t* set = GetKeyboardBindings(p, s);
      for (int b = 0; b < kKeyBindingButtons; ++b) set[b] = 0;
      set[0] = 41;
      if (save) WriteKeyboardBindings(g_resetPath.c_str(), p, s);
    }
}

class ConfigIni : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesktopSizeSource(FakeDesktop);
    ResetDesktopSizeCache();
    g_resetCalls = 0;
    g_resetPath = Path();
    SetKeyBindingResetHook(nullptr);
  }
  void TearDown() override {
    SetDesktopSizeSource(nullptr);
    ResetDesktopSizeCache();
    SetKeyBindingResetHook(nullptr);
  }
  std::string Path() const { return dir_ / "config.ini"; }
  testsupport::TestTempDir dir_;
};

TEST_F(ConfigIni, ScreenSettingDefaultsAndDesktopSize) {
  struct Case {
    const char* file;
    int32_t width, height, windowed, shadow;
  } cases[] = {
      {"", 2560, 1440, 2, 2},
      {"[screenSetting]\nwidth=1920\n", 2560, 1440, 2, 2},
      {"[screenSetting]\nwidth=1920\nheight=1080\nwindowed=1\nshadowQuality=x\n", 1920, 1080, 1, 0},
      // Sizes no display shows take the desktop's; the options' largest
      // window fits a smaller desktop.
      {"[screenSetting]\nwidth=100000\nheight=100000\n", 2560, 1440, 2, 2},
      {"[screenSetting]\nwidth=4294967295\nheight=720\n", 2560, 1440, 2, 2},
      {"[screenSetting]\nwidth=-640\nheight=360\n", 2560, 1440, 2, 2},
      {"[screenSetting]\nwidth=3840\nheight=2160\n", 3840, 2160, 2, 2},
      {"[screenSetting]\nwidth=3841\nheight=2160\n", 2560, 1440, 2, 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir_.WriteFile("config.ini", c.file));
    ReadScreenSetting(Path().c_str());
    const kxScreenSetting& s = GetScreenSetting();
    EXPECT_EQ(s.width, c.width) << c.file;
    EXPECT_EQ(s.height, c.height) << c.file;
    EXPECT_EQ(s.windowed, c.windowed) << c.file;
    EXPECT_EQ(s.shadowQuality, c.shadow) << c.file;
    EXPECT_EQ(s.msaa, 1);
    EXPECT_EQ(s.motionBlur, 1);
    EXPECT_EQ(s.aspectWidth, 16);
    EXPECT_EQ(s.aspectHeight, 9);
    EXPECT_EQ(s.frameRate, 60);
  }
  EXPECT_EQ(GetDesktopWidth(), 2560);
  EXPECT_EQ(dir_.ReadFile("config.ini").find("width=0"), std::string::npos);
}

TEST_F(ConfigIni, SingleBindingIsReadWithoutDefaults) {
  SetKeyBindingResetHook(FakeReset);
  ASSERT_TRUE(dir_.WriteFile("config.ini", "[controlSettingKB21]\nBUTTON_START=KB_SPACE\n"));
  ReadKeyboardBindings(Path().c_str());
  EXPECT_EQ(g_resetCalls, 0);
  for (int p = 0; p < kKeyBindingProfiles; ++p)
    for (int s = 0; s < kKeyBindingSets; ++s)
      for (int b = 0; b < kKeyBindingButtons; ++b)
        EXPECT_EQ(GetKeyboardBindings(p, s)[b], (p == 2 && s == 1 && b == 1) ? 44 : 0) << p << s << b;
  EXPECT_EQ(dir_.ReadFile("config.ini"), "[controlSettingKB21]\nBUTTON_START=KB_SPACE\n");
}

TEST_F(ConfigIni, UnknownNamesOnlyWriteDefaults) {
  SetKeyBindingResetHook(FakeReset);
  // A value far longer than the read buffer, in multi-byte characters.
  std::string longValue;
  for (int i = 0; i < 300; ++i) longValue += "\xe3\x81\x82";
  ASSERT_TRUE(dir_.WriteFile("config.ini",
                             "[controlSettingKB]\nBUTTON_SELECT=KB_NOPE\n"
                             "BUTTON_START=" +
                                 longValue +
                                 "\n"
                                 "[controlSettingKB01]\nBUTTON_L1=KB_AA\n"));
  ReadKeyboardBindings(Path().c_str());
  EXPECT_EQ(g_resetCalls, 1);
  const std::string text = dir_.ReadFile("config.ini");
  EXPECT_EQ(text.find("KB_NOPE"), std::string::npos);
  EXPECT_EQ(text.find("KB_AA"), std::string::npos);
  EXPECT_NE(text.find("[controlSettingKB]\r\nBUTTON_SELECT=KB_ESC\r\n"), std::string::npos);
  EXPECT_NE(text.find("[controlSettingKB31]\r\nBUTTON_SELECT=KB_ESC\r\n"), std::string::npos);
  // Read back, the written defaults are found and nothing is reset again.
  ReadKeyboardBindings(Path().c_str());
  EXPECT_EQ(g_resetCalls, 1);
  EXPECT_EQ(GetKeyboardBindings(1, 1)[0], 41);
}

TEST_F(ConfigIni, WriteBindingsNamesCodesAndDeletesUnbound) {
  ASSERT_TRUE(dir_.WriteFile("config.ini", "[controlSettingKB30]\nBUTTON_SELECT=KB_A\nBUTTON_START=KB_B\n"));
  int32_t* set = GetKeyboardBindings(3, 0);
  for (int b = 0; b < kKeyBindingButtons; ++b) set[b] = 0;
  set[1] = 231;  // KB_RGUI
  set[2] = 100;  // in no row: removed
  WriteKeyboardBindings(Path().c_str(), 3, 0);
  EXPECT_EQ(dir_.ReadFile("config.ini"), "[controlSettingKB30]\r\nBUTTON_START=KB_RGUI\r\n");
  ReadKeyboardBindings(Path().c_str());
  EXPECT_EQ(GetKeyboardBindings(3, 0)[1], 231);
  EXPECT_EQ(GetKeyboardBindings(3, 0)[0], 0);
}

// Sets the file's times `secondsAgo` seconds into the past, as for a file
// last saved before the game started.
void Age(const std::string& path, int secondsAgo) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec -= secondsAgo;
  const timespec times[2] = {now, now};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A start-up reads every screen key and 192 binding keys: the file is opened
// once for all of them; writes through the settings layer and edits on disk
// are both seen afterwards.
TEST_F(ConfigIni, StartupOpensTheFileOnce) {
  SetKeyBindingResetHook(FakeReset);
  ASSERT_TRUE(dir_.WriteFile("config.ini",
                             "[screenSetting]\nwidth=800\nheight=600\n"
                             "[controlSettingKB]\nBUTTON_START=KB_SPACE\n"));
  Age(Path(), 60);
  const uint64_t before = os::ProfileFileReads();
  LoadConfigIni(Path().c_str());
  EXPECT_EQ(os::ProfileFileReads() - before, 1u);
  EXPECT_EQ(GetScreenSetting().width, 800);
  EXPECT_EQ(GetKeyboardBindings(0, 0)[1], 44);

  // A write is seen without opening the file again.
  GetKeyboardBindings(0, 0)[1] = 40;  // KB_ENTER
  WriteKeyboardBindings(Path().c_str(), 0, 0);
  ReadKeyboardBindings(Path().c_str());
  EXPECT_EQ(GetKeyboardBindings(0, 0)[1], 40);
  EXPECT_EQ(os::ProfileFileReads() - before, 1u);

  // An edit on disk (same size, other times) is read once more.
  ASSERT_TRUE(dir_.WriteFile("config.ini",
                             "[screenSetting]\nwidth=900\nheight=600\n"
                             "[controlSettingKB]\nBUTTON_START=KB_SPACE\n"));
  Age(Path(), 30);
  LoadConfigIni(Path().c_str());
  EXPECT_EQ(GetScreenSetting().width, 900);
  EXPECT_EQ(GetKeyboardBindings(0, 0)[1], 44);
  EXPECT_EQ(os::ProfileFileReads() - before, 2u);
  EXPECT_EQ(g_resetCalls, 0);
}

TEST(ConfigIniTable, KeyNameRows) {
  const kxKeyName* rows = GetKeyNameTable();
  for (int i = 0; i < 96; ++i) EXPECT_EQ(rows[i].code, i + 4) << rows[i].name;
  struct Case {
    int row;
    const char* name;
    int32_t code;
  } cases[] = {{40, "KB_SPACE", 44},
               {46, "KB_RBRACKET_JP", 50},
               {95, "KP_PERIOD", 99},
               {96, "KB_APPLICATION", 101},
               {109, "KB_RGUI", 231}};
  for (const Case& c : cases) {
    EXPECT_STREQ(rows[c.row].name, c.name);
    EXPECT_EQ(rows[c.row].code, c.code);
  }
  EXPECT_STREQ(GetKeyBindingButtonName(23), "BUTTON_RS_RIGHT");
}

}  // namespace

namespace {

// The key configuration's defaults: each row's key goes to the row's button
// slot of its group (battle profiles 0 and 2, menu profiles 1 and 3); slots
// that no row names stay as they are.
TEST(KeyConfigDefaults, RowsGoToTheirGroupsSlots) {
  for (int p = 0; p < kKeyBindingProfiles; ++p)
    for (int s = 0; s < kKeyBindingSets; ++s)
      for (int b = 0; b < kKeyBindingButtons; ++b) GetKeyboardBindings(p, s)[b] = 999;
  kxKeyConfig::ResetToDefault(0);
  struct Case {
    int profile, set, button;
    int32_t code;
  };
  const Case cases[] = {
      {0, 0, 2, 82},    // up: KB_UP
      {0, 0, 8, 21},    // battle row 4 (BUTTON_R_LEFT): KB_R
      {0, 1, 8, 0},     // unbound in the second set
      {1, 0, 7, 40},    // menu row 4 (BUTTON_R_DOWN): KB_ENTER
      {1, 1, 9, 41},    // menu row 5 (BUTTON_R_RIGHT): KB_ESC
      {2, 0, 5, 51},    // right: KB_SEMICOLON
      {3, 0, 0, 37},    // select (row 12): KB_8
      {3, 1, 2, 0},     // profile 3's second set is empty
      {0, 0, 12, 999},  // BUTTON_L3: no row, left alone
      {2, 1, 15, 999},  // BUTTON_R3: no row, left alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetKeyboardBindings(c.profile, c.set)[c.button], c.code) << c.profile << c.set << c.button;
}

}  // namespace
