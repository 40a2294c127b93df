// Descriptors: the records the configuration reader builds and the engine
// objects are made from. Every descriptor starts with the same header.
// Only the kinds the engine objects built so far read are here.
#pragma once

#include <cstdint>

struct zoscDescHeader {
  const char* name = nullptr;
  uint32_t index = 0;
  uint32_t size = 0;  // bytes of the whole descriptor
};

struct zoscBusDesc {
  zoscDescHeader header;
  int32_t outputBus = -1;  // -1: none
  float preGainDb = 0.0f;
  float postGainDb = 0.0f;
  int32_t effect = -1;  // index of the effect descriptor, -1 none
  uint32_t presetIndex = 0;
  void* configuration = nullptr;  // the configuration object once it made the bus
  uint32_t channelCount = 0;
};

struct zoscBusSettingsDesc {
  zoscDescHeader header;
  uint32_t words[4] = {};
};

struct zoscGroupDesc {
  struct Item {
    uint32_t id = 0;
    float value = 0.0f;
  };
  zoscDescHeader header;
  float volumeDb = 0.0f;
  float pan = 0.0f;
  float pitch = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint32_t voiceLimit = 0;
  uint32_t stealMode = 0;
  uint32_t holdOffMs = 0;
  int32_t parentGroup = -1;
  uint32_t listCount = 0;
  const Item* list = nullptr;
  uint8_t cullQuietVoices = 0;
  Item items[16] = {};
};

struct zoscDuckDesc {
  zoscDescHeader header;
  uint32_t mode = 0;
  int32_t watchedGroup = -1;
  int32_t targetGroup = -1;
  float thresholdDb = 1.0f;
  float depthDb = 0.0f;
  float lowPassFactor = 1.0f;
  float highPassFactor = 1.0f;
  uint32_t delayMs = 0;
  uint32_t attackMs = 0;
  uint32_t holdMs = 0;
  uint32_t releaseMs = 0;
  uint8_t fromCompressor = 0;
  uint8_t holdOnce = 0;
  uint32_t voiceThreshold = 0;
  float levelAtMaximumDb = 0.0f;
  float maximumDepthDb = 0.0f;
  uint32_t voicesAtMaximum = 0;
};

struct zoscFxPreset {
  const char* name = nullptr;
  uint32_t parameterWords = 0;
  const void* parameters = nullptr;
  const char* sourceEffectType = nullptr;
  const char* sourcePreset = nullptr;
  float preGainOffsetDb = 0.0f;
  float postGainOffsetDb = 0.0f;
};

struct zoscFxPresetDesc {
  zoscDescHeader header;
  const char* effectType = nullptr;
  uint32_t presetCount = 0;
  const zoscFxPreset* presets = nullptr;
};

struct zoscRandDesc {
  struct Item {
    uint32_t target = 0;
    uint32_t zero = 0;
    uint32_t rangeA = 0;
    uint32_t rangeB = 0;
  };
  zoscDescHeader header;
  uint32_t itemCount = 0;
  const Item* items = nullptr;
};

struct zoscGraphDesc {
  struct Curve {
    uint32_t words[3] = {};
    uint32_t pointCount = 0;
    const void* points = nullptr;
  };
  zoscDescHeader header;
  uint32_t valueA = 0;
  uint32_t valueB = 0;
  uint32_t curveCount = 0;
  const Curve* curves = nullptr;
};

// Speaker roles: 0 front left, 1 front right, 2 centre, 3 low-frequency,
// 4 surround left, 5 surround right, up to 7; -1 for no role.
constexpr int32_t kZoscRoleNone = -1;
constexpr int32_t kZoscRoleCentre = 2;
constexpr int32_t kZoscRoleLowFrequency = 3;

struct zoscSpeaker {
  uint32_t channel = 0;
  int32_t role = kZoscRoleNone;
  float angle = 0.0f;  // degrees
};

struct zoscSpeakerSetDesc {
  zoscDescHeader header;
  uint32_t speakerCount = 0;
  const zoscSpeaker* speakers = nullptr;
};

// An RMIC item: an angle in radians and the five values at that angle.
struct zoscRmicItem {
  float angle = 0.0f;
  float values[5] = {};
};

struct zoscRmicDesc {
  zoscDescHeader header;
  uint32_t itemCount = 0;
  const zoscRmicItem* items = nullptr;  // in ascending angle order
};
