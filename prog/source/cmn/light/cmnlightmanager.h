#pragma once
// The store of the game's ambient, directional and point lights (kinds 1, 2
// and 3 of the engine's light objects), each entry with the mask of the light
// sets it lights, and the light-set callbacks that give the engine the
// lighting of each drawn object. The game draw environment owns the one
// instance and guards it with its lock; the light entries belong to their
// animations.
//
// Masks: bit 0 lights the fighters' sets, bit 1 the stage's; -1 asks for
// every light. Update blends the listed lights into three colour and
// direction sets (mask 1, mask 2, every mask) over the draw environment's own
// light parameters; the callbacks read those under the lock.

#include <cstdint>

#include "effects/zokxlightcallback.h"
#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class zokxLight;
struct zokxShaderLightBlock;

// The draw environment's own light parameters: the defaults that Update
// blends the listed lights over, and the colours the fighter blend reads.
struct cmnLightDefaults {
  zokxColor ambient;
  zokxColor ambient2;
  zokxColor ambient3;
  zokxColor lightColor;
  zokxColor lightColor2;
  zokxVector3 direction{0.0f, 0.0f, 0.0f};
};

class cmnLightManager : public zokxStlAllocator {
 public:
  static constexpr uint32_t kGameLightSets = 8;
  static constexpr uint32_t kUiLightSets = 4;
  static constexpr uint32_t kMaxLightsPerKind = 4;
  // The draw-environment entry that carries a light-set table.
  static constexpr uint16_t kLightSetEntry = 9;

  struct Entry {
    int32_t mask = 0;
    zokxLight* light = nullptr;
    float cameraDistance = 0.0f;  // point lights
  };

  cmnLightManager();
  ~cmnLightManager() override;
  cmnLightManager(const cmnLightManager&) = delete;
  cmnLightManager& operator=(const cmnLightManager&) = delete;

  // Append an entry at the end of that kind's list.
  void AddAmbient(zokxLight* light, int32_t mask) { Add(ambient_, light, mask); }
  void AddDirectional(zokxLight* light, int32_t mask) { Add(directional_, light, mask); }
  void AddPoint(zokxLight* light, int32_t mask) { Add(point_, light, mask); }
  // Remove the first entry of that list with the light; nothing when none.
  void RemoveAmbient(zokxLight* light) { Remove(ambient_, light); }
  void RemoveDirectional(zokxLight* light) { Remove(directional_, light); }
  void RemovePoint(zokxLight* light) { Remove(point_, light); }
  void ClearLights();
  // ClearLights, and the light-set tables emptied.
  void Release();

  const zokxList<Entry>& GetAmbientList() const { return ambient_; }
  const zokxList<Entry>& GetDirectionalList() const { return directional_; }
  const zokxList<Entry>& GetPointList() const { return point_; }

  // From the first entry whose mask shares a bit with `mask`, that entry
  // and every later one (whatever its mask) up to `capacity`; the count.
  uint32_t GetAmbientLights(const Entry** out, uint32_t capacity, int32_t mask) const;
  uint32_t GetDirectionalLights(const Entry** out, uint32_t capacity, int32_t mask) const;
  // As above while four point lights or fewer are listed; with more, the
  // (at most four) entries that score below 0 for `position`, best first: a
  // light's score is its camera distance less its range-weighted intensity
  // times its distance from the position, so near, strong lights win.
  uint32_t GetPointLights(const Entry** out, uint32_t capacity, const zokxVector3& position, int32_t mask) const;

  // Every point entry's camera distance from `camera`.
  void UpdateDistances(const zokxVector3& camera);
  // Blends the listed lights over `defaults` into the colours and
  // directions of the three masks (see the .cpp); keeps `defaults` for the
  // fighter blend of light sets 3.
  void Update(const cmnLightDefaults& defaults);
  // The state's point lights for `position`: count, position, colour,
  // range and intensity of up to four lights.
  void SetPointLights(zokxShaderLightBlock* state, const zokxVector3& position, int32_t mask) const;

  // Fills the game table (sets 0-4) and the UI table (sets 0, 1, 3).
  void InstallLightSets();
  // Push the game or the UI table on the calling thread's draw environment
  // (nothing without one); the screen's scope ends it.
  void PushGameLightSets();
  void PushUiLightSets();
  const zokxLightCallbackTable& GetGameLightSets() const { return gameSets_; }
  const zokxLightCallbackTable& GetUiLightSets() const { return uiSets_; }

  // The effect manager's light hooks: an effect's light joins (mask 1) or
  // leaves the game draw environment's lights.
  static void OnEffectLightAdded(zokxLight* light);
  static void OnEffectLightRemoved(zokxLight* light);

  // Results of Update, by mask: index 0 mask 1, 1 mask 2, 2 every mask.
  zokxColor ambient[3];
  zokxColor lightColor[3];
  zokxVector3 direction[3];
  // The draw environment's brightness rate, written by battle directions,
  // cutscenes and stage gimmicks: the grey ambient of sets 0, and the factor
  // of the ambient of sets 2 and of both colours of the stage's sets 4; the
  // draw environment sets 1.0.
  float ambientLevel = 0.0f;
  // Fighter drawing blends sets 3 toward the second ambient and light
  // colours by this factor around a draw and resets it to 0.
  float blendFactor = 0.0f;
  // While set, the override direction replaces every computed light
  // direction.
  int32_t directionOverride = 0;
  zokxVector3 overrideDirection{0.0f, 0.0f, 0.0f};
  // The defaults of the last Update.
  cmnLightDefaults defaults;

 private:
  void Add(zokxList<Entry>& list, zokxLight* light, int32_t mask);
  void Remove(zokxList<Entry>& list, zokxLight* light);

  zokxList<Entry> ambient_;
  zokxList<Entry> directional_;
  zokxList<Entry> point_;
  zokxLightCallbackTable gameSets_{kGameLightSets};
  zokxLightCallbackTable uiSets_{kUiLightSets};
};
