#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/kxconfigini.h"
#include "testtempdir.h"

namespace {

// Every call ApplyScreenSetting makes, as text.
std::vector<std::string> g_calls;
int32_t g_maxSamples = 4;

void Log(const std::string& s) { g_calls.push_back(s); }

kxScreenSettingTargets RecordingTargets() {
  kxScreenSettingTargets t;
  t.setShadowCascades = [](int32_t count, const int32_t sizes[4]) {
    Log("shadow " + std::to_string(count) + " " + std::to_string(sizes[0]) + "," + std::to_string(sizes[1]) + "," +
        std::to_string(sizes[2]) + "," + std::to_string(sizes[3]));
  };
  t.setTextureLoadLevel = [](int32_t level) { Log("texture " + std::to_string(level)); };
  t.resizeClientArea = [](int32_t w, int32_t h) { Log("client " + std::to_string(w) + "x" + std::to_string(h)); };
  t.setScreenSize = [](uint16_t w, uint16_t h) { Log("screen " + std::to_string(w) + "x" + std::to_string(h)); };
  t.resizeBackBuffers = [](int32_t w, int32_t h) { Log("buffers " + std::to_string(w) + "x" + std::to_string(h)); };
  t.setWindowMode = [](int32_t mode) { Log("mode " + std::to_string(mode)); };
  t.setFrameRate = [](int32_t rate) { Log("rate " + std::to_string(rate)); };
  t.getMaxSampleCount = [] { return g_maxSamples; };
  t.setSampleCount = [](int32_t count, int32_t multi) {
    Log("msaa " + std::to_string(count) + " " + std::to_string(multi));
  };
  t.setVSync = [](int32_t on) { Log("vsync " + std::to_string(on)); };
  return t;
}

class ApplyScreenSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_maxSamples = 4;
    const kxScreenSettingTargets targets = RecordingTargets();
    SetScreenSettingTargets(&targets);
    saved_ = GetScreenSetting();
  }
  void TearDown() override {
    SetScreenSettingTargets(nullptr);
    GetScreenSetting() = saved_;
  }
  // Writes the file, reads the record from it and applies it.
  std::vector<std::string> Apply(const std::string& ini) {
    EXPECT_TRUE(dir_.WriteFile("config.ini", ini));
    const std::string path = dir_ / "config.ini";
    ReadScreenSetting(path.c_str());
    g_calls.clear();
    ApplyScreenSetting(path.c_str());
    return g_calls;
  }
  testsupport::TestTempDir dir_;
  kxScreenSetting saved_{};
};

TEST_F(ApplyScreenSettingTest, SettingsTable) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* ini;
    V expected;
  } const cases[] = {
      {"window of 1280x720, low shadows and textures, 2 samples, vsync",
       "[screenSetting]\nwidth=1280\nheight=720\nwindowed=1\nshadowQuality=0\ntextureQuality=0\nmsaa=2\nvsync=1\n",
       V{"shadow 3 512,512,256,256", "texture 2", "client 1280x720", "screen 1280x720", "buffers 1280x720", "mode 0",
         "rate 60", "msaa 2 1", "vsync 1"}},
      {"exclusive full screen, middle quality",
       "[screenSetting]\nwidth=1920\nheight=1080\nwindowed=0\nshadowQuality=1\ntextureQuality=1\n",
       V{"shadow 4 1024,1024,768,768", "texture 1", "client 1920x1080", "screen 1920x1080", "buffers 1920x1080",
         "mode 1", "rate 60", "msaa 1 0", "vsync 0"}},
      {"borderless keeps the client area; an unknown shadow quality leaves shadows alone",
       "[screenSetting]\nwidth=800\nheight=600\nshadowQuality=5\ntextureQuality=7\n",
       V{"texture 0", "screen 800x600", "buffers 800x600", "mode 2", "rate 60", "msaa 1 0", "vsync 0"}},
      {"more samples than the device has are lowered, not failed",
       "[screenSetting]\nwidth=640\nheight=360\nwindowed=1\nmsaa=16\n",
       V{"shadow 4 2048,2048,1024,1024", "texture 0", "client 640x360", "screen 640x360", "buffers 640x360", "mode 0",
         "rate 60", "msaa 4 1", "vsync 0"}},
      {"a sample count below 1 becomes 1", "[screenSetting]\nwidth=640\nheight=360\nwindowed=1\nmsaa=-3\n",
       V{"shadow 4 2048,2048,1024,1024", "texture 0", "client 640x360", "screen 640x360", "buffers 640x360", "mode 0",
         "rate 60", "msaa 1 0", "vsync 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Apply(c.ini), c.expected);
  }
}

TEST_F(ApplyScreenSettingTest, NoResolutionWithoutADesktopSize) {
  SetDesktopSizeSource(nullptr);
  ResetDesktopSizeCache();
  const auto calls = Apply("[screenSetting]\nwindowed=1\n");
  for (const std::string& call : calls) EXPECT_NE(call.rfind("screen", 0), 0u) << call;
}

TEST_F(ApplyScreenSettingTest, MsaaAndVsyncAreReadAgainFromTheFile) {
  Apply("[screenSetting]\nwidth=640\nheight=360\nmsaa=1\nvsync=0\n");
  ASSERT_TRUE(dir_.WriteFile("config.ini", "[screenSetting]\nwidth=640\nheight=360\nmsaa=4\nvsync=1\n"));
  g_calls.clear();
  ApplyScreenSetting((dir_ / "config.ini").c_str());
  EXPECT_EQ(GetScreenSetting().msaa, 1);  // the record keeps the old value
  EXPECT_EQ(g_calls[g_calls.size() - 2], "msaa 4 1");
  EXPECT_EQ(g_calls.back(), "vsync 1");
}

}  // namespace
