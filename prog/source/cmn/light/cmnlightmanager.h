#pragma once
// The store of the game's ambient, directional and point lights (kinds 1, 2
// and 3 of the engine's light objects), each entry with the mask of the light
// sets it lights, and the light direction override that character code sets
// while a model with its own light draws. The game draw environment owns the
// one instance and guards it with its lock; the light entries belong to their
// animations.
//
// This is the store only: the blending of the lights into the light sets the
// engine asks for while drawing joins it with the draw environment's screens.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class zokxLight;

class cmnLightManager : public zokxStlAllocator {
 public:
  struct Entry {
    int32_t mask = 0;
    zokxLight* light = nullptr;
    float cameraDistance = 0.0f;  // point lights
  };

  cmnLightManager() = default;
  ~cmnLightManager() override { ClearLights(); }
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

  const zokxList<Entry>& GetAmbientList() const { return ambient_; }
  const zokxList<Entry>& GetDirectionalList() const { return directional_; }
  const zokxList<Entry>& GetPointList() const { return point_; }

  // While set, the override direction replaces every computed light
  // direction.
  int32_t directionOverride = 0;
  zokxVector3 overrideDirection{0.0f, 0.0f, 0.0f};

 private:
  void Add(zokxList<Entry>& list, zokxLight* light, int32_t mask);
  void Remove(zokxList<Entry>& list, zokxLight* light);

  zokxList<Entry> ambient_;
  zokxList<Entry> directional_;
  zokxList<Entry> point_;
};
