// Stand-in mixer-core records for the core command tests: a voice and a bus
// with the fields the core commands change, and record operations that apply
// each command's effect to them. Install with ZoscStandInCoreScope.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mixer/zosccommandring.h"

struct ZoscStandInVoice {
  bool playing = false;
  bool prepared = false;
  bool released = false;
  bool positionSet = false;
  uint32_t seekFrame = 0;
  float pitch = 1.0f;
  float volume = 1.0f;
  float lowPass = 24000.0f;
  float highPass = 0.0f;
  float channelGain[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  uint8_t panRow[8][32] = {};
  void* buses[5] = {};
  void* effects[4] = {};
  float effectLevel = 1.0f;
  std::vector<void*> listed;  // as a list head: voices appended by "vlkt"
};

struct ZoscStandInBus {
  bool released = false;
  bool metering = false;
  float inputVolume = 1.0f;
  float outputLevel = 1.0f;
  float effectLevel = 1.0f;
  void* effect = nullptr;
  void* parent = nullptr;
  float outputGain[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<void*> after;   // buses linked after this one ("blnk")
  std::vector<void*> before;  // buses linked before this one ("blkp")
};

inline zoscCoreRecordOps ZoscStandInCoreOps() {
  zoscCoreRecordOps ops;
  ops.voiceStart = [](void* v) { static_cast<ZoscStandInVoice*>(v)->playing = true; };
  ops.voiceStop = [](void* v) {
    static_cast<ZoscStandInVoice*>(v)->playing = false;
    static_cast<ZoscStandInVoice*>(v)->prepared = false;
  };
  ops.voicePrepare = [](void* v) { static_cast<ZoscStandInVoice*>(v)->prepared = true; };
  ops.voiceKeyOff = [](void* v) { static_cast<ZoscStandInVoice*>(v)->released = true; };
  ops.voiceSeek = [](void* v, uint32_t frame) {
    static_cast<ZoscStandInVoice*>(v)->positionSet = true;
    static_cast<ZoscStandInVoice*>(v)->seekFrame = frame;
  };
  ops.voiceSetPitch = [](void* v, float pitch) { static_cast<ZoscStandInVoice*>(v)->pitch = pitch; };
  ops.voiceSetVolume = [](void* v, float volume) { static_cast<ZoscStandInVoice*>(v)->volume = volume; };
  ops.voiceSetLowPass = [](void* v, float hz) { static_cast<ZoscStandInVoice*>(v)->lowPass = hz; };
  ops.voiceSetHighPass = [](void* v, float hz) { static_cast<ZoscStandInVoice*>(v)->highPass = hz; };
  ops.voiceSetChannelGain = [](void* v, uint32_t channel, float gain) {
    if (channel < 8) static_cast<ZoscStandInVoice*>(v)->channelGain[channel] = gain;
  };
  ops.voiceSetPanRow = [](void* v, uint32_t channel, uint32_t bytes, const uint8_t* row) {
    if (channel < 8) std::memcpy(static_cast<ZoscStandInVoice*>(v)->panRow[channel], row, std::min(bytes, 32u));
  };
  ops.voiceAddBus = [](void* v, void* b) {
    for (void*& slot : static_cast<ZoscStandInVoice*>(v)->buses) {
      if (slot == nullptr) {
        slot = b;
        return;
      }
    }
  };
  ops.voiceSetEffect = [](void* v, uint32_t slot, void* instance) {
    if (slot < 4) static_cast<ZoscStandInVoice*>(v)->effects[slot] = instance;
  };
  ops.voiceSetEffectLevel = [](void* v, float level) { static_cast<ZoscStandInVoice*>(v)->effectLevel = level; };
  ops.voiceListAppend = [](void* head, void* v) { static_cast<ZoscStandInVoice*>(head)->listed.push_back(v); };
  ops.busLinkAfter = [](void* b, void* added) { static_cast<ZoscStandInBus*>(b)->after.push_back(added); };
  ops.busLinkBefore = [](void* b, void* added) { static_cast<ZoscStandInBus*>(b)->before.push_back(added); };
  ops.busSetParent = [](void* b, void* parent) { static_cast<ZoscStandInBus*>(b)->parent = parent; };
  ops.busRelease = [](void* b) {
    static_cast<ZoscStandInBus*>(b)->released = true;
    static_cast<ZoscStandInBus*>(b)->effect = nullptr;
  };
  ops.busSetInputVolume = [](void* b, float volume) { static_cast<ZoscStandInBus*>(b)->inputVolume = volume; };
  ops.busSetOutputLevel = [](void* b, float level) { static_cast<ZoscStandInBus*>(b)->outputLevel = level; };
  ops.busSetEffectLevel = [](void* b, float level) { static_cast<ZoscStandInBus*>(b)->effectLevel = level; };
  ops.busSetEffect = [](void* b, void* instance) { static_cast<ZoscStandInBus*>(b)->effect = instance; };
  ops.busSetOutputGain = [](void* b, uint32_t channel, float gain) {
    if (channel < 8) static_cast<ZoscStandInBus*>(b)->outputGain[channel] = gain;
  };
  ops.busSetMetering = [](void* b, uint8_t enabled) { static_cast<ZoscStandInBus*>(b)->metering = enabled != 0; };
  return ops;
}

// Installs the stand-in operations and a core ring of `length` bytes for
// the scope, and puts back what was there before.
class ZoscStandInCoreScope {
 public:
  explicit ZoscStandInCoreScope(uint32_t length = 32768)
      : ops_(ZoscStandInCoreOps()), storage_((length + kZoscRingHeaderSize) / 8 + 1) {
    ring_ = reinterpret_cast<zoscCommandRing*>(storage_.data());
    zoscCommandRingInit(ring_, length);
    previousOps_ = zoscCoreSetRecordOps(&ops_);
    previousRing_ = zoscCoreCommandRing();
    zoscCoreSetCommandRing(ring_);
  }
  ~ZoscStandInCoreScope() {
    zoscCoreSetRecordOps(previousOps_);
    zoscCoreSetCommandRing(previousRing_);
  }
  ZoscStandInCoreScope(const ZoscStandInCoreScope&) = delete;
  ZoscStandInCoreScope& operator=(const ZoscStandInCoreScope&) = delete;

  zoscCommandRing* Ring() { return ring_; }

  // Pops and executes every packet in the ring, as a period's drain does.
  int Drain() {
    int executed = 0;
    const uint8_t* payload = nullptr;
    uint32_t size = 0;
    while (zoscCommandRingPop(ring_, &payload, &size) == kZoscOk) {
      zoscCoreExecute(payload, size);
      ++executed;
    }
    return executed;
  }

 private:
  zoscCoreRecordOps ops_;
  std::vector<uint64_t> storage_;
  zoscCommandRing* ring_ = nullptr;
  const zoscCoreRecordOps* previousOps_ = nullptr;
  zoscCommandRing* previousRing_ = nullptr;
};
