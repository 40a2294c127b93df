#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "faketextureservices.h"
#include "kitsoundbuilder.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "middleware/movie.h"
#include "middleware/mwfs.h"
#include "middleware/sound.h"
#include "recordingpassops.h"
#include "renderbridge/zokxzotformat.h"
#include "texture/zokxtextureidmanager.h"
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
  EXPECT_EQ(player->GetFrameIndex(), 1);
  ASSERT_NE(work->planes[0].buffer, nullptr);
  EXPECT_EQ(work->planes[0].buffer[0], 1) << "the due frame's Y plane";
  EXPECT_EQ(work->planes[2].buffer[0], 1) << "and its V plane";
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
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetPlayer()->GetFrameIndex(), 0);  // paused time does not count
  g_suspended = false;
  UpdateMovie(&state_);
  EXPECT_EQ(IsMoviePaused(&state_), 0);
  clock_.AdvanceMilliseconds(250);
  UpdateMovie(&state_);
  EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetPlayer()->GetFrameIndex(), 2);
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
  EXPECT_EQ(m->GetWork()->planes[0].buffer, nullptr) << "the planes go with the player";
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

// ---- frames into textures, and the movie's sound

// Frames reach the plane textures: texture creations are read back from
// their containers, locked textures write into buffers the fake holds for
// every id the id manager can hand out here.
class MovieFrames : public Movie {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Movie::SetUp());
    zokxTextureIdManager::Create(8);
    for (uint32_t index = 1; index <= 32; ++index) gpu_.pixels[kZokxTextureIdSingle | index << 8].assign(4096, 0);
  }
  void TearDown() override {
    Movie::TearDown();  // the manager lets its textures go first
    zokxTextureIdManager::Destroy();
  }
  struct Made {
    uint32_t width, height, format;
  };
  std::vector<Made> Creations() const {
    std::vector<Made> made;
    for (const auto& c : gpu_.creations) {
      std::vector<uint8_t> container = c.container;
      zokxZotRecord r;
      if (zokxZotLocateRecord(container.data(), static_cast<uint32_t>(container.size()), 0, &r))
        made.push_back({r.width, r.height, r.format});
    }
    return made;
  }
  std::vector<uint8_t> TexturePixels(int32_t texture, size_t bytes) {
    const uint32_t id = zokxCriSofdec2Manager::Get()->GetWork()->textures[texture].GetTextureHandle();
    const std::vector<uint8_t>& p = gpu_.pixels[id];
    return std::vector<uint8_t>(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, p.size())));
  }
  static testsupport::MovieSpec Plain(uint32_t width, uint32_t height, uint8_t y, uint8_t u, uint8_t v) {
    testsupport::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frames = 2;
    spec.frameMicroseconds = 100000;
    spec.fill = [=](uint32_t, uint8_t* py, uint8_t* pu, uint8_t* pv) {
      std::fill_n(py, width * height, y);
      std::fill_n(pu, width / 2 * (height / 2), u);
      std::fill_n(pv, width / 2 * (height / 2), v);
    };
    return spec;
  }

  testsupport::FakeTextureServices gpu_;
};

TEST_F(MovieFrames, ASizeChangeMakesTexturesOfTheNewSizeBeforeItsFirstUpload) {
  ASSERT_TRUE(tmp_.WriteFile("data/movie/a.usm", testsupport::BuildMovie(Plain(4, 2, 10, 20, 30))));
  ASSERT_TRUE(tmp_.WriteFile("data/movie/b.usm", testsupport::BuildMovie(Plain(8, 4, 200, 100, 50))));
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  m->Prepare();
  static const char* next = "data/movie/b.usm";
  m->SetDataRequestCallback(
      [](void*, const char** path, mwfs::Binder**) {
        *path = next;
        next = nullptr;
      },
      nullptr);
  m->Start(binder_, "data/movie/a.usm");
  m->Update();
  const zokxCriSofdec2Work* work = m->GetWork();
  ASSERT_EQ(Creations().size(), 4u);
  EXPECT_EQ(work->uploadCount, 1u);
  EXPECT_EQ(work->planes[0].size, 8u);
  EXPECT_EQ(work->planes[1].size, 2u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(work->planes[1].buffer) % 128, 0u) << "planes are 128-byte aligned";
  EXPECT_EQ(TexturePixels(zokxCriSofdec2Work::kTexY, 8), std::vector<uint8_t>(8, 10));
  EXPECT_EQ(TexturePixels(zokxCriSofdec2Work::kTexV, 2), std::vector<uint8_t>(2, 30));

  // The second file, 8 x 4, follows seamlessly after 200 ms.
  clock_.AdvanceMilliseconds(250);
  m->Update();
  const std::vector<Made> made = Creations();
  ASSERT_EQ(made.size(), 8u);
  const Made want[8] = {{4, 2, 5}, {2, 1, 5}, {2, 1, 5}, {4, 2, 14}, {8, 4, 5}, {4, 2, 5}, {4, 2, 5}, {8, 4, 14}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(made[i].width, want[i].width) << i;
    EXPECT_EQ(made[i].height, want[i].height) << i;
    EXPECT_EQ(made[i].format, want[i].format) << i;
  }
  EXPECT_EQ(gpu_.releasedGroups.size(), 4u) << "the old textures went";
  EXPECT_EQ(work->uploadCount, 2u);
  EXPECT_EQ(work->planes[0].size, 32u);
  EXPECT_EQ(work->planes[2].width, 4u);
  EXPECT_EQ(TexturePixels(zokxCriSofdec2Work::kTexY, 32), std::vector<uint8_t>(32, 200))
      << "the new size's first frame, whole";
  EXPECT_EQ(TexturePixels(zokxCriSofdec2Work::kTexU, 8), std::vector<uint8_t>(8, 100));

  // Drawn over the whole target (no system: the default target at its
  // viewport) with the movie shader and the plane textures.
  testsupport::RecordingPassOps rec(320, 180);
  m->Draw();
  ASSERT_EQ(rec.sprites.size(), 1u);
  const zokxLayerSpriteDesc& sprite = rec.sprites[0];
  EXPECT_EQ(sprite.shader, kZokxShaderMovie);
  EXPECT_EQ(sprite.textureId, work->textures[zokxCriSofdec2Work::kTex1].GetTextureHandle());
  EXPECT_EQ(sprite.size[0], 320.0f);
  EXPECT_EQ(sprite.size[1], 180.0f);
  EXPECT_EQ(rec.Param(kZokxShaderMovie, "g_ScreenToUV"), (std::array<float, 4>{1 / 320.0f, 1 / 180.0f, 320, 180}));
  const char* const planeNames[3] = {"texY", "texU", "texV"};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ((rec.textures[{kZokxShaderMovie, planeNames[i]}]),
              static_cast<int32_t>(work->textures[i].GetTextureHandle()))
        << planeNames[i];
    EXPECT_EQ(zokxTextureIdManager::Get()->Find(kZokxCriTextureBufferPath, planeNames[i]),
              work->textures[i].GetTextureHandle())
        << "registered under its name";
  }
  m->Close();
  EXPECT_EQ(zokxTextureIdManager::Get()->Find(kZokxCriTextureBufferPath, "texY"), 0u);
  rec.sprites.clear();
  m->Draw();
  EXPECT_TRUE(rec.sprites.empty()) << "nothing to draw without a player";
}

TEST_F(MovieFrames, AFrameWhosePlanesCannotBeAllocatedIsDroppedWithoutAnUpload) {
  // The manager's heap: a small one that cannot hold a 64 x 64 Y plane.
  zokxCriSofdec2Manager::Destroy();
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  const int heapCount = heaps->GetHeapCount();
  if (heapCount == 0) heaps->SetHeapCount(2);
  int id = 1;
  while (id < heaps->GetHeapCount() && heaps->GetHeap(id) != nullptr) ++id;
  ASSERT_LT(id, heaps->GetHeapCount());
  heaps->CreateHeap(id, "MovieTiny", 2048, true);
  PushHeapId(id);
  zokxCriSofdec2Manager::Create();
  PopHeapId();
  zokxCriSofdec2Manager* m = zokxCriSofdec2Manager::Get();
  ASSERT_TRUE(tmp_.WriteFile("data/movie/big.usm", testsupport::BuildMovie(Plain(64, 64, 1, 2, 3))));
  m->Prepare();
  m->Start(binder_, "data/movie/big.usm");
  const int locks = gpu_.lockCount;
  m->Update();
  EXPECT_EQ(m->GetWork()->uploadCount, 0u);
  EXPECT_EQ(m->GetWork()->planes[0].buffer, nullptr);
  EXPECT_EQ(gpu_.lockCount, locks) << "no texture was written";
  mwmovie::FrameInfo frame;
  ASSERT_TRUE(m->GetPlayer()->ReferFrame(&frame));
  EXPECT_EQ(frame.index, 1) << "the frame was discarded";
  EXPECT_FALSE(m->IsStopped()) << "the movie goes on";
  zokxCriSofdec2Manager::Destroy();
  heaps->DestroyHeap(id);
  if (heapCount == 0) heaps->SetHeapCount(0);
  zokxCriSofdec2Manager::Create();
}

// The movie's sound through the sound kit into the output device.
class MovieSound : public Movie {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Movie::SetUp());
    ASSERT_TRUE(mwsound::InitializeLibrary());
    std::string error;
    device_ = platform::audio::OpenDevice(nullptr, &error);
    ASSERT_NE(device_, nullptr) << error;
    ASSERT_TRUE(device_->Start());
    ASSERT_TRUE(mwsound::AttachOutput(device_));
    sink_.WaitIdle();
    testsupport::MovieSpec spec;
    spec.frames = 60;
    spec.frameMicroseconds = 33333;
    spec.tracks = {testsupport::KitToneCue("track0", 1000, 2000), testsupport::KitToneCue("track1", 2000, 2000)};
    ASSERT_TRUE(tmp_.WriteFile("data/movie/opening.usm", testsupport::BuildMovie(spec)));
  }
  void TearDown() override {
    StopMovie(&state_);
    mwsound::DetachOutput();
    if (device_ != nullptr) platform::audio::CloseDevice(device_);
    mwsound::FinalizeLibrary();
    Movie::TearDown();
  }
  struct Heard {
    float peak = 0;
    int crossings = 0;
    size_t frames = 0;
  };
  // Plays `periods` device periods and measures the left channel.
  Heard Play(int periods) {
    const size_t before = sink_.PlayedFloats().size() / 2;
    for (int i = 0; i < periods; ++i) {
      sink_.Step(480);
      sink_.WaitIdle();
    }
    const std::vector<float> played = sink_.PlayedFloats();
    Heard h;
    int previous = 0;
    size_t first = 0, last = 0;
    for (size_t f = before; f < played.size() / 2; ++f) {
      const float v = played[f * 2];
      h.peak = std::max(h.peak, std::fabs(v));
      if (v == 0.0f) continue;
      if (first == 0) first = f;
      last = f;
      const int sign = v > 0.0f ? 1 : -1;
      if (previous != 0 && sign != previous) ++h.crossings;
      previous = sign;
    }
    // The frames from the first sound to the last.
    h.frames = first != 0 ? last - first + 1 : 0;
    return h;
  }

  platform::audio::FakeSink sink_{platform::audio::Format{48000, 2, 480, platform::audio::SampleType::kFloat32}};
  platform::audio::Device* device_ = nullptr;
};

TEST_F(MovieSound, TheTrackPlaysAtTheMovieVolumeStopsWithThePictureAndFollowsTheTrackChoice) {
  struct Row {
    const char* name;
    int32_t audioMode, running;
    double hz;
  } const rows[] = {{"track 0", 0, 0, 1000}, {"track 1 by the sound system's flag", 2, 0, 2000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kxMovieEntry entry = *kxGetMovieEntry(0);
    entry.audioMode = row.audioMode;
    sound_.running = row.running;
    ASSERT_EQ(PlayMovieFile(&state_, entry, 0), 1);
    ASSERT_TRUE(zokxCriSofdec2Manager::Get()->GetPlayer()->IsSoundPlaying());
    Heard h = Play(20);
    // The tone's amplitude (0.5) at the entry's volume 0.7 and the sound
    // system's factor 0.5.
    EXPECT_NEAR(h.peak, 0.5f * 0.7f * 0.5f, 0.01f);
    EXPECT_GT(h.frames, 4800u);
    EXPECT_NEAR(h.crossings, 2.0 * row.hz * h.frames / 48000.0, 4.0);

    SetMoviePause(&state_, 1);
    const int32_t frameBefore = zokxCriSofdec2Manager::Get()->GetPlayer()->GetFrameIndex();
    Play(2);  // what was queued before the pause
    h = Play(10);
    EXPECT_EQ(h.peak, 0.0f) << "paused sound is silent";
    clock_.AdvanceMilliseconds(200);
    UpdateMovie(&state_);
    EXPECT_EQ(zokxCriSofdec2Manager::Get()->GetPlayer()->GetFrameIndex(), frameBefore) << "and the picture stands";
    SetMoviePause(&state_, 0);
    h = Play(10);
    EXPECT_GT(h.peak, 0.1f) << "both go on";
    StopMovie(&state_);
    Play(2);
    EXPECT_EQ(Play(5).peak, 0.0f) << "a stopped movie is silent";
  }
}

}  // namespace
