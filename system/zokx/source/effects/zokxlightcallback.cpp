#include "effects/zokxlightcallback.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderconstants.h"

bool zokxLightCallbackTable::SetCallback(uint32_t index, zokxLightCallback callback) {
  index &= 0xFF;
  if (index >= GetCount()) return false;
  (*this)[index] = reinterpret_cast<void*>(callback);
  return true;
}

zokxLightCallback zokxLightCallbackTable::GetCallback(uint32_t index) const {
  index &= 0xFF;
  if (index >= GetCount()) return nullptr;
  return reinterpret_cast<zokxLightCallback>((*this)[index]);
}

const zokxShaderLightBlock* zokxSelectDrawLights(const zokxLightCallbackTable* table, uint32_t lightSet,
                                                 zokxDrawEnv* env, const zokxVector3* position,
                                                 const zokxShaderLightBlock* own, zokxShaderLightBlock* scratch) {
  const zokxLightCallback callback = table ? table->GetCallback(lightSet) : nullptr;
  if (!callback) return own;
  scratch->Init();
  callback(scratch, env, position);
  return scratch;
}

zokxLightCallback zokxGetDrawEnvLightCallback(const zokxDrawEnv* env, uint32_t lightSet) {
  return env != nullptr ? env->GetLightFunction(lightSet) : nullptr;
}
