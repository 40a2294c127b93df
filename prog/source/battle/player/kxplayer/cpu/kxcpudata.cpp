#include "battle/player/kxplayer/cpu/kxcpudata.h"

#include <locale.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "battle/player/kxplayer/cpu/kxcpunames.h"

kxCpuActionDef::~kxCpuActionDef() = default;

// Built from the texts, not the shared constants, so that a row made by
// another start-up initialiser does not depend on their order.
kxCpuActionRow::kxCpuActionRow() : position("None"), opStatus("None"), combo("NONE"), stiffCond("0"), nextCond("0") {}

kxCpuActionRow::~kxCpuActionRow() = default;

int kxCpuActionRow::GetStep(uint32_t index, kxCpuActionStep* out) const {
  if (index >= steps.size()) return 0;
  if (out != nullptr) *out = steps[index];
  return 1;
}

int kxCpuActionRow::ConditionsMet(const kxCpuKeyList& keys) const {
  for (uint32_t condition : conditions) {
    bool found = false;
    for (uint32_t key : keys) {
      if (key == condition) {
        found = true;
        break;
      }
    }
    if (!found) return 0;
  }
  return 1;
}

int kxCpuActionRow::HasCondition(uint32_t key) const {
  for (uint32_t condition : conditions) {
    if (condition == key) return 1;
  }
  return 0;
}

kxCpuBaseParam::~kxCpuBaseParam() = default;

void kxCpuBaseParam::Reset() {
  guardRate = 80;
  justGuardRate = 30;
  nearInterval = 100.0f;
  farInterval = 400.0f;
  recoverDown = 10;
  throwCounter = 0;
  values.clear();
}

void kxCpuBaseParam::ApplyKnownValues() {
  auto text = [this](const kxHashedName& name) -> const char* {
    const zokxString& value = FindValue(name.hash);
    return value.empty() ? nullptr : value.c_str();
  };
  if (const char* t = text(kxCpuParamGuardRate)) guardRate = kxCpuAtoi(t);
  if (const char* t = text(kxCpuParamJustGuardRate)) justGuardRate = kxCpuAtoi(t);
  if (const char* t = text(kxCpuParamNearInterval)) nearInterval = kxCpuAtof(t);
  if (const char* t = text(kxCpuParamFarInterval)) farInterval = kxCpuAtof(t);
  if (const char* t = text(kxCpuParamRecoverDown)) recoverDown = kxCpuAtoi(t);
  if (const char* t = text(kxCpuParamThrowCounter)) throwCounter = kxCpuAtoi(t);
}

const zokxString& kxCpuBaseParam::FindValue(uint32_t nameKey) const {
  static const zokxString kEmpty;
  auto it = values.find(nameKey);
  return it != values.end() ? it->second.text : kEmpty;
}

int kxCpuBandIndex(uint32_t hash) {
  if (hash == kxCpuBandNear.hash) return 0;
  if (hash == kxCpuBandMiddle.hash) return 1;
  if (hash == kxCpuBandFar.hash) return 2;
  return -1;
}

int32_t kxCpuAtoi(const char* text) {
  if (text == nullptr) return 0;
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

float kxCpuAtof(const char* text) {
  if (text == nullptr) return 0.0f;
  // Created once; the process's own locale may use a decimal comma.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const double value =
      cLocale != static_cast<locale_t>(0) ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
  if (std::isnan(value)) return static_cast<float>(value);
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}
