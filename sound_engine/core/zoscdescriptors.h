// Descriptors: the records the configuration and bank readers build and the
// engine objects are made from. Every configuration descriptor starts with
// the same header; the tone record is the bank readers' record of a sound.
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

struct zoscPlayerDesc {
  struct Item {
    uint32_t a = 0;
    uint32_t b = 0;
  };
  zoscDescHeader header;
  uint32_t itemCount = 0;
  const Item* items = nullptr;
};

struct zoscChannelMapDesc {
  struct Item {
    uint32_t type = 0;
    uint32_t value = 0;
  };
  zoscDescHeader header;
  uint32_t itemCount = 0;
  const Item* items = nullptr;
};

// A point of a graph curve, read by the consumer as numbers of its choosing.
struct zoscGraphPoint {
  uint32_t x = 0;
  uint32_t y = 0;
};

// The item list of a TPC graph (no header).
struct zoscTpcListDesc {
  struct Item {
    uint32_t words[3] = {};
  };
  uint32_t itemCount = 0;
  const Item* items = nullptr;
};

struct zoscTpcVarDesc {
  zoscDescHeader header;
  uint32_t elementCount = 0;
  uint32_t initialValue = 0;
};

struct zoscSwitchDesc {
  struct Case {
    uint32_t value = 0;
    const char* name = nullptr;
  };
  zoscDescHeader header;
  uint32_t value = 0;
  const char* name = nullptr;
  uint32_t caseCount = 0;
  const Case* cases = nullptr;
};

// The project strings and numbers of a configuration or bank file.
struct zoscConfigProperties {
  const char* firstString = nullptr;
  uint32_t firstNumber = 0;
  uint32_t secondNumber = 0;
  const char* secondString = nullptr;
};

// Tone types.
constexpr int32_t kZoscToneNone = -1;
constexpr int32_t kZoscToneWaveform = 0;
constexpr int32_t kZoscToneSequence = 1;
constexpr int32_t kZoscToneSwitch = 2;
constexpr int32_t kZoscToneRandom = 3;

// Type data of a waveform tone: its sound data in the bank image.
struct zoscToneWaveform {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};

// Type data of a container tone: two header words (sequence: count, 0;
// switch: switch id, count; random: count, mode), then the entries.
struct zoscToneContainer {
  uint32_t words[2] = {};
  const void* entries = nullptr;
};

struct zoscToneSequenceEntry {
  uint32_t unused = 0;
  uint32_t condition = 0;
  float chance = 0.0f;
  uint32_t toneIndex = 0;
};

struct zoscToneSend {
  uint32_t bus = 0;
  float levelDb = 0.0f;
};

// A marker table entry as stored in the bank's marker chunk.
struct zoscToneMarkers {
  uint32_t offset = 0;  // from the marker chunk's payload
  uint32_t tableBytes = 0;
  uint32_t count = 0;
  const void* markers = nullptr;
};

// The tone record: one sound of a bank, with the values of the built-in
// template "DefaultTone" as its defaults.
constexpr uint32_t kZoscToneBankTag = 0x80000000u;
constexpr uint32_t kZoscToneVariationBytes = 40;

struct zoscToneDesc {
  const char* name = "DefaultTone";
  int32_t toneIndex = -1;
  uint32_t size = 0;  // bytes of the record and its tail
  int32_t type = kZoscToneNone;
  const void* typeData = nullptr;
  float volumeDb = 0.0f;
  float pan = 0.0f;
  float pitchCents = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  float pannerLevelDb = -90.0f;
  float pannerShape = 0.0f;
  float spread = 1.0f;
  int32_t attackMs = 0;
  int32_t releaseMs = 20;
  int32_t delayMs = 0;
  uint32_t priority = 1000;  // voices read values of 5 and above as 2
  uint32_t groupCount = 0;
  const uint32_t* groups = nullptr;
  uint32_t sendCount = 0;
  const zoscToneSend* sends = nullptr;
  uint32_t bankTag = 0;
  int32_t speakerSet = -1;
  int32_t attenuationGraph = -1;
  uint32_t extraIdCount = 0;
  const uint32_t* extraIds = nullptr;
  void* owningBank = nullptr;
  float dopplerFactor = 1.0f;
  float stereoWidth = 0.0f;
  int32_t randomizer = 0;
  void* variation = nullptr;  // kZoscToneVariationBytes
  uint32_t userWords[4] = {};
  int32_t channelMap = -1;
  uint32_t toneValue27 = 0x3f800000u;  // 1.0f
  uint32_t holdOffMs = 0;
  uint32_t killMode = 0;
  uint32_t fixedRate = 0;
  uint32_t fixedFrames = 0;
  uint32_t toneValue1_1 = 0;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  float maximumDistance = 0.0f;
  uint32_t panLock = 0;
  int32_t startOffsetMs = 0;
  uint32_t loopMode = 0;
  zoscToneMarkers markers;
  uint32_t maximumDurationMs = 0;
  uint32_t instanceLimit = 0;
  uint32_t instanceStealMode = 0;
  uint32_t limitIndex = 0;
  uint32_t off3d = 0;
  int32_t insertEffects[4] = {-1, -1, -1, -1};
  int32_t insertPresets[4] = {};
  int32_t directivity = -1;
  uint32_t toneValue1_17 = 0;
  uint32_t virtualWhenInaudible = 0;
  float graphDistanceUnit = 0.0f;
  int32_t effectCurveGraphs[4] = {};
  int32_t gameParameterGraph = -1;
};
