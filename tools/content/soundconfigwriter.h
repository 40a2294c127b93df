// Writes the sound engine's configuration files: the "ZOS3" container
// (shared with the banks) of masked records and tables, the version-3
// configuration built from a small description of buses, groups, ducking
// rules, players, effect presets and the rest, and the flat version-2 file.
// Every image comes with the places of its chunk starts and of every offset
// and count word, so that damage tests can cut and redirect them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A short string field: length byte, text, zero padding to 4 bytes (the
// zero is counted in the length when the text leaves no padding).
std::vector<uint8_t> SoundShortString(const std::string& text);

// A masked record: fields added in increasing bit order.
struct SoundMaskedRecord {
  uint32_t mask = 0;
  std::vector<uint8_t> fields;

  void U32(uint32_t bit, uint32_t value);
  void F32(uint32_t bit, float value);
  void Text(uint32_t bit, const std::string& text);
  void Raw(uint32_t bit, const std::vector<uint8_t>& bytes);
  // u32 not read, u32 mask, the fields.
  std::vector<uint8_t> Build() const;
};

// Bytes of a chunk payload with the offset and count words it holds.
struct SoundChunk {
  std::string id;  // four characters
  std::vector<uint8_t> payload;
  std::vector<uint32_t> offsetFields;  // payload positions of offset and count words
};

struct SoundZos3Image {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> chunkStarts;   // every chunk header, then the image end
  std::vector<uint32_t> offsetFields;  // image positions of offset and count words
};

// The container: "ZOS3", the image size - 8, the file kind ("CNF " or
// "BANK"), the table of contents, the chunks in order.
SoundZos3Image SoundZos3Container(const std::string& kind, const std::vector<SoundChunk>& chunks);

struct SoundConfigProperties {
  uint32_t version = 0x00030000;
  std::string firstString = "QEL";
  uint32_t firstNumber = 1;
  uint32_t secondNumber = 2;
  std::string secondString = "sound";
};

struct SoundConfigCommon {
  float levelOffsetDb = 0.0f;
  float floorDb = -90.0f;
  float kneeLevelDb = -45.0f;
  float kneePosition = 0.1f;
  float secondFloorDb = -90.0f;
  uint32_t engineValue = 32;
};

struct SoundConfig3d {
  float distanceScale = 1.0f;
  float speedOfSound = 315.0f;
  float dopplerLimit = 3.0f;
  float factor = 1.0f;
};

struct SoundConfigBus {
  std::string name;
  uint32_t output = 0;  // its own index: no output
  float preGainDb = 0.0f;
  float postGainDb = 0.0f;
  bool hasEffect = false;
  uint32_t effect = 0;
  uint32_t preset = 0;
};

struct SoundConfigGroup {
  std::string name;
  bool invalidName = false;  // a name whose first byte is 0xFF
  float volumeDb = 0.0f;
  float pan = 0.0f;
  float pitch = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint32_t voiceLimit = 0;
  uint32_t stealMode = 0;
  std::vector<std::pair<uint32_t, float>> pairs;
  uint32_t cullQuiet = 0;
  uint32_t holdOffMs = 0;
};

struct SoundConfigDuck {
  std::string name;  // empty: no name
  int32_t watched = -1;
  int32_t target = -1;
  float thresholdDb = 1.0f;
  uint32_t delayMs = 0;
  uint32_t attackMs = 0;
  uint32_t holdMs = 0;
  uint32_t releaseMs = 0;
  float depthDb = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint32_t holdOnce = 0;
  uint32_t voiceThreshold = 0;
  bool levelRange = false;  // writes the level and depth at maximum
  float levelAtMaximumDb = 0.0f;
  float maximumDepthDb = 0.0f;
  uint32_t voicesAtMaximum = 0;
};

struct SoundConfigPlayer {
  std::string name;
  std::vector<std::pair<uint32_t, uint32_t>> items;
};

struct SoundConfigEffect {
  struct Preset {
    std::string name;
    std::vector<uint32_t> parameters;
  };
  std::string type;  // the effect factory's name
  std::vector<Preset> presets;
};

struct SoundConfigAssignment {
  struct Sub {
    uint32_t type = 7;
    uint32_t effect = 0;
    uint32_t preset = 0;
    float preGainDb = 0.0f;
    float postGainDb = 0.0f;
  };
  struct Preset {
    std::string name;
    std::vector<Sub> subs;
  };
  std::string name;
  std::vector<Preset> presets;
};

struct SoundConfigRandomizer {
  struct Item {
    uint32_t code = 0;
    uint32_t rangeA = 0;
    uint32_t rangeB = 0;
  };
  std::string name;
  std::vector<Item> items;
};

struct SoundConfigChannelMap {
  std::string name;
  std::vector<std::pair<uint32_t, uint32_t>> items;  // type, value
};

struct SoundConfigGraph {
  struct Curve {
    std::array<uint32_t, 4> words = {};  // ATTN and FXCL write words 0-2
    std::vector<std::pair<uint32_t, uint32_t>> points;
  };
  std::string name;
  uint32_t valueA = 0;
  uint32_t valueB = 0;
  std::vector<Curve> curves;
};

struct SoundConfigTpcVariable {
  std::string name;
  uint32_t elements = 0;
  uint32_t initial = 0;
};

struct SoundConfigRmic {
  std::string name;
  std::vector<std::array<float, 6>> items;
};

struct SoundConfigSpeakerSet {
  struct Speaker {
    uint32_t channel = 0;
    int32_t code = 0;
    float angle = 0.0f;
  };
  std::string name;
  std::vector<Speaker> speakers;
};

struct SoundConfigSwitch {
  std::string name;
  uint32_t value = 0;
  std::vector<std::pair<uint32_t, std::string>> cases;
};

struct SoundConfigV3Spec {
  std::optional<SoundConfigProperties> properties = SoundConfigProperties{};
  std::optional<SoundConfigCommon> common;
  std::optional<SoundConfig3d> settings3d;
  std::vector<SoundConfigBus> buses;
  std::vector<std::array<uint32_t, 4>> busSettings;
  std::vector<SoundConfigGroup> groups;
  std::vector<SoundConfigDuck> duckings;
  std::optional<SoundConfigPlayer> defaultPlayer;
  std::vector<SoundConfigPlayer> players;
  std::vector<SoundConfigEffect> effects;
  std::vector<SoundConfigAssignment> assignments;
  std::vector<SoundConfigRandomizer> randomizers;
  std::vector<SoundConfigChannelMap> channelMaps;
  std::vector<SoundConfigGraph> attenuations;
  std::vector<SoundConfigGraph> effectCurves;
  std::vector<SoundConfigGraph> tpcGraphs;
  std::vector<SoundConfigTpcVariable> tpcVariables;
  std::vector<SoundConfigRmic> rmics;
  std::vector<SoundConfigSpeakerSet> speakerSets;
  std::vector<SoundConfigSwitch> switches;
  // Chunks written as they are, placed before the chunk of that position in
  // the written order (past the end: last).
  std::vector<std::pair<size_t, SoundChunk>> extraChunks;
};

// The chunks of a version-3 configuration in their written order.
std::vector<SoundChunk> SoundConfigV3Chunks(const SoundConfigV3Spec& spec);
SoundZos3Image SoundConfigV3File(const SoundConfigV3Spec& spec);
// The properties record (PROP payload) shared with the banks.
SoundChunk SoundPropertiesChunk(const SoundConfigProperties& properties);

struct SoundConfigV2Spec {
  struct BusGroup {
    int32_t parent = 0;
    float volumeDb = 0.0f;
  };
  struct PlainGroup {
    uint32_t voiceLimit = 0;
    bool steal = false;
  };
  struct Compressor {
    int32_t watched = -1;
    int32_t target = -1;
    float thresholdDb = 0.0f;
    float attackSeconds = 0.0f;
    float releaseSeconds = 0.0f;
    float depthDb = 0.0f;
  };
  std::array<float, 5> common = {0.0f, -90.0f, 0.0f, -45.0f, 0.1f};
  std::vector<BusGroup> busGroups;
  std::vector<PlainGroup> plainGroups;
  std::vector<std::array<int32_t, 6>> speakerSets;
  std::vector<Compressor> compressors;
};

struct SoundFlatImage {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> offsetFields;
};
// "zosc", the header of counts and table offsets, the common block, tables.
SoundFlatImage SoundConfigV2File(const SoundConfigV2Spec& spec);
