#include "effects/zokxfcurvesceneeffect.h"

#include <cstring>

#include "effects/zokxfcurvemanager.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

const zokxFcurveSceneEffectSlot zokxFcurveSceneEffectSlots[kZokxSceneEffectSlots] = {
    {"_dof", 0},
    {"_blur", 1},
    {"_softfocus", 2},
    {"_omb", 3},
    {"_glare", 4},
    {"_shadow", 5},
    {"_shadow_distance", 6},
    {"_shadow_direction", 7},
    {"_bright_rate", 8},
    {"_pad_vibration", 9},
    {"_color_convert", 10},
    {"_fog", 11},
    {"_antialias", 12},
    {"_colorfilter_radial", 13},
    {"_colorfilter_radial_2", 13},
    {"_colorfilter_directional", 14},
    {"_colorfilter_directional_2", 14},
    {"_noisefilter", 15},
    {"_noisefilter_2", 15},
    {"_noisefilter_3", 15},
    {"_stereoscopic", 16},
    {"_goutline", 17},
    {"_outline_glare", 18},
    {"_sunshafts", 19},
    {"_sunshafts_sub", 20},
    {"_outline", 21},
    {"_bcadjustments", 22},
    {"_colormask", 23},
    {"_stepconv", 24},
    {"_zrange", 25},
    {"_dloutline", 26},
    {"_colorparaffin", 27},
    {"_dividescreen", 28},
    {"_thermal", 29},
    {"_thermal_alpha", 30},
    {"_thermal_deform", 31},
    {"_fringe", 32},
    {"_fisheye", 33},
    {"_colorcorrection_high", 34},
    {"_colorcorrection_mid", 35},
    {"_colorcorrection_low", 36},
};

namespace {
constexpr size_t kMaxBaseName = 255;
constexpr size_t kLocalText = 256;
}  // namespace

zokxFcurveSceneEffect::zokxFcurveSceneEffect(int32_t screen) : screenIndex(screen) {
  for (int32_t i = 0; i < kZokxSceneEffectSlots; ++i) {
    handles[i] = -1;
    switches[i] = 1;
  }
}

zokxFcurveSceneEffect::~zokxFcurveSceneEffect() {
  for (int32_t& handle : handles) {
    if (handle != -1) zokxFcurveManager::Release(handle);
    handle = -1;
  }
}

zokxChunk* zokxFcurveSceneEffect::FindSlotChunk(int32_t slot, const zokxTgbinDocument* document, const char* baseName) {
  if (document == nullptr || baseName == nullptr || slot < 0 || slot >= kZokxSceneEffectSlots) return nullptr;
  char name[kMaxBaseName + sizeof zokxFcurveSceneEffectSlots[0].suffix + 1];
  const size_t base = strnlen(baseName, kMaxBaseName);
  std::memcpy(name, baseName, base);
  const char* suffix = zokxFcurveSceneEffectSlots[slot].suffix;
  const size_t suffixLength = strnlen(suffix, sizeof zokxFcurveSceneEffectSlots[0].suffix);
  std::memcpy(name + base, suffix, suffixLength);
  name[base + suffixLength] = '\0';
  return document->FindChunk(&zokxChunkTypeBinary, name);
}

bool zokxFcurveSceneEffect::LoadSlot(int32_t slot, const char* path, const char* baseName) {
  if (slot < 0 || slot >= kZokxSceneEffectSlots) return false;
  const zokxTgbinDocument* document = path != nullptr ? zokxTgbinDocManager::Get().GetDocument(path) : nullptr;
  const auto* chunk = static_cast<const zokxChunkBinary*>(FindSlotChunk(slot, document, baseName));
  if (chunk == nullptr) return false;
  const uint32_t length = chunk->data != nullptr ? chunk->dataSize : 0;
  // Short texts are copied into a local buffer, longer ones into a heap
  // buffer; either way zero-terminated.
  char local[kLocalText];
  char* text = local;
  if (length >= kLocalText) {
    text = static_cast<char*>(zokxNewArray(size_t{length} + 1, __FILE__, __LINE__));
    if (text == nullptr) return false;
  }
  if (length != 0) std::memcpy(text, chunk->data, length);
  text[length] = '\0';
  // A slot loaded again gives its earlier curve back.
  if (handles[slot] != -1) zokxFcurveManager::Release(handles[slot]);
  handles[slot] = zokxFcurveManager::CreateFromText(text);
  if (text != local) zokxDelete(text);
  return handles[slot] != -1;
}

bool zokxFcurveSceneEffect::Load(const char* path, const char* baseName, bool onlyFromFile) {
  bool any = false, defaultsMade = true;
  for (int32_t i = 0; i < kZokxSceneEffectSlots; ++i) {
    if (LoadSlot(i, path, baseName)) {
      any = true;
      continue;
    }
    if (onlyFromFile) continue;
    if (handles[i] != -1) zokxFcurveManager::Release(handles[i]);
    handles[i] = zokxFcurveManager::CreateByType(zokxFcurveSceneEffectSlots[i].fcurveType);
    if (handles[i] == -1) defaultsMade = false;
  }
  return onlyFromFile ? any : defaultsMade;
}
