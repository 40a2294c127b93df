#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "middleware/movie.h"
#include "middleware/mwfs.h"
#include "movie/zokxcrisofdec2manager.h"
#include "moviewriter.h"
#include "os/os.h"
#include "sound/kxsndsys.h"
#include "sys/kxmovie.h"
#include "testtempdir.h"

namespace {

struct FakeSound : kxSndSys {
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override { ++mainStops; }
  float GetVolumeFactor() const override { return 0.5f; }
  int32_t GetRunningFlag() const override { return running; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int mainStops = 0;
  int32_t running = 0;
};

uint8_t g_layers[8];
bool g_suspended = false;

class Movie : public ::testing::Test {
 protected:
  void SetUp() override {
    mwfs::Config config;
    work_.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    ASSERT_EQ(mwfs::InitializeLibrary(config, work_.data(), static_cast<int64_t>(work_.size())), mwfs::kOk);
    ASSERT_EQ(mwfs::CreateBinder(&binder_), mwfs::kOk);
    int32_t size = 0;
    ASSERT_EQ(mwfs::GetDirectoryBindWorkSize(binder_, tmp_.path().c_str(), &size), mwfs::kOk);
    bindWork_.resize(static_cast<size_t>(size));
    mwfs::BindId id = 0;
    ASSERT_EQ(mwfs::BindDirectory(binder_, tmp_.path().c_str(), bindWork_.data(), size, &id), mwfs::kOk);

    for (uint8_t& l : g_layers) l = 0x40;
    g_suspended = false;
    kxMovieHooks hooks;
    hooks.isAppSuspended = [] { return g_suspended; };
    hooks.getRegion = [] { return int32_t{1}; };
    hooks.getGameLayerFlags = [](int32_t id) -> uint8_t* { return id >= 0 && id < 8 ? &g_layers[id] : nullptr; };
    kxSetMovieHooks(hooks);
    kxSndSys::SetInstance(&sound_);
    zokxCriSofdec2Manager::Create();
    zokxCriSofdec2Manager::Get()->SetBinder(binder_);
    state_ = kxMovieState{};
  }
  void TearDown() override {
    zokxCriSofdec2Manager::Destroy();
    kxSndSys::SetInstance(nullptr);
    kxSetMovieHooks(kxMovieHooks{});
    EXPECT_EQ(mwfs::FinalizeLibrary(), mwfs::kOk);
  }
  void WriteMovie(const std::string& name, uint32_t frames, uint32_t frameUs) {
    ASSERT_TRUE(tmp_.WriteFile("data/movie/" + name, testsupport::BuildMovie(2, 2, frames, frameUs)));
  }

  os::FakeClock clock_;
  testsupport::TestTempDir tmp_;
  std::vector<uint8_t> work_, bindWork_;
  mwfs::Binder* binder_ = nullptr;
  FakeSound sound_;
  kxMovieState state_;
};

TEST(MoviePath, RegionSuffixes) {
  kxMovieEntry entry = *kxGetMovieEntry(0);
  struct Case {
    int32_t regional, region;
    const char* path;
  } cases[] = {{0, 1, "data/movie/opening.usm"},    {1, 0, "data/movie/opening_JP.usm"},
               {1, 1, "data/movie/opening_US.usm"}, {1, 2, "data/movie/opening_EU.usm"},
               {1, 3, "data/movie/opening.usm"},    {1, -1, "data/movie/opening.usm"}};
  for (const Case& c : cases) {
    entry.regional = c.regional;
    char path[64];
    ASSERT_TRUE(kxBuildMoviePath(entry, c.region, path, sizeof(path)));
    EXPECT_STREQ(path, c.path) << c.regional << " " << c.region;
  }
  char tiny[8];
  EXPECT_FALSE(kxBuildMoviePath(entry, 0, tiny, sizeof(tiny)));
}

TEST(MovieTable, Entries) {
  kxMovieState state;
  EXPECT_STREQ(GetMovieName(&state, 0), "opening");
  EXPECT_STREQ(GetMovieName(&state, 1), "staffroll");
  EXPECT_EQ(GetMovieName(&state, 2), nullptr);
  EXPECT_EQ(GetMovieAudioMode(&state, 1), 0);
  EXPECT_FLOAT_EQ(kxGetMovieEntry(1)->volume, 0.7f);
  EXPECT_EQ(PlayMovie(&state, 5, 0), 0);
}

TEST_F(Movie, PlaysToTheEndAndRestoresLayers) {
  WriteMovie("opening.usm", 3, 100000);
  ASSERT_EQ(PlayMovie(&state_, 0, 42), 1);
  EXPECT_EQ(state_.currentId, 0);
  EXPECT_EQ(kxGetLastMoviePlayValue(), 42);
  EXPECT_EQ(sound_.mainStops, 1);
  EXPECT_EQ(g_layers[4], 0x41);
  EXPECT_EQ(g_layers[6], 0x41);
  EXPECT_EQ(g_layers[3], 0x40);
  mwmovie::Player* player = zokxCriSofdec2Manager::Get()->GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->GetVolume(), 0.7f * 0.5f);
  EXPECT_EQ(player->GetAudioTrack(), 0);
  EXPECT_FALSE(player->IsLooping());

  UpdateMovie(&state_);
  EXPECT_EQ(IsMovieFinished(&state_), 0);
  clock_.AdvanceMilliseconds(150);
  UpdateMovie(&state_);
  const zokxCriSofdec2Work* work = zokxCriSofdec2Manager::Get()->GetWork();
  EXPECT_EQ(work->frameIndex, 1);
  ASSERT_NE(work->frame, nullptr);
  EXPECT_EQ(work->frame[0], 1);
  clock_.AdvanceMilliseconds(200);
  UpdateMovie(&state_);
  EXPECT_EQ(IsMovieFinished(&state_), 1);

  StopMovie(&state_);
  EXPECT_EQ(state_.currentId, -1);
  EXPECT_EQ(g_layers[4], 0x40);
  EXPECT_EQ(g_layers[5], 0x40);
}

TEST_F(Movie, MissingMovieReportsFinished) {
  ASSERT_EQ(PlayMovie(&state_, 1, 0), 1);
  EXPECT_EQ(IsMovieFinished(&state_), 1);
  UpdateMovie(&state_);
  EXPECT_EQ(IsMovieFinished(&state_), 1);
}

TEST_F(Movie, CallerPauseDoesNotResumeWhileSuspended) {
  WriteMovie("opening.usm", 10, 100000);
  ASSERT_EQ(PlayMovie(&state_, 0, 0), 1);
  SetMoviePause(&state_, 1);
  EXPECT_EQ(IsMoviePaused(&state_), 1);
  g_suspended = true;
  UpdateMovie(&state_);
  EXPECT_EQ(state_.suspendPause, 1);
  SetMoviePause(&state_, 0);
  EXPECT_EQ(IsMoviePaused(&state_), 1);  // still suspended
  clock_.AdvanceMilliseconds(500);
  UpdateMovie(&state_);
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetWork()->frameIndex, 0);  // paused time does not count
  g_suspended = false;
  UpdateMovie(&state_);
  EXPECT_EQ(IsMoviePaused(&state_), 0);
  clock_.AdvanceMilliseconds(250);
  UpdateMovie(&state_);
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetWork()->frameIndex, 2);
}

TEST_F(Movie, RestartKeepsOriginalLayerFlagsAndAbortEnds) {
  WriteMovie("opening.usm", 10, 100000);
  ASSERT_EQ(PlayMovie(&state_, 0, 0), 1);
  SetMoviePause(&state_, 1);
  RestartMovie(&state_);
  EXPECT_EQ(state_.callerPause, 0);
  EXPECT_EQ(IsMovieFinished(&state_), 0);
  StopMovie(&state_);
  EXPECT_EQ(g_layers[4], 0x40);  // the bytes saved before the first switch-off
  RestartMovie(&state_);
  EXPECT_EQ(g_layers[4], 0x41);
  AbortMovie(&state_);
  EXPECT_EQ(IsMovieFinished(&state_), 1);
  EXPECT_EQ(state_.currentId, -1);
}

TEST_F(Movie, AudioTrackFollowsSoundRunningFlag) {
  WriteMovie("opening.usm", 1, 100000);
  kxMovieEntry entry = *kxGetMovieEntry(0);
  entry.audioMode = 2;
  entry.requestMode = 1;
  sound_.running = 0;
  ASSERT_EQ(PlayMovieFile(&state_, entry, 0), 1);
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetPlayer()->GetAudioTrack(), 1);
  EXPECT_EQ(state_.currentId, -1);  // only PlayMovie records the id
  sound_.running = 1;
  ASSERT_EQ(PlayMovieFile(&state_, entry, 0), 1);
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetPlayer()->GetAudioTrack(), 0);
  entry.available = 0;
  EXPECT_EQ(PlayMovieFile(&state_, entry, 0), 0);
  EXPECT_EQ(sound_.mainStops, 2);
}

TEST_F(Movie, IsStoppedWantsAPlayerAndCloseWaitsTwoFramesBeforeReleasingIt) {
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  EXPECT_FALSE(m->IsStopped()) << "no player before Prepare";
  m->Start(binder_, "data/movie/opening.usm");
  EXPECT_EQ(m->GetPlayer(), nullptr) << "Start without a player does nothing";
  m->Prepare();
  EXPECT_TRUE(m->IsStopped()) << "a new player is stopped";
  WriteMovie("opening.usm", 10, 100000);
  m->Start(binder_, "data/movie/opening.usm");
  m->Update();
  EXPECT_FALSE(m->IsStopped());
  // The wait comes while the player still exists: 2000 / 60 ms, truncated.
  static bool playerDuringSleep = false;
  playerDuringSleep = false;
  clock_.SetSleepObserver(
      [](void*, uint32_t) { playerDuringSleep = zokxCriSofdec2Manager::Get()->GetPlayer() != nullptr; }, nullptr);
  const uint64_t before = clock_.Microseconds();
  m->Close();
  clock_.SetSleepObserver(nullptr, nullptr);
  EXPECT_EQ(clock_.Microseconds() - before, 33000u);
  EXPECT_TRUE(playerDuringSleep);
  EXPECT_EQ(m->GetPlayer(), nullptr);
  EXPECT_EQ(m->GetWork()->frame, nullptr);
  EXPECT_FALSE(m->IsStopped());
  m->SetPause(true);
  EXPECT_FALSE(m->IsPaused()) << "without a player nothing pauses";
  m->SetDataChannel(3);
  EXPECT_EQ(m->GetWork()->dataChannel, 3);
  m->Prepare();
  EXPECT_EQ(m->GetPlayer()->GetDataChannel(), 3) << "a new player reads the stored channel";
}

TEST(MovieWithoutManager, StillStopsMusicAndNeverReportsFinished) {
  FakeSound sound;
  kxSndSys::SetInstance(&sound);
  kxMovieState state;
  EXPECT_EQ(PlayMovie(&state, 0, 0), 1);
  EXPECT_EQ(sound.mainStops, 1);
  EXPECT_EQ(IsMovieFinished(&state), 0);
  EXPECT_EQ(IsMoviePaused(&state), 0);
  StopMovie(&state);
  UpdateMovie(&state);
  kxSndSys::SetInstance(nullptr);
}

}  // namespace
