#pragma once
// The cutscene's scene-effect curve track: plays authored curves over screen
// 0's parameter groups (depth of field, blur, glare, fog, colour filters and
// the others a kxGameSceneEffect drives). It owns at most one effect at a
// time, loaded from a container by base name, and applies it once a run at
// its own clock of game frames (not the demo clock): "CREATE" keys replace
// the running effect, "DELETE" keys put its groups back and end it, and the
// animation track starts one with Start. While the demo holds, the clock
// runs fast.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxGameSceneEffect;

class kxDemoFcvEffectKey : public zokxStlAllocator {
 public:
  ~kxDemoFcvEffectKey() override = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;  // kept, not used by the track
  zokxString path;       // the container holding the curves
  zokxString name;       // the curves' base name
  int32_t row = 0;
};

class kxDemoFcvEffectState : public kxDemoTrackBase {
 public:
  enum Row : int32_t { kInit = 0, kCreate = 1, kDelete = 2, kRowCount = 3 };

  kxDemoFcvEffectState();
  // Deletes the effect and the keys.
  ~kxDemoFcvEffectState() override;

  // Loads an effect unless one runs (the clock restarts at 0 either way
  // when it loads).
  void Start(const char* path, const char* name);
  // The next key made current and its row requested (entered at the next
  // run); past the last key row 0.
  void NextKey();
  // Appends a record (taken).
  void AddKey(kxDemoFcvEffectKey* key);
  void ClearKeys();
  bool HasEffect() const { return effect != nullptr; }
  bool HoldsSceneEffect() const override { return HasEffect(); }

  static const char* GetRowName(int32_t row);
  // The kind the script host registers under "kxDemoFcvEffectState".
  static kxDemoTrackKind& GetKind();

  kxGameSceneEffect* effect = nullptr;
  int32_t effectClock = 0;
  int32_t nextKeyIndex = 0;
  kxDemoFcvEffectKey key;
  zokxVector<kxDemoFcvEffectKey*> keys;
  // Script keys of the track already turned into records.
  int32_t convertedKeys = 0;

 protected:
  // Advances the effect's clock and applies it.
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  // False when the effect could not be made.
  bool Load(const char* path, const char* name);
  void DeleteEffect();
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateDelete(kxStateTableTask* self);
};
