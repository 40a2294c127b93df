// Payload builders for the material, nub and sprite chunks, written
// big-endian as containers store them. Add them to a file with
// TgbinWriter::AddChunk(type, name, payload, version).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct MaterialPayload {
  uint8_t opacity = 204;        // written from version 97
  float value = 1.0f;           // written from version 97
  uint32_t flags = 0;           // written from version 99
  float transforms[4][4] = {};  // offset u, v, scale u, v of the set bits 0-3
  float pair[2] = {0, 0};
  float paramC = 0, paramD = 0;
  std::vector<std::vector<uint32_t>> groups;  // page-local texture chunk indices
  uint32_t groupCountOverride = 0xFFFFFFFF;   // to write a count unlike the list
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

std::vector<uint8_t> NubPayload(const std::vector<uint8_t>& data);

struct SpritePayload {
  struct Part {
    uint32_t value = 0, value2 = 0;
    uint16_t values[8] = {};
    std::vector<std::pair<uint16_t, uint16_t>> u, v;
  };
  std::vector<Part> parts;
  std::vector<std::pair<int16_t, int16_t>> points;
  std::vector<uint32_t> textures;  // page-local indices
  int16_t width = 0, height = 0;   // written from version 112
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Sprite animation: tracks of blocks by flag bit; every block holds its
// keys as raw big-endian words of the bit's key width.
struct SpriteAnmPayload {
  struct Block {
    int bit;
    int32_t lastKey;                 // n: n + 1 keys follow
    std::vector<uint32_t> keyWords;  // key values: one per key for widths 2 and 4, two for width 8
  };
  struct Track {
    uint16_t partId = 0;
    uint16_t extraFlags = 0;  // flag bits without blocks (bit 4)
    std::vector<Block> blocks;
  };
  std::vector<Track> tracks;
  uint32_t spriteIndex = 0;
  uint16_t anmValue = 0;
  uint32_t trackCountOverride = 0xFFFFFFFF;
  std::vector<uint8_t> Bytes() const;
};

// Second sprite format: material records, the named block, groups.
struct Sprite2Payload {
  struct Material {
    std::string name;
    uint32_t shaderWord = 0;
  };
  struct Group {
    uint32_t vertices = 0, layers = 0, extras = 0;
  };
  std::vector<Material> materials;
  std::vector<uint32_t> blockValues;
  std::vector<Group> groups;
  std::vector<uint8_t> Bytes() const;
};

// Second sprite format's animation: track key counts and curve key counts.
struct Sprite2AnmPayload {
  struct Track {
    uint32_t counts[4] = {0, 0, 0, 0};
    std::vector<uint32_t> subTrackKeys;  // one sub-track per entry, that many keys
  };
  struct Curve {
    std::vector<uint32_t> entryKeys;  // one entry per element, that many keys
  };
  std::vector<Track> tracks;
  std::vector<Curve> curves;
  std::vector<uint8_t> Bytes() const;
};

}  // namespace testsupport
