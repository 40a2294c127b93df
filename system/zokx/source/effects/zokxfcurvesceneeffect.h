#pragma once
// A set of 41 effect curves, one per screen-effect parameter group (depth of
// field, blur, glare, shadows, fog, the colour filters, outlines, colour
// correction...), loaded from Binary chunks named base name + the slot's
// suffix. It only loads and owns the curves; the game's scene effect
// evaluates them and writes the screen parameters of its screen.

#include <cstdint>

class zokxChunk;
class zokxTgbinDocument;

struct zokxFcurveSceneEffectSlot {
  char suffix[32];
  int32_t fcurveType;  // the curve factory's type of the slot's default curve
};
constexpr int32_t kZokxSceneEffectSlots = 41;
extern const zokxFcurveSceneEffectSlot zokxFcurveSceneEffectSlots[kZokxSceneEffectSlots];

class zokxFcurveSceneEffect {
 public:
  // Every handle -1, every slot switch 1.
  explicit zokxFcurveSceneEffect(int32_t screenIndex);
  // Releases every curve.
  virtual ~zokxFcurveSceneEffect();
  zokxFcurveSceneEffect(const zokxFcurveSceneEffect&) = delete;
  zokxFcurveSceneEffect& operator=(const zokxFcurveSceneEffect&) = delete;

  // Loads every slot from the loaded document of the path. With onlyFromFile
  // set, slots without a chunk keep their handle and the result is whether
  // any slot loaded; clear, such slots get their type's default curve and
  // the result is false when a default could not be made.
  bool Load(const char* path, const char* baseName, bool onlyFromFile);
  // The slot's curve from its chunk's text; false without a chunk or when
  // the text makes no curve.
  bool LoadSlot(int32_t slot, const char* path, const char* baseName);
  // The Binary chunk "<base name><suffix>" (at most 255 characters of the
  // base are taken); null when the document is not loaded.
  static zokxChunk* FindSlotChunk(int32_t slot, const zokxTgbinDocument* document, const char* baseName);

  int32_t handles[kZokxSceneEffectSlots];
  int32_t switches[kZokxSceneEffectSlots];
  int32_t screenIndex;
};
