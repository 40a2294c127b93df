// The billboard chunk (up to thirteen tracks that drive a model frame by
// frame) and the billboard object's track sampling and time.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "model/zokxmodel.h"

class zokxCamera;
class zokxTransformNode;
struct zokxMatrix44;

// The frame record of a billboard chunk: up to 13 per-frame attributes
// packed one after another in one block, laid out by the code word (bit 0
// the loop flag, bits 2k+1 and 2k+2 the code of attribute k: 0 absent, 2
// one value per frame, 1 and 3 one value).
struct zokxBillboardFrames {
  static constexpr int kTrackCount = 13;
  // Words per value as the accessors read them, in attribute order.
  static const uint8_t kEntryWords[kTrackCount];

  // Code of attribute k (0 for k outside 0-12).
  uint32_t TrackMode(int k) const { return k >= 0 && k < kTrackCount ? (trackFlags >> (1 + 2 * k)) & 3 : 0; }
  bool IsLooping() const { return trackFlags & 1; }
  // Attribute k's data: the block plus the room of every present attribute
  // before it (a value per frame for code 2, one value otherwise). Null when
  // the attribute is absent or would end past the loaded block, which the
  // loader sizes by a rule that counts attributes 7-10 differently.
  const uint32_t* GetAttribute(int k) const;

  uint32_t trackFlags = 0;  // code word
  uint16_t frameCount = 0;  // frames
  uint32_t frameTicks = 0;  // frame length in engine ticks (1/3000 s)
  uint32_t* trackData = nullptr;
  uint32_t trackWords = 0;  // words loaded into trackData
};

class zokxChunkBillboard : public zokxChunk, public zokxBillboardFrames {
 public:
  ~zokxChunkBillboard() override;
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  // Entries a track of `mode` holds in the file.
  uint32_t EntryCount(uint32_t mode, uint16_t version) const;
  // Words of track data the payload carries.
  uint64_t DataWords(uint16_t version) const;

  zokxChunkMapEntry* modelEntry = nullptr;
};

// A model driven by the billboard chunk's tracks: its time, the current
// track values, and the draw that hands them to the model's materials.
class zokxBillboard : public zokxModel {
 public:
  enum Track {
    kPosition,
    kAngle,
    kScale,
    kModelValue,
    kPairA,
    kPairB,
    kWordA,
    kWordB,
    kWordC,
    kPairC,
    kPairD,
    kOpacity,
    kLastWord
  };

  // The model part of the chunk's model entry, entered into `owner` under
  // the billboard chunk's entry; time 0; every present track's first entry
  // current; the coord node looked up in the owner's clump.
  explicit zokxBillboard(const zokxChunkBillboard* chunk, zokxObjectTable* owner = nullptr);

  // Samples the per-frame tracks at the current frame, then (with advance)
  // moves one 60 Hz frame on.
  void Update(bool advance);
  // Adds ticks; returns the ticks past the end of a non-looping billboard.
  uint32_t Advance(uint32_t ticks);
  uint32_t SetTime(uint32_t t);

  float GetOpacity() const;  // opacity track / 255
  // Writes the present tracks' values into every material block, draws the
  // model part with its value times the alpha factor, then restores the
  // value (set from the model-value track when that track is present).
  void Draw(uint32_t option = 0) override;
  // m becomes Translation(T + position) · facing · RotationZ(angle) ·
  // Scaling(axis lengths × scale), T and the axis lengths taken from m and
  // the facing matrix the inverse of the camera's view rotation. With the
  // face-camera flag the facing is first turned so that the billboard's y
  // axis follows the world's up axis (an upright billboard).
  void ComputeMatrix(zokxMatrix44& m, const zokxCamera& camera) const;
  const uint32_t* Current(Track t) const { return current_[t]; }

  const zokxChunkBillboard* chunk;
  zokxTransformNode* node = nullptr;  // the coord node of the owning clump
  uint32_t time = 0;
  uint32_t endTime = 0;
  float alphaFactor = 1.0f;
  uint32_t faceCamera = 0;

 private:
  // True when the node chain's values multiply to exactly 1.0 (or no node).
  bool Running() const;
  bool Present(Track t) const { return chunk->TrackMode(t) != 0; }
  uint32_t Place(uint64_t t);
  void Sample(uint32_t entry, bool perFrameOnly);

  uint32_t current_[zokxChunkBillboard::kTrackCount][3] = {};
};
