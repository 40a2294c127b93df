#include "middleware/movie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "middleware/mwfs.h"
#include "moviewriter.h"
#include "os/os.h"
#include "testtempdir.h"

namespace {

class MoviePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    mwfs::Config config;
    work_.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    ASSERT_EQ(mwfs::InitializeLibrary(config, work_.data(), static_cast<int64_t>(work_.size())), mwfs::kOk);
  }
  void TearDown() override { EXPECT_EQ(mwfs::FinalizeLibrary(), mwfs::kOk); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(tmp_.WriteFile(name, bytes));
    return tmp_ / name;
  }
  os::FakeClock clock_;
  testsupport::TestTempDir tmp_;
  std::vector<uint8_t> work_;
};

TEST_F(MoviePlayer, LoopsWhenAsked) {
  mwmovie::Player player;
  player.SetFile(nullptr, Write("a.usm", testsupport::BuildMovie(1, 1, 4, 1000)).c_str());
  player.SetLoop(true);
  player.Start();
  EXPECT_EQ(player.GetDurationMicroseconds(), 4000u);
  clock_.AdvanceMicroseconds(9500);
  player.Update();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::Playing);
  EXPECT_EQ(player.GetFrameIndex(), 1);
  player.Stop();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::Stop);
  EXPECT_EQ(player.GetFrame(), nullptr);
}

TEST_F(MoviePlayer, FileRequestContinuesWithTheNextFile) {
  static std::string next;
  next = Write("b.usm", testsupport::BuildMovie(1, 1, 2, 1000));
  mwmovie::Player player;
  player.SetFile(nullptr, Write("a.usm", testsupport::BuildMovie(1, 1, 2, 1000)).c_str());
  int calls = 0;
  player.SetFileRequestCallback(
      [](void* user, const char** path, mwfs::Binder**) {
        if (++*static_cast<int*>(user) == 1) *path = next.c_str();
      },
      &calls);
  player.Start();
  clock_.AdvanceMicroseconds(3500);
  player.Update();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::Playing);
  EXPECT_EQ(player.GetFrameIndex(), 1);
  clock_.AdvanceMicroseconds(1000);
  player.Update();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::PlayEnd);
  EXPECT_EQ(calls, 2);
}

TEST_F(MoviePlayer, MalformedFilesEndAtOnce) {
  std::vector<uint8_t> good = testsupport::BuildMovie(2, 2, 3, 1000);
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"missing", {}});
  cases.push_back({"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"truncated frames", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  auto patched = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  cases.push_back({"bad magic", patched(0, 0x12345678)});
  cases.push_back({"huge frame count", patched(16, 0xffffffffu)});
  cases.push_back({"huge width", patched(8, 0xffffffffu)});
  cases.push_back({"zero duration", patched(20, 0)});
  {
    // 2,147,549,185 x 2,147,418,113 pixels: width * height * 4 is 2^64 + 4,
    // which wraps to the 4 bytes of a 28-byte file.
    std::vector<uint8_t> b = patched(8, 2147549185u);
    const uint32_t height = 2147418113u, frames = 1;
    std::memcpy(b.data() + 12, &height, 4);
    std::memcpy(b.data() + 16, &frames, 4);
    b.resize(28);
    cases.push_back({"frame size wrapping 64 bits", b});
  }
  for (const Case& c : cases) {
    mwmovie::Player player;
    std::string path = tmp_ / "missing.usm";
    if (!c.bytes.empty()) path = Write("m.usm", c.bytes);
    player.SetFile(nullptr, path.c_str());
    player.Start();
    EXPECT_EQ(player.GetStatus(), mwmovie::Status::PlayEnd) << c.label;
    EXPECT_EQ(player.GetFrame(), nullptr) << c.label;
  }
}

}  // namespace
