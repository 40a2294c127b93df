#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio.h"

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

}  // namespace
