// The model object of a model group: what the scene-data code needs of it.
// The model code builds the object from a model chunk, fills the material
// parameter blocks and installs the draw; here a model is its chunk entry,
// its float value, its material parameter blocks and a virtual draw.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkMapEntry;
class zokxObjectTable;

// The fields of a material that billboard tracks drive, as 32-bit words
// (the opacity as a float from 0 to 1).
struct zokxModelMaterialParams {
  uint32_t pairA[2] = {0, 0};
  uint32_t pairB[2] = {0, 0};
  uint32_t wordA = 0;
  uint32_t wordB = 0;
  uint32_t wordC = 0;
  uint32_t pairC[2] = {0, 0};
  uint32_t pairD[2] = {0, 0};
  float opacity = 1.0f;
  uint32_t lastWord = 0;
};

class zokxModel : public zokxChunkObject {
 public:
  static constexpr uint32_t kHidden = 1;  // bit of `flags`

  // The model of `modelEntry`'s chunk, entered into `owner` under `entry`
  // (the model chunk's entry when null).
  zokxModel(zokxChunkMapEntry* modelEntry, zokxObjectTable* owner, zokxChunkMapEntry* entry = nullptr);
  ~zokxModel() override = default;

  // Draws the model part with the current value; the model code overrides it.
  virtual void Draw() { DrawModel(); }
  virtual void DrawModel() {}

  zokxChunkMapEntry* modelEntry = nullptr;
  zokxObjectTable* owner = nullptr;
  float value = 1.0f;
  uint32_t pattern = 0;
  uint32_t flags = 0;
  float alpha = 1.0f;  // the draw parameters' opacity
  // Material parameter blocks; owned by the model code that sets them.
  zokxModelMaterialParams* materials = nullptr;
  uint32_t materialCount = 0;
};
