#include "cmn/light/cmnlightmanager.h"

void cmnLightManager::Add(zokxList<Entry>& list, zokxLight* light, int32_t mask) {
  Entry e;
  e.mask = mask;
  e.light = light;
  list.push_back(e);
}

void cmnLightManager::Remove(zokxList<Entry>& list, zokxLight* light) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->light == light) {
      list.erase(it);
      return;
    }
  }
}

void cmnLightManager::ClearLights() {
  ambient_.clear();
  directional_.clear();
  point_.clear();
}
