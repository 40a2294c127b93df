// The device driver on SDL's own drivers: "dummy" (no sound, on time) and
// "disk" (the samples go to a file the test reads back).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "os/os.h"
#include "zosccorefixture.h"

namespace {

// Sets an environment variable for the scope and puts the old value back.
class SdlEnvScope {
 public:
  SdlEnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name); old != nullptr) old_ = old;
    had_ = std::getenv(name) != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~SdlEnvScope() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// What the mixer thread does at each period begin: commit, and start the
// voice the test handed over; at each period end: count and tell the test.
struct SdlMixerHooks {
  std::atomic<zoscCoreVoice*> voice{nullptr};
  std::atomic<bool> started{false};
  std::atomic<uint32_t> periods{0};
  uint32_t target = 0;
  os::Event reached;
};
SdlMixerHooks* g_sdlHooks = nullptr;

void SdlPeriodBegin() {
  zoscCoreCommit();
  zoscCoreVoice* voice = g_sdlHooks->voice.load();
  if (voice != nullptr && !g_sdlHooks->started.load()) {
    zoscVoiceAddBus(voice, zoscCoreMasterBus());
    zoscVoiceStart(voice);
    g_sdlHooks->started = true;
  }
}

void SdlPeriodEnd() {
  if (g_sdlHooks->periods.fetch_add(1) + 1 == g_sdlHooks->target) g_sdlHooks->reached.Set();
}

// Runs the device driver on SDL until `periods` periods were mixed, with a
// 1 kHz voice when `tone` is set.
void SdlRunDriver(uint32_t periods, bool tone, zoscSystem* format) {
  SdlMixerHooks hooks;
  hooks.target = periods;
  g_sdlHooks = &hooks;
  zoscCoreSetPeriodBeginCallback(SdlPeriodBegin);
  zoscCoreSetPeriodEndCallback(SdlPeriodEnd);
  ZoscCoreScopeOptions options;
  options.driver = kZoscDriverDevice;
  options.fake = false;
  options.start = false;
  ZoscCoreScope core(options);
  const zoscResult started = core.Start();
  if (started != kZoscOk) {
    g_sdlHooks = nullptr;
    GTEST_SKIP() << "no SDL audio device";
  }
  *format = core.System();
  std::vector<uint8_t> file;
  zoscCoreVoice* voice = nullptr;
  if (tone) {
    file = ZoscWavFile(ZoscSine(1000, 16000, 48000, format->sampleRate), 1, format->sampleRate);
    ASSERT_EQ(zoscCreateVoiceLinked(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                                    &voice),
              kZoscOk);
    hooks.voice = voice;
  }
  hooks.reached.Wait();
  EXPECT_EQ(zoscCoreStop(), kZoscOk);
  core.MarkStopped();
  EXPECT_GE(zoscOutputGetState().periodsMixed, periods);
  if (voice != nullptr) {
    zoscCoreListUnlink(&voice->link);
    zoscDestroyVoice(voice);
  }
  g_sdlHooks = nullptr;
}

TEST(ZoscOutputSdl, DummyDriverMixesPeriods) {
  SdlEnvScope driver("SDL_AUDIODRIVER", "dummy");
  zoscSystem format{};
  SdlRunDriver(10, false, &format);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_EQ(format.sampleRate, 48000u);
  EXPECT_EQ(format.channels, 2u);
  EXPECT_EQ(format.periodFrames, 480u);
}

TEST(ZoscOutputSdl, DiskDriverWritesTheTone) {
  char folder[] = "/tmp/zoscdiskXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/out.raw";
  {
    SdlEnvScope driver("SDL_AUDIODRIVER", "disk");
    SdlEnvScope file("SDL_DISKAUDIOFILE", path);
    zoscSystem format{};
    SdlRunDriver(40, true, &format);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(format.channels, 2u);
  }
  std::vector<float> samples;
  if (FILE* in = std::fopen(path.c_str(), "rb"); in != nullptr) {
    float frame[2];
    while (std::fread(frame, sizeof(float), 2, in) == 2) samples.push_back(frame[0]);
    std::fclose(in);
  }
  std::remove(path.c_str());
  rmdir(folder);
  // Zero crossings of the left channel: 2 per millisecond, 24 frames apart
  // at 48 kHz. A loaded machine may leave gaps of silence where the mixer
  // came late, so only crossings inside runs of sound count.
  size_t gaps = 0;
  size_t onPace = 0;
  size_t lastCrossing = 0;
  size_t zeros = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    zeros = samples[i] == 0.0f ? zeros + 1 : 0;
    if (zeros >= 4) {
      lastCrossing = 0;  // a gap: the next run starts afresh
      continue;
    }
    if ((samples[i - 1] < 0.0f) == (samples[i] < 0.0f)) continue;
    if (lastCrossing != 0) {
      const size_t gap = i - lastCrossing;
      ++gaps;
      if (gap >= 23 && gap <= 25) ++onPace;
    }
    lastCrossing = i;
  }
  ASSERT_GE(gaps, 150u) << "too little sound reached the file";
  EXPECT_GE(onPace * 100, gaps * 95) << onPace << " of " << gaps;
}

}  // namespace
