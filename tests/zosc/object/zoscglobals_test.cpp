#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zosctaps.h"
#include "zoscenginefixture.h"

namespace {

TEST(ZoscGlobals, LevelConversions) {
  struct Case {
    const char* name;
    float got;
    float expected;
    float tolerance;
  };
  const Case cases[] = {
      {"sine curve of 0.5", zoscGainToDb(0.5f, 2), -3.0103f, 0.001f},
      {"plain curve of 0 is the floor", zoscGainToDb(0.0f, 1), -90.0f, 0.0f},
      {"linear decibel curve of 0.25", zoscGainToDb(0.25f, 4), -67.5f, 0.0001f},
      {"circular curve of 1", zoscGainToDb(1.0f, 3), 0.0f, 0.0001f},
      {"unknown curve is the volume curve", zoscGainToDb(0.1f, 9), -45.0f, 0.001f},
      {"volume curve at the knee", zoscVolumeCurveDb(0.1f), -45.0f, 0.001f},
      {"volume curve below the knee", zoscVolumeCurveDb(0.05f), -67.5f, 0.001f},
      {"volume curve above the knee", zoscVolumeCurveDb(0.55f), -22.5f, 0.001f},
      {"volume curve at 1", zoscVolumeCurveDb(1.0f), 0.0f, 0.0001f},
      {"volume curve at 0 is the floor", zoscVolumeCurveDb(0.0f), -90.0f, 0.0f},
      {"cutoff at 0.5", zoscNormToCutoff(0.5f), 631.0f, 0.5f},
      {"cutoff at 1", zoscNormToCutoff(1.0f), 24000.0f, 0.0f},
      {"cutoff above 1", zoscNormToCutoff(2.0f), 24000.0f, 0.0f},
      {"cutoff at 0", zoscNormToCutoff(0.0f), 0.0f, 0.0f},
      {"cents of an octave", zoscRatioToCents(2.0f), 1200.0f, 0.01f},
      {"ratio of an octave down", zoscCentsToRatio(-1200.0f), 0.5f, 0.0001f},
      {"power of 10 dB", zoscDbToPower(10.0f), 10.0f, 0.001f},
      {"gain of -6 dB", zoscDbToGain(-6.0f), 0.50119f, 0.0001f},
      {"decibels of power 100", zoscPowerToDb(100.0f), 20.0f, 0.0001f},
      {"decibels of power 0 is the floor", zoscPowerToDb(0.0f), -90.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, c.tolerance) << c.name;
}

float CommonFloat(size_t offset) {
  float value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&zoscEngine().common) + offset, 4);
  return value;
}

TEST(ZoscGlobals, RevertRestoresTheSettingsFromBeforeTheFirstChange) {
  ZoscEngineScope engine;
  const size_t floor = offsetof(zoscCommonSettings, floorDb);
  const size_t speed = offsetof(zoscCommonSettings, speedOfSound);
  struct Case {
    const char* name;
    bool throughCommands;
  };
  for (const Case c : {Case{"direct", false}, Case{"engine commands", true}}) {
    zoscEngine().globalsChanged.store(false);
    if (c.throughCommands) {
      float value = -60.0f;
      uint32_t bits = 0;
      std::memcpy(&bits, &value, 4);
      zoscPostTwo(nullptr, zoscFourCC("sipf"), static_cast<uint32_t>(floor), bits);
      value = 340.0f;
      std::memcpy(&bits, &value, 4);
      zoscPostTwo(nullptr, zoscFourCC("sipf"), static_cast<uint32_t>(speed), bits);
      zoscPostTwo(nullptr, zoscFourCC("sipf"), static_cast<uint32_t>(floor), 0);
      zoscUpdate();
      zoscEngineTick();
      EXPECT_EQ(CommonFloat(floor), 0.0f) << c.name;
    } else {
      zoscSetCommonFloat(static_cast<uint32_t>(floor), -60.0f);
      EXPECT_TRUE(zoscEngine().globalsChanged.load()) << c.name;
      zoscSetCommonFloat(static_cast<uint32_t>(speed), 340.0f);
      zoscSetCommonFloat(static_cast<uint32_t>(floor), -70.0f);
      EXPECT_EQ(zoscGetFloorDb(), -70.0f) << c.name;
      EXPECT_EQ(zoscDecibel(0.0f), -70.0f) << c.name;
    }
    EXPECT_EQ(zoscGetSpeedOfSound(), 340.0f) << c.name;
    if (c.throughCommands) {
      zoscPostTwo(nullptr, zoscFourCC("rvin"), 0, 0);
      zoscUpdate();
      zoscEngineTick();
    } else {
      zoscRevertCommonSettings();
    }
    EXPECT_EQ(zoscGetFloorDb(), -90.0f) << c.name;
    EXPECT_EQ(zoscGetSpeedOfSound(), 315.0f) << c.name;
    EXPECT_EQ(zoscEngine().savedCommon, nullptr) << c.name;
    zoscRevertCommonSettings();
    EXPECT_EQ(zoscGetFloorDb(), -90.0f) << c.name;
    EXPECT_EQ(zoscGetSpeedOfSound(), 315.0f) << c.name;
  }
}

TEST(ZoscGlobals, ChangeLeftAtShutdownStaysForTheNextRun) {
  {
    ZoscEngineScope engine;
    zoscSetCommonFloat(offsetof(zoscCommonSettings, dopplerLimit), 2.0f);
  }
  {
    ZoscEngineScope engine;
    EXPECT_EQ(zoscGetDopplerLimit(), 2.0f);
    zoscRevertCommonSettings();  // nothing saved in this run
    EXPECT_EQ(zoscGetDopplerLimit(), 2.0f);
    zoscEngine().common.dopplerLimit = 3.0f;
  }
}

TEST(ZoscGlobals, CoordinateConversion) {
  ZoscEngineScope engine;
  struct Case {
    const char* name;
    uint32_t mode;
    bool matrix;
    zoscVec3 expected;
  };
  const Case cases[] = {
      {"mode 0 keeps the vector", 0, false, {1, 2, 3}},
      {"mode 1 negates z", 1, false, {1, 2, -3}},
      {"the matrix wins over the mode", 1, true, {2 + 10, 2, 3}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(zoscSetCoordinateSystem(c.mode), kZoscOk);
    zoscEngine().common.useMatrix = c.matrix ? 1 : 0;
    zoscEngine().common.matrix[0] = c.matrix ? 2.0f : 1.0f;   // x scaled by 2
    zoscEngine().common.matrix[3] = c.matrix ? 10.0f : 0.0f;  // and moved by 10
    const zoscVec3 got = zoscConvertVector(1, 2, 3);
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.z, c.expected.z) << c.name;
  }
  zoscEngine().common.useMatrix = 0;
  zoscMat44 m;
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  zoscConvertMatrix(m);  // mode 1 still set: the third row changes sign
  EXPECT_EQ(m.At(2, 0), -8.0f);
  EXPECT_EQ(m.At(2, 3), -11.0f);
  EXPECT_EQ(m.At(1, 3), 7.0f);
  zoscEngine().common.useMatrix = 1;
  zoscConvertMatrix(m);  // multiplied by the conversion matrix: column 0 doubled, column 3 gains 10 x column 0
  EXPECT_EQ(m.At(0, 0), 0.0f);
  EXPECT_EQ(m.At(1, 0), 8.0f);
  EXPECT_EQ(m.At(1, 3), 7.0f + 40.0f);
  zoscEngine().common.useMatrix = 0;
  zoscEngine().common.matrix[0] = 1.0f;
  zoscEngine().common.matrix[3] = 0.0f;
  zoscSetCoordinateSystem(0);
}

struct TapsLog {
  struct Call {
    void* user;
    uint32_t rate, channels, frames;
    const void* buffer;
    int16_t first;
  };
  std::vector<Call> calls;
};

int32_t TapsLogCallback(void* user, uint32_t rate, uint32_t channels, uint32_t frames, void* buffer) {
  auto* log = static_cast<TapsLog*>(user);
  const int16_t first = buffer != nullptr ? *static_cast<const int16_t*>(buffer) : 0;
  log->calls.push_back({user, rate, channels, frames, buffer, first});
  return 1;
}

// Engine commands carry {callback, user} as two 64-bit words.
void PostTapCommand(const char (&code)[5], zoscTapCallback callback, void* user) {
  const uint64_t words[2] = {reinterpret_cast<uintptr_t>(callback), reinterpret_cast<uintptr_t>(user)};
  ASSERT_EQ(zoscPostCommand(nullptr, zoscFourCC(code), words, sizeof(words)), kZoscOk);
}

TEST(ZoscTaps, ReplacingATapNotifiesTheOldCallbackAndKeepsItsBuffer) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(6, 10000, 48000, 480);
  TapsLog first;
  TapsLog second;
  PostTapCommand("oacb", TapsLogCallback, &first);
  zoscUpdate();
  zoscEngineTick();
  const zoscOutputTap& process = zoscProcessTap();
  ASSERT_TRUE(process.enabled);
  ASSERT_NE(process.buffer, nullptr);
  EXPECT_TRUE(engine.InPool(process.buffer));
  const void* buffer = process.buffer;
  EXPECT_TRUE(first.calls.empty());

  PostTapCommand("oacb", TapsLogCallback, &second);
  zoscUpdate();
  zoscEngineTick();
  ASSERT_EQ(first.calls.size(), 1u);
  EXPECT_EQ(first.calls[0].user, &first);
  EXPECT_EQ(first.calls[0].rate, 0u);
  EXPECT_EQ(first.calls[0].channels, 0u);
  EXPECT_EQ(first.calls[0].frames, 0u);
  EXPECT_EQ(first.calls[0].buffer, nullptr);
  EXPECT_TRUE(second.calls.empty());
  EXPECT_EQ(process.buffer, buffer);
  EXPECT_EQ(process.user, &second);

  // The feed and capture taps share one 16-bit buffer.
  zoscSetFeedTap(TapsLogCallback, &first);
  zoscSetCaptureTap(TapsLogCallback, &second);
  EXPECT_NE(zoscFeedTap().buffer, nullptr);
  EXPECT_EQ(zoscFeedTap().buffer, zoscCaptureTap().buffer);
  EXPECT_NE(zoscFeedTap().buffer, process.buffer);

  zoscSetProcessTap(nullptr, nullptr);
  EXPECT_FALSE(process.enabled);
  EXPECT_EQ(second.calls.size(), 1u);  // notified when removed
  zoscEngineSetSpeakerMode(0);
}

TEST(ZoscTaps, CaptureRecordsFromTheFirstPeriodWithSound) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
  TapsLog client;
  TapsLog result;
  zoscSetCaptureTap(TapsLogCallback, &client);
  ASSERT_EQ(zoscStartCapture(TapsLogCallback, &result, 100), kZoscOk);
  ASSERT_EQ(client.calls.size(), 1u);  // the client's capture tap was replaced

  // A second capture while one runs notifies the running one and is refused.
  TapsLog refused;
  EXPECT_EQ(zoscStartCapture(TapsLogCallback, &refused, 50), kZoscAlreadyPresent);
  ASSERT_EQ(result.calls.size(), 1u);
  EXPECT_EQ(result.calls[0].buffer, nullptr);
  EXPECT_TRUE(refused.calls.empty());
  result.calls.clear();

  // The mixer hands the receiver every period of the mix.
  const zoscOutputTap& tap = zoscCaptureTap();
  ASSERT_TRUE(tap.enabled);
  std::vector<int16_t> period(2 * 480, 0);
  for (int silent = 0; silent < 3; ++silent) tap.callback(tap.user, 48000, 2, 480, period.data());
  EXPECT_EQ(zoscCapturePeriodsRecorded(), 0u);
  for (int recorded = 1; recorded <= 10; ++recorded) {
    period[0] = static_cast<int16_t>(recorded);
    EXPECT_TRUE(result.calls.empty()) << recorded;
    tap.callback(tap.user, 48000, 2, 480, period.data());
  }
  ASSERT_EQ(result.calls.size(), 1u);
  EXPECT_EQ(result.calls[0].user, &result);
  EXPECT_EQ(result.calls[0].rate, 48000u);
  EXPECT_EQ(result.calls[0].channels, 2u);
  EXPECT_EQ(result.calls[0].frames, 4800u);
  EXPECT_EQ(result.calls[0].first, 1);  // the first period with sound
  EXPECT_FALSE(zoscCaptureRunning());
  EXPECT_FALSE(zoscCaptureTap().enabled);

  // Without an output format there is no capture buffer.
  zoscEngineTakeOutputFormat(0, 0, 0, 0);
  EXPECT_EQ(zoscStartCapture(TapsLogCallback, &refused, 100), kZoscNoCaptureMemory);
  EXPECT_EQ(refused.calls.size(), 1u);
  EXPECT_FALSE(zoscCaptureRunning());

  // The engine command starts a capture too.
  zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
  const uint64_t words[3] = {reinterpret_cast<uintptr_t>(&TapsLogCallback), reinterpret_cast<uintptr_t>(&result), 100};
  ASSERT_EQ(zoscPostCommand(nullptr, zoscFourCC("expw"), words, sizeof(words)), kZoscOk);
  zoscUpdate();
  zoscEngineTick();
  EXPECT_TRUE(zoscCaptureRunning());
  zoscEngineSetSpeakerMode(0);
}

}  // namespace
