// The opening movie scene on the engine's movie manager over a temporary
// movie folder (fake clock): the presses that skip it and those that do
// not, and the movies that cannot play (no movie manager, no file), which
// count as over so that the title never waits behind an empty screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "middleware/movie.h"
#include "middleware/mwfs.h"
#include "movie/zokxcrisofdec2manager.h"
#include "moviewriter.h"
#include "os/os.h"
#include "sys/kxmovie.h"
#include "boot/kxsceneopeningmovie.h"
#include "testtempdir.h"
#include "uiwindowfixture.h"

namespace {

class OpeningMovieTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    kxScreenInputHooks hooks;
    hooks.getPointerRecord = [](int32_t, kxPointerRecord* record) {
      *record = Pointer();
      return true;
    };
    hooks.getConfirmMask = [] { return static_cast<uint32_t>(kDecide); };
    hooks.getCancelMask = [] { return static_cast<uint32_t>(kCancel); };
    kxSetScreenInputHooks(&hooks);
  }
  void TearDown() override {
    if (movies_) {
      zokxCriSofdec2Manager::Destroy();
      mwfs::DestroyBinder(binder_);
      if (ownsLibrary_) {
        EXPECT_EQ(mwfs::FinalizeLibrary(), mwfs::kOk);
      }
    }
    kxSetMovieHooks(kxMovieHooks{});
    UiWindowFixture::TearDown();
  }
  // The movie manager over the temporary folder, with the opening movie
  // when asked for.
  void StartMovies(bool withFile) {
    // The fixture's load system may have the file library up already.
    mwfs::Config config;
    work_.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    ownsLibrary_ = mwfs::InitializeLibrary(config, work_.data(), static_cast<int64_t>(work_.size())) == mwfs::kOk;
    ASSERT_EQ(mwfs::CreateBinder(&binder_), mwfs::kOk);
    int32_t size = 0;
    ASSERT_EQ(mwfs::GetDirectoryBindWorkSize(binder_, tmp_.path().c_str(), &size), mwfs::kOk);
    bindWork_.resize(static_cast<size_t>(size));
    mwfs::BindId id = 0;
    ASSERT_EQ(mwfs::BindDirectory(binder_, tmp_.path().c_str(), bindWork_.data(), size, &id), mwfs::kOk);
    zokxCriSofdec2Manager::Create();
    zokxCriSofdec2Manager::Get()->SetBinder(binder_);
    movies_ = true;
    if (withFile) {
      ASSERT_TRUE(tmp_.WriteFile("data/movie/opening.usm", testsupport::BuildMovie(2, 2, 600, 33333)));
    }
  }
  // The scene's states until it pops (or `frames` have run), with these
  // pad buttons and pointer buttons going down on frame `pressAt`.
  std::vector<int32_t> Run(kxSceneOpeningMovie& scene, int frames, int pressAt, uint32_t pad, uint32_t click) {
    std::vector<int32_t> states;
    for (int frame = 0; frame < frames && scene.GetState() != kxSceneOpeningMovie::kStateCount; ++frame) {
      Press(frame == pressAt ? pad : 0);
      PointerFrame(10, 10, frame == pressAt ? click : 0);
      scene.Update();
      if (zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get()) m->Update();
      clock_.AdvanceMicroseconds(16667);
      states.push_back(scene.GetState());
    }
    Press(0);
    return states;
  }

  os::FakeClock clock_;
  testsupport::TestTempDir tmp_;
  std::vector<uint8_t> work_, bindWork_;
  mwfs::Binder* binder_ = nullptr;
  bool movies_ = false;
  bool ownsLibrary_ = false;
};

TEST_F(OpeningMovieTest, SkipPressesEndItInTheSameFrameAndDirectionsDoNot) {
  struct Row {
    const char* name;
    uint32_t pad;
    uint32_t click;
    bool skips;
  };
  const Row rows[] = {
      {"decide", kDecide, 0, true}, {"start", kxSceneOpeningMovie::kSkipBit, 0, true},
      {"left click", 0, 1, true},   {"up", kUp, 0, false},
      {"down", kDown, 0, false},    {"cancel", kCancel, 0, false},
  };
  ASSERT_NO_FATAL_FAILURE(StartMovies(true));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxSceneOpeningMovie scene;
    scene.Begin(nullptr);
    const std::vector<int32_t> states = Run(scene, 30, 10, row.pad, row.click);
    ASSERT_GE(states.size(), 11u);
    EXPECT_EQ(states[9], kxSceneOpeningMovie::kPlayMovie) << "playing";
    EXPECT_EQ(states[10], row.skips ? kxSceneOpeningMovie::kFadeOutExit : kxSceneOpeningMovie::kPlayMovie);
    scene.End();
  }
}

TEST_F(OpeningMovieTest, AMovieThatCannotPlayCountsAsOver) {
  struct Row {
    const char* name;
    bool manager;
  };
  for (const Row& row : {Row{"no movie manager", false}, Row{"no file", true}}) {
    SCOPED_TRACE(row.name);
    if (row.manager && !movies_) {
      ASSERT_NO_FATAL_FAILURE(StartMovies(false));
    }
    kxSceneOpeningMovie scene;
    scene.Begin(nullptr);
    const std::vector<int32_t> states = Run(scene, 120, -1, 0, 0);
    EXPECT_EQ(scene.GetState(), kxSceneOpeningMovie::kStateCount) << "popped";
    EXPECT_LT(states.size(), 60u) << "without waiting for a movie";
    scene.End();
  }
}

}  // namespace
