#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "os/os.h"

namespace {

platform::audio::Format AudioTestFormat(uint32_t channels, platform::audio::SampleType type) {
  platform::audio::Format format;
  format.sampleRate = 48000;
  format.channels = channels;
  format.bufferFrames = 64;
  format.sampleType = type;
  return format;
}

TEST(AudioFake, SourcesAreSummedAndRunDryIntoSilence) {
  platform::audio::FakeSink sink(AudioTestFormat(2, platform::audio::SampleType::kFloat32));
  std::string error;
  platform::audio::Device* device = platform::audio::OpenDevice(nullptr, &error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->Name(), "Fake Output");
  platform::audio::Source* a = device->AddSource(8);
  platform::audio::Source* b = device->AddSource(8);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const float first[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  const float second[4] = {1.0f, 1.0f, 2.0f, 2.0f};
  EXPECT_EQ(a->Write(first, 3), 3u);
  EXPECT_EQ(b->Write(second, 2), 2u);
  EXPECT_EQ(a->FreeFrames(), 5u);
  ASSERT_TRUE(device->Start());
  ASSERT_TRUE(sink.Step(4));
  const std::vector<float> played = sink.PlayedFloats();
  const std::vector<float> expected = {1.1f, 1.2f, 2.3f, 2.4f, 0.5f, 0.6f, 0.0f, 0.0f};
  ASSERT_EQ(played.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(played[i], expected[i]) << i;
  // The step signalled both sources' room.
  EXPECT_TRUE(a->WaitRoom(0));
  EXPECT_TRUE(b->WaitRoom(0));
  EXPECT_FALSE(a->WaitRoom(0));
  EXPECT_EQ(a->FreeFrames(), 8u);
  // A full ring takes what fits; a lost device takes nothing.
  std::vector<float> many(20, 0.5f);
  EXPECT_EQ(a->Write(many.data(), 10), 8u);
  sink.SetLost(true);
  EXPECT_TRUE(device->Lost());
  EXPECT_EQ(b->Write(many.data(), 1), 0u);
  platform::audio::CloseDevice(device);
}

TEST(AudioFake, NamesRenderCallbackAndShortSamples) {
  platform::audio::FakeSink sink(AudioTestFormat(1, platform::audio::SampleType::kInt16), {"One", "Two"});
  EXPECT_EQ(platform::audio::OutputDeviceNames(), (std::vector<std::string>{"One", "Two"}));
  std::string error;
  EXPECT_EQ(platform::audio::OpenDevice("Three", &error), nullptr);
  EXPECT_FALSE(error.empty());
  platform::audio::Device* device = platform::audio::OpenDevice("Two", &error);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Name(), "Two");
  platform::audio::Source* source = device->AddSource(4);
  const float samples[2] = {0.5f, -2.0f};
  source->Write(samples, 2);
  sink.Step(2);
  EXPECT_FLOAT_EQ(sink.PlayedFloats()[0], 16383.0f / 32767.0f);
  EXPECT_FLOAT_EQ(sink.PlayedFloats()[1], -1.0f);
  static uint32_t calls = 0;
  calls = 0;
  device->SetRenderCallback(
      [](void*, void* buffer, uint32_t frames, const platform::audio::Format& format) {
        ++calls;
        auto* out = static_cast<int16_t*>(buffer);
        for (uint32_t i = 0; i < frames * format.channels; ++i) out[i] = 1234;
      },
      nullptr);
  sink.Step(3);
  EXPECT_EQ(calls, 1u);
  EXPECT_EQ(sink.Played().size(), 10u);
  platform::audio::CloseDevice(device);
}

TEST(AudioSdl, DummyDriverOpensTheDefaultDevice) {
  std::string error;
  platform::audio::Device* device = platform::audio::OpenDevice(nullptr, &error);
  if (device == nullptr) GTEST_SKIP() << "no SDL audio: " << error;
  EXPECT_EQ(device->GetFormat().sampleRate, 48000u);
  EXPECT_EQ(device->GetFormat().channels, 2u);
  EXPECT_EQ(device->GetFormat().sampleType, platform::audio::SampleType::kFloat32);
  platform::audio::Source* source = device->AddSource(4096);
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(device->Start());
  // The dummy device plays on time: the ring drains and room is signalled.
  std::vector<float> frames(2 * 512, 0.25f);
  source->Write(frames.data(), 512);
  EXPECT_TRUE(source->WaitRoom(2000));
  platform::audio::CloseDevice(device);
}

// Sets environment variables for a scope and puts the old values back.
class AudioTestEnv {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    setenv(name, value.c_str(), 1);
  }
  ~AudioTestEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) {
        setenv(it->name, it->value.c_str(), 1);
      } else {
        unsetenv(it->name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

struct AudioTestCapture {
  std::mutex lock;
  std::vector<int16_t> frames;
  uint32_t channels = 1;
  uint32_t wanted = 0;
  os::Event enough{true, false};
  static void Take(void* user, const int16_t* frames, uint32_t count) {
    auto* self = static_cast<AudioTestCapture*>(user);
    std::lock_guard<std::mutex> hold(self->lock);
    for (uint32_t i = 0; i < count; ++i) self->frames.push_back(frames[size_t{i} * self->channels]);
    if (self->frames.size() >= self->wanted) self->enough.Set();
  }
};

TEST(AudioSdl, DiskDriverCapturesItsInputFile) {
  // One second of a 1 kHz tone as the driver's input, 16-bit mono at 48 kHz.
  const std::filesystem::path input =
      std::filesystem::temp_directory_path() / ("qel_capture_" + std::to_string(getpid()) + ".raw");
  std::vector<int16_t> tone(48000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 1000.0 * i / 48000));
  {
    FILE* f = std::fopen(input.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(tone.data(), 2, tone.size(), f);
    std::fclose(f);
  }
  {
    AudioTestEnv env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILEIN", input.string());
    env.Set("SDL_DISKAUDIODELAY", "0");
    AudioTestCapture capture;
    capture.wanted = 24000;
    std::string error;
    platform::audio::CaptureDevice* device =
        platform::audio::OpenCaptureDevice(&AudioTestCapture::Take, &capture, &error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    const platform::audio::Format format = device->GetFormat();
    EXPECT_EQ(format.sampleType, platform::audio::SampleType::kInt16);
    EXPECT_EQ(format.sampleRate, 48000u);
    EXPECT_GT(format.bufferFrames, 0u);
    capture.channels = format.channels;
    ASSERT_TRUE(device->Start());
    const bool enough = capture.enough.WaitFor(10000);
    platform::audio::CloseCaptureDevice(device);
    ASSERT_TRUE(enough);
    std::lock_guard<std::mutex> hold(capture.lock);
    ASSERT_GE(capture.frames.size(), 24000u);
    const std::vector<int16_t> first(capture.frames.begin(), capture.frames.begin() + 24000);
    EXPECT_EQ(first, std::vector<int16_t>(tone.begin(), tone.begin() + 24000));
  }
  std::filesystem::remove(input);
}

TEST(AudioFake, CaptureSourceFeedsTheOpenDeviceOrRefuses) {
  platform::audio::FakeCaptureSource source({16000, 2, 320, platform::audio::SampleType::kFloat32});
  AudioTestCapture capture;
  capture.channels = 2;
  capture.wanted = 1;
  const int16_t packet[4] = {1, 2, 3, 4};
  EXPECT_FALSE(source.Feed(packet, 2)) << "no device";
  std::string error;
  platform::audio::CaptureDevice* device =
      platform::audio::OpenCaptureDevice(&AudioTestCapture::Take, &capture, &error);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetFormat().sampleType, platform::audio::SampleType::kInt16);
  EXPECT_EQ(device->GetFormat().sampleRate, 16000u);
  EXPECT_EQ(platform::audio::OpenCaptureDevice(nullptr, nullptr, &error), nullptr) << "one device at a time";
  EXPECT_FALSE(source.Feed(packet, 2)) << "not started";
  ASSERT_TRUE(device->Start());
  EXPECT_TRUE(source.Feed(packet, 2));
  EXPECT_EQ(capture.frames, (std::vector<int16_t>{1, 3}));
  device->Restart();
  EXPECT_EQ(source.Restarts(), 1u);
  platform::audio::CloseCaptureDevice(device);
  EXPECT_FALSE(source.IsOpen());
  source.SetRefused(true);
  EXPECT_EQ(platform::audio::OpenCaptureDevice(nullptr, nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
