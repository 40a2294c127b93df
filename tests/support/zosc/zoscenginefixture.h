// A running sound engine for tests (a 4 MiB pool in a block the scope owns)
// and a stand-in engine object that records the commands it executes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "api/zoscapi.h"
#include "audio/audio.h"
#include "mixer/zoscoutput.h"
#include "memory/zoscmemory.h"
#include "object/zoscengine.h"
#include "object/zoscobject.h"

// What stand-in objects executed and how many of them were destroyed.
struct ZoscStandInLog {
  struct Entry {
    int32_t object;
    uint32_t code;
    uint32_t firstWord;
  };
  std::vector<Entry> commands;
  int destroyed = 0;
  int updates = 0;
};

// Finishes once released ("rele" or the flush) or when told to; the finished
// flag is written on the output thread and read by handle queries.
class ZoscStandInObject : public zoscObject {
 public:
  ZoscStandInObject(ZoscStandInLog* log, const char* name, int32_t id) : log_(log) {
    Bind(name, id, parameters_, sizeof(parameters_));
  }
  ~ZoscStandInObject() override { ++log_->destroyed; }

  zoscResult Update() override {
    ++log_->updates;
    if (released_ || finishRequested_) finished_ = true;
    return kZoscOk;
  }
  void Release() override { released_ = true; }
  bool IsFinished() const override { return finished_; }
  bool IsPaused() const override { return paused_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override {
    uint32_t first = 0;
    if (valueSize >= 4) std::memcpy(&first, value, 4);
    log_->commands.push_back({Id(), code, first});
    if (code == zoscFourCC("rele")) {
      released_ = true;
      return kZoscOk;
    }
    if (code == zoscFourCC("paus")) {
      paused_ = first != 0;
      return kZoscOk;
    }
    if (code == zoscFourCC("fins")) {
      finishRequested_ = true;
      return kZoscOk;
    }
    return zoscObject::OnCommand(code, value, valueSize);
  }

  uint8_t* Block() { return parameters_; }

 private:
  ZoscStandInLog* log_;
  uint8_t parameters_[16] = {};
  bool released_ = false;
  bool finishRequested_ = false;
  zoscRelaxed<bool> finished_{false};
  zoscRelaxed<bool> paused_{false};
};

inline ZoscStandInObject* ZoscMakeStandIn(ZoscStandInLog* log, const char* name, int32_t id) {
  return zoscNew<ZoscStandInObject>(log, name, id);
}

// The fake audio sink (48 kHz stereo, 480-frame buffers) as a named device
// that mixes only when the test steps it. While it is not stepped, nothing
// ticks but the test, and a shutdown runs its remaining ticks at once.
class ZoscFakeOutputScope {
 public:
  static constexpr const char* kDeviceName = "Fake Output";

  explicit ZoscFakeOutputScope(uint32_t channels = 2)
      : sink_(platform::audio::Format{48000, channels, 480, platform::audio::SampleType::kFloat32}, {kDeviceName}),
        stall_(zoscEngine().shutdownStallMs) {
    output_.driver = kZoscDriverNamed;
    output_.asioDriverName = kDeviceName;
    zoscEngine().shutdownStallMs = 0;
  }
  ~ZoscFakeOutputScope() { zoscEngine().shutdownStallMs = stall_; }
  ZoscFakeOutputScope(const ZoscFakeOutputScope&) = delete;
  ZoscFakeOutputScope& operator=(const ZoscFakeOutputScope&) = delete;

  const zoscOutputSettings* Output() const { return &output_; }
  platform::audio::FakeSink& Sink() { return sink_; }
  // One device buffer: one mix period.
  void Step() { sink_.Step(480); }

 private:
  platform::audio::FakeSink sink_;
  zoscOutputSettings output_{};
  uint32_t stall_;
};

// Starts the engine on a 4 MiB pool over the fake output and shuts it down
// at the end of the scope (when the test has not done so itself).
class ZoscEngineScope {
 public:
  static constexpr uint32_t kPoolBytes = 4u << 20;

  explicit ZoscEngineScope(uint32_t channels = 2) : output_(channels), pool_(kPoolBytes / 8) {
    settings_.memory = pool_.data();
    settings_.memorySize = kPoolBytes;
    EXPECT_EQ(zoscInitialize(&settings_, output_.Output()), kZoscOk);
  }
  ~ZoscEngineScope() {
    if (zoscEngine().initialised) {
      EXPECT_EQ(zoscShutdown(), kZoscOk);
    }
  }
  ZoscFakeOutputScope& Output() { return output_; }
  ZoscEngineScope(const ZoscEngineScope&) = delete;
  ZoscEngineScope& operator=(const ZoscEngineScope&) = delete;

  zoscSettings& Settings() { return settings_; }
  const void* PoolBegin() const { return pool_.data(); }
  const void* PoolEnd() const { return pool_.data() + pool_.size(); }
  bool InPool(const void* p) const { return p >= PoolBegin() && p < PoolEnd(); }

 private:
  ZoscFakeOutputScope output_;
  std::vector<uint64_t> pool_;
  zoscSettings settings_;
};

// The engine as a process sees it before its first zoscInitialize; the
// flags of the process are put back at the end of the scope.
class ZoscFreshEngineScope {
 public:
  ZoscFreshEngineScope() : initialised_(zoscEngine().initialised), shutDown_(zoscEngine().shutDown) {
    zoscEngine().initialised = false;
    zoscEngine().shutDown = false;
  }
  ~ZoscFreshEngineScope() {
    zoscEngine().initialised = initialised_;
    zoscEngine().shutDown = shutDown_;
  }
  ZoscFreshEngineScope(const ZoscFreshEngineScope&) = delete;
  ZoscFreshEngineScope& operator=(const ZoscFreshEngineScope&) = delete;

 private:
  bool initialised_;
  bool shutDown_;
};
