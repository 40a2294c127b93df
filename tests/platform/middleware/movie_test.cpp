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
  player.SetFile(nullptr, Write("a.usm", testsupport::BuildMovie(2, 2, 4, 1000)).c_str());
  player.SetLoop(true);
  player.Start();
  EXPECT_EQ(player.GetDurationMicroseconds(), 4000u);
  clock_.AdvanceMicroseconds(9500);
  player.Update();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::Playing);
  EXPECT_EQ(player.GetFrameIndex(), 1);
  player.Stop();
  EXPECT_EQ(player.GetStatus(), mwmovie::Status::Stop);
  mwmovie::FrameInfo frame;
  EXPECT_FALSE(player.ReferFrame(&frame));
}

TEST_F(MoviePlayer, FramesAreReferredWhenDueCopiedAsThreePlanesAndDiscarded) {
  testsupport::MovieSpec spec;
  spec.width = 4;
  spec.height = 2;
  spec.frames = 3;
  spec.frameMicroseconds = 1000;
  spec.fill = [](uint32_t i, uint8_t* y, uint8_t* u, uint8_t* v) {
    for (int p = 0; p < 8; ++p) y[p] = static_cast<uint8_t>(10 * i + p);
    u[0] = static_cast<uint8_t>(100 + i), u[1] = static_cast<uint8_t>(110 + i);
    v[0] = static_cast<uint8_t>(200 + i), v[1] = static_cast<uint8_t>(210 + i);
  };
  mwmovie::Player player;
  player.SetFile(nullptr, Write("p.usm", testsupport::BuildMovie(spec)).c_str());
  player.Start();
  EXPECT_EQ(player.GetInfo().width, 4u);
  EXPECT_EQ(player.GetInfo().audioTracks, 0u);
  mwmovie::FrameInfo frame;
  ASSERT_TRUE(player.ReferFrame(&frame));
  EXPECT_EQ(frame.index, 0);
  EXPECT_TRUE(player.IsFrameOnTime(frame));
  uint8_t y[8], u[2], v[2];
  ASSERT_TRUE(player.CopyFrame(frame, y, u, v));
  EXPECT_EQ((std::vector<uint8_t>(y, y + 8)), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(u[1], 110);
  EXPECT_EQ(v[0], 200);
  player.DiscardFrame(frame);
  // The next frame is referred ahead of its time.
  ASSERT_TRUE(player.ReferFrame(&frame));
  EXPECT_EQ(frame.index, 1);
  EXPECT_FALSE(player.IsFrameOnTime(frame));
  clock_.AdvanceMicroseconds(1000);
  player.Update();
  EXPECT_TRUE(player.IsFrameOnTime(frame));
  // A late reader skips to the frame that is due.
  clock_.AdvanceMicroseconds(1500);
  player.Update();
  ASSERT_TRUE(player.ReferFrame(&frame));
  EXPECT_EQ(frame.index, 2);
  ASSERT_TRUE(player.CopyFrame(frame, y, u, v));
  EXPECT_EQ(y[7], 27);
  EXPECT_EQ(v[1], 212);
  player.DiscardFrame(frame);
  EXPECT_FALSE(player.ReferFrame(&frame)) << "no frame after the last";
  frame.width = 8;
  EXPECT_FALSE(player.CopyFrame(frame, y, u, v)) << "a frame of another size is not copied";
}

TEST_F(MoviePlayer, FileRequestContinuesWithTheNextFile) {
  static std::string next;
  next = Write("b.usm", testsupport::BuildMovie(2, 2, 2, 1000));
  mwmovie::Player player;
  player.SetFile(nullptr, Write("a.usm", testsupport::BuildMovie(2, 2, 2, 1000)).c_str());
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
  cases.push_back({"odd width", patched(8, 3)});
  cases.push_back({"odd height", patched(12, 1)});
  cases.push_back({"version 1", patched(4, 1)});
  cases.push_back({"sound past the end", patched(24, 1)});
  {
    // 2,147,549,186 x 2,147,418,114 pixels: three planes of that size wrap
    // 64 bits to a few bytes.
    std::vector<uint8_t> b = patched(8, 2147549186u);
    const uint32_t height = 2147418114u, frames = 1;
    std::memcpy(b.data() + 12, &height, 4);
    std::memcpy(b.data() + 16, &frames, 4);
    b.resize(mwmovie::kMovieHeaderSize + 4);
    cases.push_back({"frame size wrapping 64 bits", b});
  }
  for (const Case& c : cases) {
    mwmovie::Player player;
    std::string path = tmp_ / "missing.usm";
    if (!c.bytes.empty()) path = Write("m.usm", c.bytes);
    player.SetFile(nullptr, path.c_str());
    ::testing::internal::CaptureStderr();
    player.Start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(player.GetStatus(), mwmovie::Status::PlayEnd) << c.label;
    // One line names the file and what is wrong with it.
    const std::string reason = c.bytes.empty() ? "not found" : "damaged: not a whole movie of this game's kind";
    EXPECT_EQ(said, "data: " + path + ": " + reason + "; the movie is skipped\n") << c.label;
    mwmovie::FrameInfo frame;
    EXPECT_FALSE(player.ReferFrame(&frame)) << c.label;
  }
}

}  // namespace
